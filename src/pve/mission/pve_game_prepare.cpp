/*
 * Gets a mission ready on the server: counts the scene's targets into the session's record and
 * asks the session to spawn the NPCs. Loners spawn as soon as the session exists, while every
 * enabled group runs a coroutine that hides its members, waits for the group it follows and for
 * its own delay, then spawns them the same way. The record is edited as a copy and stored last,
 * after the spawning calls.
 */
#include "pve/mission/pve_game_prepare.h"

#include "battle/world/entities_world.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "framework/util/math_utils.h"
#include "gamedata/world/mob_info.h"
#include "modes/session/mode_components.h"
#include "pve/mission/zones.h"
#include "pve/npc/mission_server.h"

namespace pve {
namespace {

// The result is a byte, so the count is clamped rather than left to wrap round, which would turn
// 256 matches into 0.
uint8_t CountInScene(NpcData::EMissionStatus status) {
    return MathUtils::ClampByte(
        static_cast<int>(std::ranges::count(Scenes::FindAll<NpcSpawner>(true), status, &NpcSpawner::MissionStatus)));
}

}  // namespace

void GroupSpawner::Describe(TypeBuilder<GroupSpawner>& type) {
    type.Field("Npc", &GroupSpawner::Npc)
        .Field("Npcs", &GroupSpawner::Npcs)
        .Field("Delay", &GroupSpawner::Delay)
        .With(UnitsAttribute(UnitKind::sec), MinAttribute(0))
        .Field("SpawnAfter", &GroupSpawner::SpawnAfter);
}

// Npc comes first, then Npcs in their order, with unset entries dropped. Duplicates are kept, so a
// spawner belongs in only one of the two fields.
std::vector<NpcSpawner*> GroupSpawner::GetMobs() const {
    std::vector<NpcSpawner*> members{Npc};
    members.insert(members.end(), Npcs.begin(), Npcs.end());
    std::erase(members, nullptr);
    return members;
}

// A group with no members left counts as wiped out, since all_of is true for an empty list, so
// cleared bodies do not hold up the group that follows.
bool GroupSpawner::IsWipedOut() const {
    return std::ranges::all_of(GetMobs(), [](const NpcSpawner* member) {
        return member->Owner().Require<NpcView>().Data().State() == NpcData::EState::Dead;
    });
}

Task<> GroupSpawner::Process(SafeEntityManager serverManager, Entity serverSession) {
    for (const NpcSpawner* member : GetMobs()) member->Owner().SetActive(false);
    if (SpawnAfter) co_await WaitUntil([this] { return SpawnAfter->IsWipedOut(); });
    // Qualified, because the field Delay hides the function of that name inside the class.
    if (Delay > 0) co_await engine::Delay(Delay);
    // A battle restarted or left during the wait has no session to spawn into: the spawn would fail with its first
    // member already shown, a figure with no NPC behind it, so the members stay hidden.
    if (!serverManager.Exists(serverSession)) co_return;
    for (const NpcSpawner* member : GetMobs()) {
        member->Owner().SetActive(true);
        PveGamePrepare::SpawnNpc(*member, serverManager, serverSession);
    }
}

// The counts must be in before the session's third step, or the mission is won at once.
Task<> PveGamePrepare::Prepare() {
    const auto session = [] { return EntitiesWorld::GetGameSessionEntity(MissionServer::kSessionId); };
    co_await WaitWhile([&] { return session().IsNull(); });
    const SafeEntityManager manager = MissionServer::Manager();
    // A spawn that fails leaves the record as the game mode made it.
    PveSimpleGameModeData mission = manager.GetComponentData<PveSimpleGameModeData>(session());
    if (Scenes::Find<KillZone>()) mission.SetHasKillZone(true);
    mission.MainTargetsCount = CountInScene(NpcData::EMissionStatus::MainTarget);
    mission.SecondaryTargetsCount = CountInScene(NpcData::EMissionStatus::SecondaryTarget);
    SpawnCast(manager, session());
    // The whole record is overwritten, so a change made to it during SpawnCast would be lost.
    manager.GetComponentData<PveSimpleGameModeData>(session()) = mission;
}

void PveGamePrepare::SpawnCast(const SafeEntityManager& serverManager, Entity serverSession) {
    std::vector<GroupSpawner*> groups = Owner().GetAll<GroupSpawner>();
    std::erase_if(groups, [](const GroupSpawner* group) { return !group->Enabled(); });
    std::vector<NpcSpawner*> loners = Scenes::FindAll<NpcSpawner>();
    for (const GroupSpawner* group : groups) {
        // Only enabled groups claim their members; those of a disabled group stay among the loners
        // and spawn without waiting.
        for (NpcSpawner* member : group->GetMobs()) std::erase(loners, member);
    }
    for (const NpcSpawner* loner : loners) SpawnNpc(*loner, serverManager, serverSession);
    for (GroupSpawner* group : groups) group->Spawn(group->Process(serverManager, serverSession));
}

void PveGamePrepare::SpawnNpc(const NpcSpawner& spawner, const SafeEntityManager& serverManager, Entity serverSession) {
    const Object& object = spawner.Owner();
    const auto& info = object.Require<EntityView>().EntityType().RequiredInfo<NpcInfo>();
    // An override of 0 means none: with 100 in the type's info, 0 gives 100 and 250 gives 250.
    const uint16_t health =
        MathUtils::ClampUInt16(spawner.OverrideHealth() != 0 ? spawner.OverrideHealth() : info.Health);
    EntitiesWorld::CreateNpcSpawnEvent(serverManager, serverSession, object.Position(), object.Rotation(), health,
                                       info.Type(), spawner.MissionStatus(), spawner.SceneId());
    EngineLog::Info(Format("[PveGamePrepare]-[SpawnNpc] scene id {0}, type {1}", spawner.SceneId(), info.Type()));
}

}  // namespace pve
