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

constexpr float kTickSeconds = 1.0f / Logic::kTicksPerSecond;
constexpr float kToleratedSquaredError = 1e-7f;
constexpr float kToleratedTurn = 1e-5f;  // of 1 - the rotations' dot product
constexpr float kSnapDistance = 2;
constexpr float kSmoothingPerFrame = 0.1f;

/// Both bodies share one physics scene, so only the one that is active moves.
void SwapActiveBody(Object& from, Object& to) {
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
    engine::Physics::SetAutoSimulation(false);
}

void Logic::Update() {
    for (_clientTimer += Time::Delta(); _clientTimer >= kTickSeconds; _clientTimer -= kTickSeconds) ClientTick();

    std::optional<StateMessage> newest;
    for (; !_stateMessages.empty() && Time::Now() >= _stateMessages.front().delivery_time; _stateMessages.pop_front()) {
        newest = _stateMessages.front();
    }
    if (newest) Reconcile(*newest);
    ShowSmoothed();

    SwapActiveBody(*client_player, *server_player);
    for (; !_inputMessages.empty() && Time::Now() >= _inputMessages.front().delivery_time; _inputMessages.pop_front()) {
        ServerReceive(_inputMessages.front());
    }
    SwapActiveBody(*server_player, *client_player);
}

void Logic::ClientTick() {
    _inputBuffer[_clientTick % c_client_buffer_size] = {Input::IsHeld(Key::W), Input::IsHeld(Key::S),
                                                        Input::IsHeld(Key::A), Input::IsHeld(Key::D),
                                                        Input::IsHeld(Key::Space)};
    ClientStoreCurrentStateAndStep(_clientTick);
    if (Survives()) {
        InputMessage message{
            Time::Now() + latency, client_send_redundant_inputs ? _lastReceivedStateTick : _clientTick, {}};
        for (uint32_t tick = message.start_tick_number; tick <= _clientTick; ++tick) {
            message.inputs.push_back(_inputBuffer[tick % c_client_buffer_size]);
        }
        _inputMessages.push_back(std::move(message));
    }
    ++_clientTick;
}

void Logic::Reconcile(const StateMessage& message) {
    _lastReceivedStateTick = message.tick_number;
    proxy_player->SetPositionAndRotation(message.state.position, message.state.rotation);
    // A snapshot older than the buffers has nothing left to be compared with.
    if (!client_enable_corrections || _clientTick - message.tick_number >= c_client_buffer_size) return;

    const ClientState& predicted = _stateBuffer[message.tick_number % c_client_buffer_size];
    if (SqrLength(message.state.position - predicted.position) <= kToleratedSquaredError &&
        1 - glm::dot(message.state.rotation, predicted.rotation) <= kToleratedTurn) {
        return;
    }
    const ClientState shown{client_player->Position() + _error.position, client_player->Rotation() * _error.rotation};
    client_player->SetPositionAndRotation(message.state.position, message.state.rotation);
    client_player->Require<Rigidbody>().SetVelocity(message.velocity);
    client_player->Require<Rigidbody>().SetAngularVelocity(message.angular_velocity);
    for (uint32_t tick = message.tick_number; tick < _clientTick; ++tick) ClientStoreCurrentStateAndStep(tick);

    _error = {shown.position - client_player->Position(), Inverse(client_player->Rotation()) * shown.rotation};
    if (Length(_error.position) >= kSnapDistance) _error = {};
}

void Logic::ShowSmoothed() {
    const float share = client_correction_smoothing ? kSmoothingPerFrame : 1;
    _error = {_error.position * (1 - share), Slerp(_error.rotation, Quat(), share)};
    smoothed_client_player->SetPositionAndRotation(client_player->Position() + _error.position,
                                                   client_player->Rotation() * _error.rotation);
}

