#include "support/client_boot/network_client.h"

#include "battle/map/shoot_point.h"
#include "battle/mobs/input_data.h"
#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "battle/projectiles/projectile_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "core/game/state_manager.h"
#include "engine/frame/time.h"
#include "hud/screen/hud.h"
#include "hud/screen/player_ui.h"
#include "net/game/offline_battle.h"
#include "net/manager/network_manager.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"
#include "scene/world/game_world_view.h"
#include "support/battle/loop_back_test.h"

namespace boot {

NetworkClient::NetworkClient() {
    Time::UseSteppedClock(time(nullptr));  // the server reads the real date
    BootToLobby();
}

void NetworkClient::Join(uint16_t port, EntityType match, std::optional<Guid> joinKey, uint32_t session) {
    BattleConnectData data = OfflineConnectData(BattleData{}, 1);
    data.JoinKey = joinKey.value_or(battle::TestJoinKey(PublicId::Parse(Game::ProfileCache().PublicId())));
    data.MatchType = match;
    data.SessionId = session;
    data.Host = "127.0.0.1";
    data.Port = port;
    NetworkManagerSettings::SetConnectMode(EConnectMode::Inet);
    Game::MatchMakerCache().SetLastBattleDataReceived(data);
    Game::SwitchStateToBattle();
}

PlayerController* NetworkClient::Player() {
    return GameView::World() ? GameView::World()->MainPlayerController() : nullptr;
}

void NetworkClient::PlayAMoment(const MobView* target) {
    constexpr int kFramesBetweenShots = 45;
    constexpr float kNeckOffset = -0.25f;  // from the head, between the head's and the chest's hit boxes
    constexpr int kMissesBeforeRunning = 4;
    auto* pawn = Player() ? TryGetComponent<MobData>(Player()->Pawn()) : nullptr;
    // A player waits out a lost link: the popup that says so lies where the clicks that fire land.
    if (Game::Network().IsBattleConnectionLost()) return Step();
    if (StaysInTheFight && pawn && pawn->States.UseState() == Mob::EUseState::Reload) {
        // In cover until the rifle is loaded: raising the scope would break the reload off before its first round.
        return Step();
    }
    if (!pawn) {
        if (Player()) PressKey(Key::Space);
    } else if (StaysInTheFight && pawn->GetItemInHand.ValueByteLo() == 0) {  // the rounds in the magazine
        PressKey(Key::R);
    } else if (!pawn->States.IsAim()) {
        PressKey(Key::MouseRight);
    } else if (++_frames % kFramesBetweenShots != 0) {
    } else if (!target) {
        PressKey(Key::MouseLeft);
    } else if (StaysInTheFight && !HasHitSinceLastShot(*target) && ++_missesInARow >= kMissesBeforeRunning) {
        // Something stands in the line, scenery or the cover of either post, or the round drops into cover over the
        // range: on to the next post, as a player would, the same way until a run goes nowhere at the end of the line.
        _missesInARow = 0;
        const ShootPoint* post = Player()->GetCurrentShootPoint();
        const ShootPointId at = post ? post->Id() : ShootPointId::Undefined;
        if (std::exchange(_postBeforeRunning, at) == at) _runsRight = !_runsRight;
        PressKey(_runsRight ? Key::D : Key::A);
    } else {
        auto& input = GetComponent<InputData>(Player()->Pawn());
        input.FireDirection = Normalized(target->GetHeadPosition(kNeckOffset) - pawn->GetFireOrigin());
        input.SetUseState(true);
    }
    Step();
}

bool NetworkClient::HasHitSinceLastShot(const MobView& target) {
    const auto* mob = TryGetComponent<MobData>(target.Entity());
    const uint16_t health = mob ? mob->HitPoints() : 0;
    const bool isHit =
        target.Entity() != std::exchange(_aimedAt, target.Entity()) || health < std::exchange(_aimedHealth, health);
    if (isHit) _missesInARow = 0;
    return isHit;
}

const MobView* NetworkClient::ViewOf(PublicId player) {
    for (const MobView* view : MobView::AllMobViews()) {
        const auto* mob = TryGetComponent<MobData>(view->Entity());
        const auto* owner = mob ? TryGetComponent<PlayerData>(mob->Player) : nullptr;
        if (owner && owner->Uid == player.Raw()) return view;
    }
    return nullptr;
}

std::optional<MobId> NetworkClient::MobOf(PublicId player) {
    const MobView* view = ViewOf(player);
    return view ? std::optional(GetComponent<MobData>(view->Entity()).Id()) : std::nullopt;
}

bool NetworkClient::ShowsAShotOf(MobId mob) {
    const SafeEntityManager world = Game::World()->ClientEntityManager();
    for (const ProjectileData& shot :
         world.CreateEntityQuery<ProjectileData>().ToComponentDataArray<ProjectileData>()) {
        if (shot.Source == mob) return true;
    }
    return false;
}

void HitsBetween::Listen() {
    const PlayerController* player = NetworkClient::Player();
    if (!player || !player->PlayerUI() || _heard == &player->PlayerUI()->Hud()) return;
    _heard = &player->PlayerUI()->Hud();
    const auto uidOf = [](Entity player) {
        const auto* data = TryGetComponent<PlayerData>(player);
        return data ? data->Uid : 0;
    };
    player->PlayerUI()->Hud().MobHitted.Connect([=, this](Entity victim, Entity attacker, const HitComponent& hit) {
        if (hit.Damage == 0) return;
        if (uidOf(attacker) == _own.Raw()) ++_ownHitsShown;
        if (uidOf(attacker) == _own.Raw() && uidOf(victim) == _other.Raw()) _hasHitTheOther = true;
        if (uidOf(attacker) == _other.Raw() && uidOf(victim) == _own.Raw()) _wasHitByTheOther = true;
    });
}

}  // namespace boot
