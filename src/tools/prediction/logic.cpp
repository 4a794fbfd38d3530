/*
 * Simulates a client and a server in one process, joined by two queues whose messages carry a
 * delivery time and may be dropped. Each frame the client steps its body from the keys and queues
 * inputs, then compares the newest arrived snapshot with its own past state and replays from there
 * if they differ. After that the server steps its body from the inputs that have arrived and
 * queues snapshots. Both step the same physics scene, so exactly one of the two bodies must be
 * active around each step. The panel class reads and writes the public settings directly.
 */
#include "tools/prediction/logic.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/text/format.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"

namespace tools {
namespace {

// 1/64 s is 0.015625, which a float holds exactly, so the step itself carries no rounding error.
constexpr float kTickSeconds = 1.0f / Logic::kTicksPerSecond;
constexpr float kToleratedSquaredError = 1e-7f;
// The dot product is the cosine of half the angle between the rotations, so this tolerates a turn
// of about half a degree.
constexpr float kToleratedTurn = 1e-5f;  // of 1 - the rotations' dot product
constexpr float kSnapDistance = 2;
constexpr float kSmoothingPerFrame = 0.1f;

/// Both bodies share one physics scene, so only the one that is active moves.
void SwapActiveBody(Object& from, Object& to) {
    // Deactivating first means the two bodies are not both active in between.
    from.SetActive(false);
    to.SetActive(true);
}

}  // namespace

void Logic::Describe(TypeBuilder<Logic>& type) {
    type.Field("local_player_camera_transform", &Logic::local_player_camera_transform)
        .Field("client_player", &Logic::client_player)
        .Field("smoothed_client_player", &Logic::smoothed_client_player)
        .Field("server_player", &Logic::server_player)
        .Field("server_display_player", &Logic::server_display_player)
        .Field("proxy_player", &Logic::proxy_player)
        .Field("player_movement_impulse", &Logic::player_movement_impulse)
        .Field("player_jump_y_threshold", &Logic::player_jump_y_threshold)
        .Field("latency", &Logic::latency)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("packet_loss_chance", &Logic::packet_loss_chance)
        .Field("client_enable_corrections", &Logic::client_enable_corrections)
        .Field("client_correction_smoothing", &Logic::client_correction_smoothing)
        .Field("client_send_redundant_inputs", &Logic::client_send_redundant_inputs)
        .Field("server_snapshot_rate", &Logic::server_snapshot_rate);
}

void Logic::Start() {
    // Physics must advance only through the explicit Simulate calls, one for each tick, or
    // replayed ticks would not match the first run.
    engine::Physics::SetAutoSimulation(false);
}

void Logic::Update() {
    SwapActiveBody(*server_player, *client_player);
    // Unspent time carries over: a frame of 0.05 s runs three ticks and leaves 0.003125 s in the
    // timer.
    for (client_timer += Time::Delta(); client_timer >= kTickSeconds; client_timer -= kTickSeconds) ClientTick();

    std::optional<StateMessage> newest;
    // Of several arrived snapshots only the last counts, as it replaces the earlier ones.
    // Reconcile may simulate, so it has to run while the client's body is active.
    for (; ClientHasStateMessage(); client_state_msgs.pop_front()) newest = client_state_msgs.front();
    if (newest) Reconcile(*newest);
    ShowSmoothed();

    SwapActiveBody(*client_player, *server_player);
    // The queue is read from the front only, so a message sent after the latency was lowered still
    // waits for those ahead of it.
    for (; !server_input_msgs.empty() && Time::Now() >= server_input_msgs.front().delivery_time;
         server_input_msgs.pop_front()) {
        ServerReceive(server_input_msgs.front());
    }
    SwapActiveBody(*server_player, *client_player);
}

void Logic::ClientTick() {
    // The inputs must be stored before the step, which reads them back from this slot, as later
    // replays and resends do.
    client_input_buffer[client_tick_number % c_client_buffer_size] = {Input::IsHeld(Key::W), Input::IsHeld(Key::S),
                                                                      Input::IsHeld(Key::A), Input::IsHeld(Key::D),
                                                                      Input::IsHeld(Key::Space)};
    ClientStoreCurrentStateAndStep(client_tick_number);
    if (Survives()) {
        // Redundant messages repeat every input from the last snapshot's tick on, to cover lost
        // ones: with that tick at 100 and the client at 110, eleven inputs go out.
        InputMessage message{Time::Now() + latency,
                             client_send_redundant_inputs ? client_last_received_state_tick : client_tick_number,
                             {}};
        for (uint32_t tick = message.start_tick_number; tick <= client_tick_number; ++tick) {
            message.inputs.push_back(client_input_buffer[tick % c_client_buffer_size]);
        }
        server_input_msgs.push_back(std::move(message));
    }
    ++client_tick_number;
}

void Logic::Reconcile(const StateMessage& message) {
    // Recorded even with corrections off, because it also sets where redundant messages start.
    client_last_received_state_tick = message.tick_number;
    proxy_player->SetPositionAndRotation(message.state.position, message.state.rotation);
    // A snapshot older than the buffers has nothing left to be compared with.
    if (!client_enable_corrections || client_tick_number - message.tick_number >= c_client_buffer_size) return;

    // The two states match in time: the buffer holds the pose before this tick was stepped, and a
    // snapshot's number is the next tick the server has yet to step.
    const ClientState& predicted = client_state_buffer[message.tick_number % c_client_buffer_size];
    if (SqrLength(message.state.position - predicted.position) <= kToleratedSquaredError &&
        1 - glm::dot(message.state.rotation, predicted.rotation) <= kToleratedTurn) {
        return;
    }
    // Taken before the body moves, with the error still being smoothed, so that a correction does
    // not make the visible body jump.
    const ClientState shown{client_player->Position() + client_pos_error, client_player->Rotation() * client_rot_error};
    client_player->SetPositionAndRotation(message.state.position, message.state.rotation);
    client_player->Require<Rigidbody>().SetVelocity(message.velocity);
    client_player->Require<Rigidbody>().SetAngularVelocity(message.angular_velocity);
    // Steps again through the ticks since the snapshot and overwrites their stored states: from
    // 100 with the client at 110, that is ten steps.
    for (uint32_t tick = message.tick_number; tick < client_tick_number; ++tick) ClientStoreCurrentStateAndStep(tick);

    client_pos_error = shown.position - client_player->Position();
    // The inverse goes on the left because ShowSmoothed multiplies body rotation by error, which
    // then gives back the shown rotation.
    client_rot_error = Inverse(client_player->Rotation()) * shown.rotation;
    if (SqrLength(client_pos_error) >= kSnapDistance * kSnapDistance) {
        client_pos_error = {};
        client_rot_error = {};
    }
}

void Logic::ShowSmoothed() {
    const float share = client_correction_smoothing ? kSmoothingPerFrame : 1;
    // Each frame keeps 0.9 of the error, so 1 becomes 0.9 and then 0.81. With smoothing off the
    // share is 1 and the error vanishes at once.
    client_pos_error *= 1 - share;
    client_rot_error = Slerp(client_rot_error, Quat(), share);
    smoothed_client_player->SetPositionAndRotation(client_player->Position() + client_pos_error,
                                                   client_player->Rotation() * client_rot_error);
}

void Logic::ServerReceive(const InputMessage& message) {
    if (message.start_tick_number + message.inputs.size() <= server_tick_number) return;  // only old ticks
    const auto& body = server_player->Require<Rigidbody>();
    // Skips inputs already simulated: with the server at 105 and a message from 100, it begins at
    // index 5. Taking the min keeps the unsigned subtraction from wrapping when the message starts
    // later.
    for (size_t i = server_tick_number - std::min(server_tick_number, message.start_tick_number);
         i < message.inputs.size(); ++i) {
        PrePhysicsStep(*server_player, message.inputs[i]);
        engine::Physics::Simulate(kTickSeconds);
        ++server_tick_number;
        // At a rate of 4, every fourth tick makes a snapshot. The counter resets before the loss
        // check, so a lost snapshot is not retried on the next tick.
        if (++server_tick_accumulator < server_snapshot_rate) continue;
        server_tick_accumulator = 0;
        if (!Survives()) continue;
        client_state_msgs.push_back({Time::Now() + latency,
                                     server_tick_number,
                                     {server_player->Position(), server_player->Rotation()},
                                     body.Velocity(),
                                     body.AngularVelocity()});
    }
    server_display_player->SetPositionAndRotation(server_player->Position(), server_player->Rotation());
}

void Logic::ClientStoreCurrentStateAndStep(uint32_t tick) {
    client_state_buffer[tick % c_client_buffer_size] = {client_player->Position(), client_player->Rotation()};
    PrePhysicsStep(*client_player, client_input_buffer[tick % c_client_buffer_size]);
    engine::Physics::Simulate(kTickSeconds);
}

bool Logic::ClientHasStateMessage() const {
    return !client_state_msgs.empty() && Time::Now() >= client_state_msgs.front().delivery_time;
}

void Logic::PrePhysicsStep(Object& player, Inputs inputs) const {
    const bool jumps = inputs.jump && player.Position().y <= player_jump_y_threshold;
    // Opposite keys cancel to 0. The vector is relative to the camera, and without a camera no
    // force is applied though the tick is still simulated.
    const Vec3 push(inputs.right - inputs.left, jumps, inputs.up - inputs.down);
    if (local_player_camera_transform) {
        player.Require<Rigidbody>().AddForce(
            local_player_camera_transform->TransformDirection(push) * player_movement_impulse, EForceMode::Impulse);
    }
}

bool Logic::Survives() const {
    // Drawn separately for each message, in both directions; a higher chance leaves fewer draws
    // above it.
    return packet_loss_chance < Random::Value();
}

void Gui::Describe(TypeBuilder<Gui>& type) {
    type.Field("_logic", &Gui::_logic)
        .Field("_panel", &Gui::_panel)
        .Bindable(
            "ServerPlayer", [](const Gui& gui) { return gui._logic->server_display_player->ActiveSelf(); },
            &Gui::OnToggleServerPlayer)
        .Bindable(
            "ProxyPlayer", [](const Gui& gui) { return gui._logic->proxy_player->ActiveSelf(); },
            &Gui::OnToggleProxyPlayer)
        .Bindable(
            "Corrections", [](const Gui& gui) { return gui._logic->client_enable_corrections; },
            &Gui::OnToggleCorrections)
        .Bindable(
            "CorrectionSmoothing", [](const Gui& gui) { return gui._logic->client_correction_smoothing; },
            &Gui::OnToggleCorrectionSmoothing)
        .Bindable(
            "SendRedundantInputs", [](const Gui& gui) { return gui._logic->client_send_redundant_inputs; },
            &Gui::OnToggleSendRedundantInputs)
        .Bindable(
            "PacketLoss", [](const Gui& gui) { return gui._logic->packet_loss_chance; },
            &Gui::OnPacketLossSliderChanged)
        .Bindable(
            "Latency", [](const Gui& gui) { return gui._logic->latency; }, &Gui::OnLatencySliderChanged)
        .Bindable(
            "SnapshotRate",
            [](const Gui& gui) { return std::log2(static_cast<float>(gui._logic->server_snapshot_rate)); },
            &Gui::OnSnapshotRateSliderChanged)
        .Bindable("PacketLossLabel",
                  [](const Gui& gui) { return Format("Packet Loss - {0:F1}%", gui._logic->packet_loss_chance * 100); })
        .Bindable("LatencyLabel",
                  [](const Gui& gui) { return Format("Latency - {0}ms", Truncate(gui._logic->latency * 1000)); })
        .Bindable("SnapshotRateLabel", [](const Gui& gui) {
            // Whole-number division: 64 / 4 shows 16hz, and a rate of 3 shows 21hz.
            return Format("Snapshot Rate - {0}hz", Logic::kTicksPerSecond / gui._logic->server_snapshot_rate);
        });
}

void Gui::OnToggleServerPlayer(bool on) {
    // Toggles the display copy, since Logic switches server_player itself on and off during each
    // frame.
    _logic->server_display_player->SetActive(on);
}

void Gui::OnToggleProxyPlayer(bool on) {
    _logic->proxy_player->SetActive(on);
}

void Gui::OnToggleCorrections(bool on) {
    _logic->client_enable_corrections = on;
}

void Gui::OnToggleCorrectionSmoothing(bool on) {
    _logic->client_correction_smoothing = on;
}

void Gui::OnToggleSendRedundantInputs(bool on) {
    _logic->client_send_redundant_inputs = on;
}

void Gui::OnPacketLossSliderChanged(float chance) {
    _logic->packet_loss_chance = chance;
}

void Gui::OnLatencySliderChanged(float seconds) {
    // Messages already queued keep their delivery time; only later ones, both inputs and
    // snapshots, use the new value.
    _logic->latency = seconds;
}

void Gui::OnSnapshotRateSliderChanged(float power) {
    // A slider below 0 would give no ticks a snapshot, and a rate label divided by nothing.
    _logic->server_snapshot_rate = std::max(Truncate<uint32_t>(std::exp2(power)), 1u);
}

void Gui::Start() {
    // Start overwrites whatever the scene had set for these five switches.
    OnToggleCorrections(true);
    OnToggleCorrectionSmoothing(true);
    OnToggleSendRedundantInputs(true);
    OnToggleServerPlayer(false);
    OnToggleProxyPlayer(false);
}

void Gui::Update() {
    if (Input::WentDown(Key::F12)) _panel->SetActive(!_panel->ActiveSelf());
}

}  // namespace tools