void Logic::ServerReceive(const InputMessage& message) {
    const auto& body = server_player->Require<Rigidbody>();
    for (size_t i = _serverTick - std::min(_serverTick, message.start_tick_number); i < message.inputs.size(); ++i) {
        Step(*server_player, message.inputs[i]);
        ++_serverTick;
        if (++_ticksSinceSnapshot < server_snapshot_rate) continue;
        _ticksSinceSnapshot = 0;
        if (!Survives()) continue;
        _stateMessages.push_back({Time::Now() + latency,
                                  _serverTick,
                                  {server_player->Position(), server_player->Rotation()},
                                  body.Velocity(),
                                  body.AngularVelocity()});
    }
    server_display_player->SetPositionAndRotation(server_player->Position(), server_player->Rotation());
}

void Logic::ClientStoreCurrentStateAndStep(uint32_t tick) {
    _stateBuffer[tick % c_client_buffer_size] = {client_player->Position(), client_player->Rotation()};
    Step(*client_player, _inputBuffer[tick % c_client_buffer_size]);
}

void Logic::Step(Object& player, Inputs inputs) const {
    const bool jumps = inputs.jump && player.Position().y <= player_jump_y_threshold;
    const Vec3 push(inputs.right - inputs.left, jumps, inputs.up - inputs.down);
    if (local_player_camera_transform) {
        player.Require<Rigidbody>().AddForce(
            local_player_camera_transform->TransformDirection(push) * player_movement_impulse, EForceMode::Impulse);
    }
    engine::Physics::Simulate(kTickSeconds);
}

bool Logic::Survives() const {
    return Random::Value() >= packet_loss_chance;
}

void Gui::Describe(TypeBuilder<Gui>& type) {
    type.Field("_logic", &Gui::_logic)
        .Field("_panel", &Gui::_panel)
        .Bindable(
            "ServerPlayer", [](const Gui& gui) { return gui._logic->server_display_player->ActiveSelf(); },
            [](Gui& gui, bool on) { gui._logic->server_display_player->SetActive(on); })
        .Bindable(
            "ProxyPlayer", [](const Gui& gui) { return gui._logic->proxy_player->ActiveSelf(); },
            [](Gui& gui, bool on) { gui._logic->proxy_player->SetActive(on); })
        .Bindable(
            "Corrections", [](const Gui& gui) { return gui._logic->client_enable_corrections; },
            [](Gui& gui, bool on) { gui._logic->client_enable_corrections = on; })
        .Bindable(
            "CorrectionSmoothing", [](const Gui& gui) { return gui._logic->client_correction_smoothing; },
            [](Gui& gui, bool on) { gui._logic->client_correction_smoothing = on; })
        .Bindable(
            "SendRedundantInputs", [](const Gui& gui) { return gui._logic->client_send_redundant_inputs; },
            [](Gui& gui, bool on) { gui._logic->client_send_redundant_inputs = on; })
        .Bindable(
            "PacketLoss", [](const Gui& gui) { return gui._logic->packet_loss_chance; },
            [](Gui& gui, float chance) { gui._logic->packet_loss_chance = chance; })
        .Bindable(
            "Latency", [](const Gui& gui) { return gui._logic->latency; },
            [](Gui& gui, float seconds) { gui._logic->latency = seconds; })
        .Bindable(
            "SnapshotRate",
            [](const Gui& gui) { return std::log2(static_cast<float>(gui._logic->server_snapshot_rate)); },
            [](Gui& gui, float power) {
                gui._logic->server_snapshot_rate = std::max(Truncate<uint32_t>(std::exp2(power)), 1u);
            })
        .Bindable("PacketLossLabel",
                  [](const Gui& gui) { return Format("Packet Loss - {0:F1}%", gui._logic->packet_loss_chance * 100); })
        .Bindable("LatencyLabel",
                  [](const Gui& gui) { return Format("Latency - {0}ms", Truncate(gui._logic->latency * 1000)); })
        .Bindable("SnapshotRateLabel", [](const Gui& gui) {
            return Format("Snapshot Rate - {0}hz", Logic::kTicksPerSecond / gui._logic->server_snapshot_rate);
        });
}

void Gui::Update() {
    if (Input::WentDown(Key::F12)) _panel->SetActive(!_panel->ActiveSelf());
}

}  // namespace tools
