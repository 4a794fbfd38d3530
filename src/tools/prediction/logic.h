#pragma once

#include <deque>

#include "engine/scene/object.h"
#include "tools/layer.h"

namespace tools {

/// A demonstration of prediction and reconciliation: a client's body follows the keys at once, a server's body only
/// the inputs that survive a simulated network, and the client replays its inputs whenever the two disagree.
/// The battle does not use it.
class Logic final : public Component {
public:
    static constexpr uint32_t kTicksPerSecond = 64;

    static void Describe(TypeBuilder<Logic>& type);

    void Start() override;
    void Update() override;

    Handle<Object> local_player_camera_transform;
    Handle<Object> client_player, smoothed_client_player, server_player, server_display_player, proxy_player;
    float player_movement_impulse = 0.1f;
    float player_jump_y_threshold = 0.75f;
    float latency = 0.1f;  // s, one way
    float packet_loss_chance = 0.05f;
    bool client_enable_corrections = true;
    bool client_correction_smoothing = true;
    bool client_send_redundant_inputs = true;
    uint32_t server_snapshot_rate = 4;  // ticks for each snapshot

private:
    static constexpr uint32_t c_client_buffer_size = 1024;

    struct Inputs {
        bool up, down, left, right, jump;
    };
    struct InputMessage {
        float delivery_time;
        uint32_t start_tick_number;
        std::vector<Inputs> inputs;
    };
    struct ClientState {
        Vec3 position;
        Quat rotation;
    };
    struct StateMessage {
        float delivery_time;
        uint32_t tick_number;
        ClientState state;
        Vec3 velocity, angular_velocity;
    };

    void ClientTick();
    void Reconcile(const StateMessage& message);
    void ShowSmoothed();
    void ServerReceive(const InputMessage& message);
    void ClientStoreCurrentStateAndStep(uint32_t tick);
    /// Pushes the body as the inputs say.
    void PrePhysicsStep(Object& player, Inputs inputs) const;
    /// Whether the first snapshot in flight has arrived.
    bool ClientHasStateMessage() const;
    bool Survives() const;

    float client_timer = 0;
    uint32_t client_tick_number = 0;
    uint32_t client_last_received_state_tick = 0;
    std::array<ClientState, c_client_buffer_size> client_state_buffer{};
    std::array<Inputs, c_client_buffer_size> client_input_buffer{};
    std::deque<StateMessage> client_state_msgs;
    // Between what is shown and the client's body, smoothed away.
    Vec3 client_pos_error;
    Quat client_rot_error;

    uint32_t server_tick_number = 0;
    uint32_t server_tick_accumulator = 0;
    std::deque<InputMessage> server_input_msgs;
};

/// The demonstration's panel; F12 hides it.
class Gui final : public Component {
public:
    static void Describe(TypeBuilder<Gui>& type);

    void OnToggleServerPlayer(bool on);
    void OnToggleProxyPlayer(bool on);
    void OnToggleCorrections(bool on);
    void OnToggleCorrectionSmoothing(bool on);
    void OnToggleSendRedundantInputs(bool on);
    void OnPacketLossSliderChanged(float chance);
    void OnLatencySliderChanged(float seconds);
    /// A power of two of ticks for each snapshot.
    void OnSnapshotRateSliderChanged(float power);

    /// Corrections, smoothing and redundant inputs on; the server's body and the last snapshot hidden.
    void Start() override;
    void Update() override;

private:
    Handle<Logic> _logic;
    Handle<Object> _panel;
};

}  // namespace tools
