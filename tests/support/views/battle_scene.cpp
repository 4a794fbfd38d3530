/*
 * Sets up everything a battle needs and plays it offline, with client and server in one process.
 * The constructor registers types and prepares what must survive scene loads; Enter then loads a
 * world through BeginToEnter and steps until the player can act. The other helpers work on that
 * world, so they need Enter first. They give orders as input data and step frames, and some
 * compare the client's record of a mob with the server's.
 */
#include "support/views/battle_scene.h"

#include "battle/movement/move_data.h"
#include "battle/register_types.h"
#include "battle/world/entities_world.h"
#include "battle_protocol/register_types.h"
#include "core/game/state_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/scene.h"
#include "engine/types/type_builder.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/storage/battle_storage.h"
#include "gamedata/world/map_info.h"
#include "hud/register_types.h"
#include "hud/screen/hud.h"
#include "hud/screen/player_ui.h"
#include "hud/screen/world_ui.h"
#include "lobby_ui/register_types.h"
#include "modes/register_types.h"
#include "pve/register_types.h"
#include "scene/register_types.h"
#include "ui/register_types.h"

namespace scene {

BattleScene::BattleScene() {
    FrameSeconds = 1.0 / 30;
    for (const auto add :
         {battle::RegisterTypes, modes::RegisterTypes, battle_protocol::RegisterTypes, ui::RegisterTypes,
          scene::RegisterTypes, lobby_ui::RegisterTypes, hud::RegisterTypes, pve::RegisterTypes}) {
        add(TypeRegistry::Current());
    }
    core::Game::SetLocalizer(&Text::Localize, [](const std::string& key) { return Text::Localize(key); });
    // The base fixture has already created this object. Entering a battle loads another scene,
    // which would otherwise take the host away with the old one.
    Scenes::KeepAcrossLoads(Scenes::Find<lobby_service::Game>()->Owner());
    for (const char* library : {"sounds/ambience", "sounds/bodies", "sounds/interface"}) {
        Object& speaker = Object::Create(library);
        Scenes::KeepAcrossLoads(speaker);
        AudioLibrary::Load(library)->Init(&speaker.Add<AudioSource>());
    }
}

// Weapon, Outfit, Supplies, Money and Conditions are read here, so a test has to set them before
// it enters.
void BattleScene::BeginToEnter(EntityType match) {
    constexpr uint32_t kSession = 7;
    const auto& info = match.RequiredInfo<MatchInfo>();
    // A match without a level lock would give 0, and levels start at 1 here; a lock of 5 gives a
    // player of level 5.
    const auto level = static_cast<uint8_t>(std::max(1, info.LevelLock()));
    BattlePlayerData player{.PublicId = PublicId(uint64_t{42}),
                            .Name = "Tester",
                            .AppVersion = "1.0.0",
                            .Health = 100,
                            .Skin = Outfit,
                            .Level = level,
                            .JoinKey = Guid::NewGuid()};
    player.CharacterData.EquipedWeapon = Weapon;
    player.Consumables = Supplies;
    player.SoftMoney = player.HardMoney = Money;
    player.InterestedConditions = Conditions;
    BattleData battle;
    battle.MatchSetting = {match, info.GetMatchSettingIndexForLevel(level), EMapAppearance::Day};
    battle.SessionId = kSession;
    battle.Tier = 1;
    battle.SetMatchEndTime(DateTime::UtcNow().AddSeconds(battle.MatchSetting.Duration()));
    battle.AddPlayer(player);

    // The session and join key repeat those in the battle data, so that the joining client matches
    // the player listed there.
    const BattleConnectData start{.Host = std::string(StateManager::OfflineHostName),
                                  .MatchType = match,
                                  .SessionId = kSession,
                                  .JoinKey = player.JoinKey};
    Await(core::Game::StateManager().LoadWorld(match, EMapAppearance::Day, player.PublicId.ToString(),
                                               info.MapId().RequiredInfo<MapInfo>().MapSceneName(),
                                               battle.MatchSetting.Mode(), start, 0, false, {}));
    // Comes after the load because World() refers to the scene view that the load creates.
    World().BattleStorage().SetMatchData(battle);
}

void BattleScene::Enter(EntityType match) {
    BeginToEnter(match);
    // Readiness and the pawn's view come first, since the later tests read the pawn and the
    // camera. Then the pawn must have left the spawn point, and the camera must have finished its
    // opening move and any transition.
    const auto stands = [] {
        if (!World().IsReadyForPlay() || !Player().PawnView()) return false;
        const auto& move = GetComponent<MoveData>(Player().Pawn());
        return move.ShootPointId != ShootPointId::SpawnPoint && Rig().CameraType() != ECameraType::MoveAlongSegment &&
               !Rig().IsInTransition();
    };
    if (!StepUntil(stands)) throw std::runtime_error("The player did not get into the battle");
    if (UsesHud) return;
    Hud& hud = Player().PlayerUI()->Hud();
    hud.SetEnabled(false);
    World().UI().SetEnabled(false);  // it would ask the network, which this run lacks
    hud.Meta().Field("_deathMarkTimeScale").SetNumber(1);
}

MobData& BattleScene::OnServer(const MobData& mob) {
    // Both sides use the same mob number under different session ids, so the server's id is the
    // remote session with the client's number.
    MobData* own = EntitiesWorld::TryGetMobData(MobId(World().RemoteSessionId(), mob.Id().Mob()));
    if (!own) throw std::runtime_error("The server has no such mob");
    return *own;
}

std::vector<MobView*> BattleScene::Enemies() {
    std::vector<MobView*> enemies;
    for (MobView* view : MobView::AllMobViews()) {
        // A view whose entity has no mob data is skipped, so the list holds only mobs known to be
        // on another team.
        const auto* mob = TryGetComponent<MobData>(view->Entity());
        if (mob && mob->TeamId != World().LocalPlayerTeam()) enemies.push_back(view);
    }
    return enemies;
}

// The input is cleared and written anew before each frame, so nothing adds up between frames. The
// pawn is looked up each time, and if it has gone the frame still passes without orders. An empty
// `give` lets frames pass with blank input.
void BattleScene::Order(const std::function<void(InputData&)>& give, int frames) {
    const auto hold = [&](const std::function<void(InputData&)>& orders) {
        auto* input = TryGetComponent<InputData>(Player().Pawn());
        if (!input) return;
        *input = {};
        if (orders) orders(*input);
    };
    for (int frame = 0; frame < frames; ++frame) {
        hold(give);
        Step();
    }
    // Releases the orders after the last frame, so the test's next step does not repeat them.
    hold({});
}

void BattleScene::SetCover(bool inCover) {
    // Waits for the cooldown on both sides, because the client's timer and the server's can run
    // out in different frames.
    ASSERT_TRUE(
        StepUntil([] { return Pawn().CoverCooldownTimer <= 0 && OnServer(Pawn()).CoverCooldownTimer <= 0; }, 5));
    // The order is a toggle: sent to a pawn already in the wanted state, it would bring it out of
    // that state.
    if (Pawn().States.IsInCover() != inCover) Order([](InputData& input) { input.SetToggleCover(true); });
    const ECameraType wanted = inCover ? ECameraType::Cover : ECameraType::Fpc;
    // The camera is the last to follow, so the change counts as done once it has settled in the
    // matching mode.
    ASSERT_TRUE(StepUntil([&] { return Rig().CameraType() == wanted && !Rig().IsInTransition(); }, 5));
}

void BattleScene::Aim() {
    SetCover(false);
    Order([](InputData& input) { input.SetInAim(true); });
    StepSeconds(1.2);  // by when the rifle is ready, too
}

// The camera's position can shift as the pawn turns, so a second pass measures again from the new
// position and removes what is left of the error.
void BattleScene::LookAt(Vec3 point) {
    for (int correction = 0; correction < 2; ++correction) {
        const Vec3 wanted = EulerAngles(LookRotation(point - Player().CameraPosition()));
        const Vec3 seen = EulerAngles(LookRotation(Player().Forward()));
        // The angles are corrected by the shortest difference: a view at 350 degrees that should
        // be at 10 turns by 20, not by -340. Pitch goes to the head and yaw to the body.
        Player().SetLook(
            {Pawn().HeadAngle + DeltaAngle(seen.x, wanted.x), Pawn().BodyAngle + DeltaAngle(seen.y, wanted.y), 0});
        // A frame with blank input lets the new look reach the camera before the next pass
        // measures it.
        Order({});
    }
}

}  // namespace scene
