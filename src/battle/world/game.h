#pragma once

#include "battle/layer.h"
#include "core/game/game.h"

namespace battle_protocol {
class BattleClientDistributor;
class IBattleApi;
}  // namespace battle_protocol

namespace battle {

class GameWorld;

/// The way to the battle from anywhere: its world, the API to its server, and the handler of the server's messages.
class Game final : public core::Game {
public:
    /// What only the battle world sets.
    struct Internal {
        static void SetWorld(GameWorld& world);
    };

    static void Describe(TypeBuilder<Game>& type);

    /// Null outside a battle.
    static Handle<GameWorld> World();
    /// The loop-back of a server in this process, or the network's transcoder. Null when there is neither.
    static std::shared_ptr<IBattleApi> BattleApi();
    static void SetBattleApi(std::shared_ptr<IBattleApi> api);
    /// Lasts the whole run.
    static battle_protocol::BattleClientDistributor& BattleClientDistributor();
};

}  // namespace battle

// The battle's other folders mean this one, not the core layer's.
namespace modes {
using battle::Game;
}
namespace battle_protocol {
using battle::Game;
}
