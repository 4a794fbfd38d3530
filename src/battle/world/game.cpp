/*
 * Keeps the running battle's world and server API in one shared record, so that code holding
 * neither can reach both. A world enters itself as it wakes; the API can be swapped during the
 * battle.
 */
#include "battle/world/game.h"

#include "battle/world/game_world.h"
#include "engine/types/type_builder.h"

namespace battle {
namespace {

struct CurrentBattle {
    Handle<GameWorld> World;
    std::shared_ptr<IBattleApi> Api;
};

}  // namespace

void Game::Describe(TypeBuilder<Game>& type) {
    type.Named("BattleGame");
}

void Game::Internal::SetWorld(GameWorld& world) {
    Service<CurrentBattle>().World = world;
}

Handle<GameWorld> Game::World() {
    return Service<CurrentBattle>().World;
}

std::shared_ptr<IBattleApi> Game::BattleApi() {
    return Service<CurrentBattle>().Api;
}

void Game::SetBattleApi(std::shared_ptr<IBattleApi> api) {
    Service<CurrentBattle>().Api = std::move(api);
}

}  // namespace battle
