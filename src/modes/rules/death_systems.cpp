/*
 * Handles deaths in two steps: GM_MobDeathHandler marks the mob dead, books the death on its
 * player and announces it, and GM_RemoveDeadMobs destroys the bodies. Both walk the same death
 * events, so these have to last until the second step is over. The handler looks its victims up,
 * so it needs them still in the world.
 */
#include "modes/rules/death_systems.h"

#include "battle/map/map.h"
#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "battle/world/game_world.h"
#include "battle_protocol/messages/battle_client_api.h"
#include "core/entities/entity_extensions.h"
#include "framework/log/debug.h"

namespace modes {
namespace {

void AnnounceDeath(const MobDeathEvent& death) {
    const auto& clients = Game::World()->ClientApi;
    if (clients && death.Victim.IsServerId()) clients->MobDeathEvent(death, death.Victim.SessionId());
}

}  // namespace

void GM_MobDeathHandler::OnExecute(const MobDeathEvent& death) {
    MobData* mob = EntitiesWorld::TryGetMobData(death.Victim);
    // A client may hear of a death twice, by message and by snapshot, or of a mob that it never saw.
    if (!mob || (death.Victim.IsClientId() && mob->States.MobState() == Mob::EState::Dead)) return;
    mob->States.SetMobState(Mob::EState::Dead);
    mob->States.SetUseState(Mob::EUseState::None);

    // A fake death still marks the mob dead and is announced, but leaves the player's death count,
    // kill series and spawn wait untouched. A mob without a player skips this too.
    if (auto* player = TryGetComponent<PlayerData>(mob->Player); player && !death.FakeDeath) {
        player->DeathTime = EntitiesWorld::GetGameSession(death.Victim.SessionId()).PlayTimeSynced();
        player->SpawnWaitStartTime = player->DeathTime;
        ByteExtensions::SafeIncrease(player->TotalDeaths, 1);
        player->SetCurrentKillSeries(0);
    }
    Debug::Log("[{0}] - {1}: {2} killed by {3}", "GM_MobDeathHandler", "OnExecute", death.Victim, death.Killer);
    AnnounceDeath(death);
}

void GM_MobDeathHandler::OnNpcExecute(const NpcDeathEvent& death) {
    if (const auto* npc = TryGetComponent<NpcData>(death.Victim)) {
        // Recast as a mob's death, so that one client message serves both kinds.
        AnnounceDeath({.Victim = npc->Id, .Killer = death.Killer, .HitPart = death.HitPart});
    }
}

void GM_MobDeathHandler::OnUpdateProfiled() {
    World().ForEach<MobDeathEvent>(&OnExecute);
    World().ForEach<NpcDeathEvent>(&OnNpcExecute);
}

void GM_RemoveDeadMobs::OnCreate() {
    _mobDeaths = GetEntityQuery<MobDeathEvent>();
    _npcDeaths = GetEntityQuery<NpcDeathEvent>();
}

void GM_RemoveDeadMobs::OnUpdateProfiled() {
    _mobDeaths.ForEach<MobDeathEvent>(
        [this](const MobDeathEvent& death) { EntitiesWorld::DestroyMob(EntityManager(), death.Victim); });
    _npcDeaths.ForEach<NpcDeathEvent>([this](const NpcDeathEvent& death) {
        const auto* npc = TryGetComponent<NpcData>(death.Victim);
        if (!npc) return;
        // Physics comes first: the id is read from the NPC's own component, which goes with the
        // entity.
        Map::Current().Physics().RemoveNpc(npc->Id);
        World().DestroyEntity(death.Victim);
    });
}

}  // namespace modes
