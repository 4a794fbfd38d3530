/*
 * Plays battles of the real client with clicks and keys, and reads how they go from the game's own
 * state. `ChooseInTheHub` clicks its way from the hub to the briefing and leaves the loading to
 * `AwaitTheMatch`. After that a test calls `PlayAMoment` again and again, and each call picks one
 * action from the pawn's state, `Target` and the time since the last sighting. The queries look
 * the local player and world up anew at each call, so they follow a pawn that has been replaced.
 */
#include "support/client_boot/played_battle.h"

#include "battle/map/shoot_point.h"
#include "battle/map/surface.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "core/game/state_manager.h"
#include "engine/frame/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "gamedata/matches/match_info.h"
#include "hud/screen/local_battle.h"
#include "lobby_ui/match_cards/match_card.h"
#include "modes/session/mode_components.h"
#include "scene/mobs/mob_view.h"
#include "support/views/aiming.h"

namespace boot {

void PlayedBattle::ChooseInTheHub(EntityType match) {
    constexpr std::array kPoints{"PracticePoint", "CubaPoint", "HotelPoint", "AirportPoint"};
    constexpr int kSettleFrames = 20;
    const EntityType map = match.RequiredInfo<MatchInfo>().MapId();
    // The index of the map is also the index of its point, so `kPoints` must keep the order of
    // `GetMapType`: index 2 clicks "HotelPoint". A map not among them leaves the index at 4, and
    // `at` throws.
    uint8_t index = 0;
    while (index < kPoints.size() && EntityType::GetMapType(index) != map) ++index;
    Click("MapsLink");
    Step(kSettleFrames);
    Click(kPoints.at(index));
    Step(kSettleFrames);
    Click(*CardOf(match).FindDeep("Play"));
    // A failed assertion returns from this function only: the caller goes on, with `Briefed` as it
    // was.
    ASSERT_TRUE(StepUntil([] { return IsShown("Briefing/Play"); }, 5));
    Briefed = {TextOf("Briefing/Stage/Title"), TextOf("Briefing/Stage/Map"), TextOf("Briefing/Intensity/Name")};
    Click("Briefing/Play");
    AwaitTheMatch();
}

Object& PlayedBattle::CardOf(EntityType match) {
    for (lobby_ui::MatchSettingViewModel* card : Scenes::FindAll<lobby_ui::MatchSettingViewModel>()) {
        if (card->MatchId() == match) return card->Owner();
    }
    throw std::runtime_error("No card of the match is shown");
}

PlayerController& PlayedBattle::Player() {
    return *hud::LocalWorld().MainPlayerController();
}

MobData& PlayedBattle::Pawn() {
    return GetComponent<MobData>(Player().Pawn());
}

MoveData& PlayedBattle::Move() {
    return GetComponent<MoveData>(Player().Pawn());
}

bool PlayedBattle::IsAlive() {
    const auto* pawn = TryGetComponent<MobData>(Player().Pawn());
    // A missing pawn counts as not alive, so `CanMove` stops there before it asks for the pawn's
    // components.
    return pawn && pawn->States.MobState() != Mob::EState::Dead;
}

bool PlayedBattle::CanMove() {
    return IsAlive() && Move().MoveCooldownTimer <= 0 && Pawn().CoverCooldownTimer <= 0;
}

int PlayedBattle::Kills() {
    return hud::LocalGame().Score.Table.GetPlayerScore(hud::LocalWorld().LocalPlayerId()).Kills;
}

bool PlayedBattle::Leads() {
    const ScoreTable& table = hud::LocalGame().Score.Table;
    const std::vector<ScoreRecord> scores = table.GetScores();
    const PlayerId me = hud::LocalWorld().LocalPlayerId();
    const bool isFirst = !scores.empty() && std::all_of(scores.begin(), scores.end(), [&](const ScoreRecord& other) {
        // A tie is no lead, here as in the team totals below: at 50 against 50 the answer is
        // false.
        return other.Id == me || other.Score < table.GetPlayerScore(me).Score;
    });
    if (!isFirst || IsTeamLess(hud::LocalGame().Mode())) return isFirst;
    const auto teamScore = [&](int team) {
        int total = 0;
        for (const ScoreRecord& record : table.GetScores(team)) total += record.Score;
        return total;
    };
    const int own = Player().PlayerData().TeamId;
    // Teams are numbered 0 and 1, so `1 - own` is the other one.
    return teamScore(own) > teamScore(1 - own);
}

bool PlayedBattle::IsMatchOn() {
    return hud::LocalGame().State() == GameMode::EState::GameLoop;
}

bool PlayedBattle::IsBackInTheLobby() {
    return GameView::Meta() && !Game::StateManager().IsLoading();
}

void PlayedBattle::RunTheClockDown() {
    GameModeData* session = EntitiesWorld::TryGetGameSession(hud::LocalWorld().RemoteSessionId());
    if (session) session->UpdatePlayTime(session->MatchTimeLeft().TotalSeconds());
}

std::optional<Vec3> PlayedBattle::Target() {
    for (const MobView* view : MobView::AllMobViews()) {
        const auto* mob = TryGetComponent<MobData>(view->Entity());
        if (!mob || mob->TeamId == Player().PlayerData().TeamId || mob->States.IsInCover()) continue;
        const Vec3 neck = view->NeckBone()->Position();
        const bool isHidden =
            engine::Physics::Linecast(Player().CameraPosition(), neck, BattleLayers::kObstaclesMask).has_value();
        // The first mob that passes is taken, not the nearest. It must be an enemy, out of cover,
        // idle, and with no obstacle between the camera and its neck.
        if (!isHidden && mob->States.MobState() == Mob::EState::Idle) return neck;
    }
    return std::nullopt;
}

bool PlayedBattle::TurnTowards(Vec3 point, float within) {
    return scene::TurnTowards(Player(), point, within);
}

void PlayedBattle::PlayAMoment() {
    const auto* pawn = TryGetComponent<MobData>(Player().Pawn());
    if (!pawn) {
        PressKey(Key::Space);
    } else if (!pawn->States.IsAim()) {
        PressKey(Key::MouseRight);
    } else if (const auto target = Target()) {
        if (TurnTowards(*target)) PressKey(Key::MouseLeft);
        // A sighting counts even while the aim is still turning, so the player does not leave a
        // point where a target shows.
        _lastSighting = Time::Now();
    } else if (Time::Now() - _lastSighting > kPatience) {
        PressKey(Player().GetCurrentShootPoint()->Id().Index() == 0 ? Key::D : Key::A);
        // The move restarts the wait, so the new point gets its full time too. With the last
        // sighting at 30 s, the player moves on after 40 s and then not before another ten have
        // passed.
        _lastSighting = Time::Now();
    }
    // `PressKey` steps two frames of its own. This one lets time pass when nothing was pressed, or
    // `kPatience` would never run out.
    Step();
}

}  // namespace boot
