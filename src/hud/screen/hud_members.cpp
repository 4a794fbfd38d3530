// What the HUD's widgets may bind, and when each is read again.

#include "battle/buffs/active_perks_data.h"
#include "battle/buffs/consumables_data.h"
#include "battle/map/map.h"
#include "battle/mobs/mob_data.h"
#include "battle/mobs/npc_data.h"
#include "battle/mobs/use_class_data.h"
#include "battle/movement/move_data.h"
#include "battle/movement/point_occupancy.h"
#include "battle/players/player_data.h"
#include "battle/world/entities_world.h"
#include "core/entities/entity_extensions.h"
#include "core/settings/game_settings.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/frame/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/matches/match_ext.h"
#include "gamedata/matches/match_info.h"
#include "gamedata/settings/client_settings.h"
#include "gamedata/weapons/weapon_info.h"
#include "hud/screen/hud.h"
#include "hud/screen/local_battle.h"
#include "hud/screen/match_goals.h"
#include "lobby_ui/assets/ui_info.h"
#include "net/game/game.h"
#include "profile/player/player_profile.h"
#include "scene/camera/player_controller.h"
#include "scene/mobs/mob_view.h"

namespace hud {
namespace {

// Bounds reported for health and armor while there is no pawn. The current values are 0 then, so a
// bar reads 0 of 100 and has no zero to divide by.
constexpr int kMaximumWithoutPawn = 100;
// Reported as CoverType when there is no pawn; HasCover is false for exactly this value.
constexpr int kNoCover = -1;

// Names under which one perk slot's values are bound. DescribePerk registers them and
// RebindOnSchedule rebinds by them, so both must take them from one table.
struct PerkMembers {
    std::string_view Icon, Present, Cooldown, Rollback, Progress, Enable, Active;
};

// The index is the perk slot, in the same order as the arrays in DescribePerk, IsPerkPresent and
// Perk. RebindOnSchedule also spells out the three Present names, so a renamed one must change
// there too.
constexpr std::array<PerkMembers, 3> kPerkMembers{{
    {"Perk1Icon", "IsPerk1Present", "Perk1Cooldown", "Perk1Rollback", "Perk1Progress", "IsPerk1Enable",
     "IsPerk1IsActive"},
    {"Perk2Icon", "IsPerk2Present", "Perk2Cooldown", "Perk2Rollback", "Perk2Progress", "IsPerk2Enable",
     "IsPerk2IsActive"},
    {"Perk3Icon", "IsPerk3Present", "Perk3Cooldown", "Perk3Rollback", "Perk3Progress", "IsPerk3Enable",
     "IsPerk3IsActive"},
}};

/// What is left of that phase; 0 in any other.
float LeftOf(const TemporaryBuff& buff, BuffState phase) {
    // A buff in the asked phase with Progress 0.25 gives 0.75; the same buff asked about another
    // phase gives 0. The value thus falls towards 0 as the phase runs out.
    return buff == phase ? 1 - buff.Progress : 0;
}

// A zero or negative whole gives 0 instead of a division by zero. The result is not capped, so a
// part larger than the whole gives more than 1.
float ShareOf(float part, float whole) {
    return whole > 0 ? part / whole : 0;
}

bool IsSeekingCover(const Hud& hud) {
    return hud.IsHasPawn() && hud.Pawn()->States.IsSeekingCover();
}

int CoverTypeOf(const Hud& hud) {
    return hud.IsHasPawn() ? hud.Controller()->GetPawnCoverType() : kNoCover;
}

int HitPointsOf(const Hud& hud) {
    return hud.IsHasPawn() ? hud.Pawn()->HitPoints() : 0;
}

std::string InfoPanelText() {
    const EntityType match = LocalGame().MatchId();
    return Format("{0} {1}:{2} pid:{3}", core::Game::BuildInfo().InfoString, match.SubCategory(), match.Element(),
                  net::Game::ProfileCache().PublicId());
}

// A setting of Both allows either control. IsZoomControlExact differs in that it accepts only the
// very value that is set.
bool AllowsZoomControl(ZoomControl zoomType) {
    const ZoomControl chosen = core::Game::Settings()->ZoomControls;
    return chosen == zoomType || chosen == ZoomControl::Both;
}

}  // namespace

// The slot is a template argument, so the bound lambdas use it as a constant and capture nothing.
template <int slot>
void Hud::DescribePerk(TypeBuilder<Hud>& type) {
    const PerkMembers& name = kPerkMembers[slot];
    // Progress, Rollback and Cooldown each go through Perk(slot), which gives shares of time left.
    // Enable asks only that neither Cooldown nor Rollback has time left, so a Cooldown of 0.4
    // turns it off, while a running Progress alone does not.
    type.Bindable(name.Icon,
                  [](const Hud& hud) { return std::array{hud._perk1Icon, hud._perk2Icon, hud._perk3Icon}[slot]; })
        .Bindable(name.Present, [](const Hud& hud) { return hud.IsPerkPresent(slot); })
        .Bindable(name.Progress, [](const Hud& hud) { return hud.Perk(slot).Progress; })
        .Bindable(name.Rollback, [](const Hud& hud) { return hud.Perk(slot).Rollback; })
        .Bindable(name.Cooldown, [](const Hud& hud) { return hud.Perk(slot).Cooldown; })
        .Bindable(name.Enable,
                  [](const Hud& hud) { return hud.Perk(slot).Cooldown <= 0 && hud.Perk(slot).Rollback <= 0; })
        .Bindable(name.Active, [](const Hud& hud) { return hud.Perk(slot).Progress > 0; });
}

// Binds the pawn's vitals, weapon, aim and perks. Readers that touch the pawn test for it first,
// because widgets may read them while the player has none.
void Hud::DescribePawn(TypeBuilder<Hud>& type) {
    type.Bindable("HasPawn", &Hud::IsHasPawn)
        .Bindable("ShowMobInput",
                  [](const Hud& hud) { return hud.IsHasPawn() && LocalGame().State() == GameMode::EState::GameLoop; })
        .Bindable("Health", &HitPointsOf)
        .Bindable("HitPoints", &HitPointsOf)
        .Bindable(
            "HealthMax",
            [](const Hud& hud) { return hud.IsHasPawn() ? hud.Pawn()->Stats.MaxHitPoints() : kMaximumWithoutPawn; })
        .Bindable("Armor", [](const Hud& hud) { return hud.IsHasPawn() ? hud.Pawn()->Armor() : 0; })
        .Bindable("ArmorMax",
                  [](const Hud& hud) { return hud.IsHasPawn() ? hud.Pawn()->Stats.MaxArmor() : kMaximumWithoutPawn; });

    // ReloadInProgress and IsShotInDelay are drawn from the same methods as their progress values,
    // so a flag is on exactly while its share is above 0.
    type.Bindable("TotalAmmo", [](const Hud& hud) { return hud.IsHasPawn() ? hud.Pawn()->Stats.MagazineCap() : 0; })
        .Bindable("Ammo", [](const Hud& hud) { return hud.IsHasPawn() ? hud.Pawn()->GetItemInHand.ValueByteLo() : 0; })
        .Bindable("ReloadProgress", &Hud::ReloadProgress)
        .Bindable("ReloadInProgress", [](const Hud& hud) { return hud.ReloadProgress() > 0; })
        .Bindable("ShotDelay", &Hud::ShotDelay)
        .Bindable("IsShotInDelay", [](const Hud& hud) { return hud.ShotDelay() > 0; })
        .Bindable("IsRiffleLikeWeapon", [] { return false; });

    // InAimState turns true later than IsAimActive: the unscaled clock must also have passed
    // _lastAimStateChangeTime. OpticalZoom is the one member here that widgets can write as well
    // as read. OpticalZoomText shows x1.0 whenever the player is not aiming or has no pawn.
    type.Bindable("IsAimActive", &Hud::IsAimActive)
        .Bindable("InAimState",
                  [](const Hud& hud) { return hud.IsAimActive && Time::UnscaledNow() > hud._lastAimStateChangeTime; })
        .Bindable("HasScope", [](const Hud& hud) { return hud.IsHasPawn() && hud.Pawn()->Stats.ZoomMax() > 1; })
        .Bindable("OpticalZoom", &Hud::OpticalZoom, &Hud::SetOpticalZoom)
        .Bindable(
            "OpticalZoomText",
            [](const Hud& hud) { return Format("x{0:N1}", hud.IsAimActive && hud.IsHasPawn() ? hud.Pawn()->Zoom : 1); })
        .Bindable("IsZoomControl", &AllowsZoomControl)
        .Bindable("IsZoomControlExact",
                  [](ZoomControl zoomType) { return core::Game::Settings()->ZoomControls.Get() == zoomType; });

    DescribePerk<0>(type);
    DescribePerk<1>(type);
    DescribePerk<2>(type);
}

void Hud::DescribeMovement(TypeBuilder<Hud>& type) {
    type.Bindable("CoverType", &CoverTypeOf)
        .Bindable("HasCover", [](const Hud& hud) { return CoverTypeOf(hud) != kNoCover; })
        .Bindable("SeekCover", &IsSeekingCover)
        .Bindable("CoverCooldownProgress", &Hud::CoverCooldownProgress)
        .Bindable("CoverButtonEnable", [](const Hud& hud) { return hud.CoverCooldownProgress <= 0; });

    // The flag passed to these methods is true for left and false for right. MoveBlocked tests
    // Move() for null first, since IsMoving is called through it; without move data the move
    // counts as blocked.
    type.Bindable("IsLeftMostPosition", [](const Hud& hud) { return hud.IsAtEndOfGroup(true); })
        .Bindable("IsRightMostPosition", [](const Hud& hud) { return hud.IsAtEndOfGroup(false); })
        .Bindable("IsGoLeftBlocked", [](const Hud& hud) { return hud.IsSideMoveBlocked(true); })
        .Bindable("IsGoRightBlocked", [](const Hud& hud) { return hud.IsSideMoveBlocked(false); })
        .Bindable("MoveDelay", &Hud::MoveDelay)
        .Bindable("MoveBlocked",
                  [](const Hud& hud) { return !hud.Move() || hud.MoveDelay() > 0 || hud.Move()->IsMoving(); })
        .Bindable("TimeMoveDelay",
                  [](const Hud& hud) {
                      // A timer of 75 seconds reads 01:15. Without move data the text is empty.
                      return hud.Move() ? TimeSpan::FromSeconds(hud.Move()->MoveCooldownTimer).ToString("mm\\:ss")
                                        : std::string();
                  })
        .Bindable("BlockUI",
                  [](const Hud& hud) { return !hud.IsHasPawn() || hud.Pawn()->States.MobState() == Mob::EState::Run; })
        .Bindable("IsMapButtonVisible", [](const Hud& hud) { return hud._matchInfo->OpenMapHudEnabled; })
        .Bindable("FastRunInsteadOfMap", [](const Hud& hud) { return hud._matchInfo->FastRunInsteadOfMap; });
}

// Binds three consumables in one pattern: visibility from the match's settings, a count, the
// shares left of the active and cooldown phases, and whether it can be used. They all read through
// Consumables(), which looks the data up once a frame.
void Hud::DescribeConsumables(TypeBuilder<Hud>& type) {
    using enum BuffState;
    type.Bindable("IsAttackConsVisible", [](const Hud& hud) { return hud._matchInfo->PiercingBulletsHudEnabled; })
        .Bindable("AttackConsCount",
                  [](const Hud& hud) {
                      // The call must stay ahead of the return: the count is a field that
                      // Consumables() fills as a side effect, and without it the number from an
                      // earlier refresh would be given.
                      hud.Consumables();  // refreshes the counts
                      return hud._coverPiercingCount;
                  })
        .Bindable("AttackConsProgress",
                  [](const Hud& hud) { return LeftOf(hud.Consumables().CoverPiercingState, Active); })
        .Bindable("AttackConsCooldown",
                  [](const Hud& hud) { return LeftOf(hud.Consumables().CoverPiercingState, Cooldown); })
        .Bindable("IsAttackConsActive",
                  [](const Hud& hud) { return LeftOf(hud.Consumables().CoverPiercingState, Active) > 0; })
        .Bindable("IsAttackConsEnable", [](const Hud& hud) {
            // Needs at least one piece and no cooldown left. A piece that is still active does not
            // turn this off, as its cooldown share is 0 during that phase.
            return hud.Consumables().CoverPiercingCount() > 0 &&
                   LeftOf(hud.Consumables().CoverPiercingState, Cooldown) <= 0;
        });

    type.Bindable("IsDefenceConsVisible", [](const Hud& hud) { return hud._matchInfo->MedkitHudEnabled; })
        .Bindable("DefenceConsCount",
                  [](const Hud& hud) {
                      hud.Consumables();  // refreshes the counts
                      return hud._medikitsCount;
                  })
        .Bindable("DefenceConsProgress", [](const Hud& hud) { return LeftOf(hud.Consumables().MedikitState, Active); })
        .Bindable("DefenceConsCooldown",
                  [](const Hud& hud) { return LeftOf(hud.Consumables().MedikitState, Cooldown); })
        .Bindable("IsDefenceConsEnable", [](const Hud& hud) {
            return hud.Consumables().MedkitCount() > 0 && LeftOf(hud.Consumables().MedikitState, Cooldown) <= 0;
        });

    // The second defensive slot is empty.
    type.Bindable("Defence2ConsCount", [] { return 0; })
        .Bindable("Defence2ConsProgress", [] { return 0.0f; })
        .Bindable("Defence2ConsCooldown", [] { return 0.0f; })
        .Bindable("IsDefence2ConsEnable", [] { return false; });

    type.Bindable("IsDronesButtonVisible", [](const Hud& hud) { return hud._matchInfo->DronesHudEnabled; })
        .Bindable("DronesCount",
                  [](const Hud& hud) {
                      hud.Consumables();  // refreshes the counts
                      return hud._dronesCount;
                  })
        .Bindable("DroneProgress", [](const Hud& hud) { return LeftOf(hud.Consumables().DroneState, Active); })
        .Bindable("DroneCooldown", [](const Hud& hud) { return LeftOf(hud.Consumables().DroneState, Cooldown); })
        .Bindable("IsDronesEnable", [](const Hud& hud) {
            return hud.Consumables().DronesCount() > 0 && LeftOf(hud.Consumables().DroneState, Cooldown) <= 0;
        });
}

void Hud::DescribeFeedback(TypeBuilder<Hud>& type) {
    // The two mark positions project a point in the world onto the HUD, so they go stale as soon
    // as the camera moves; RebindOnSchedule reads them every frame while the mark is active.
    type.Bindable("IsHitMarkActive", &Hud::IsHitMarkActive)
        .Bindable("IsDeathMarkActive", &Hud::IsDeathMarkActive)
        .Bindable("IsDeathMarkInHead", &Hud::IsDeathMarkInHead)
        .Bindable("IsSelfHitActive", &Hud::IsSelfHitActive)
        .Bindable("UseStickyMarks", [] { return core::Game::Settings()->StickyMarks.Get(); })
        .Bindable("HitMarkHudPosition", [](const Hud& hud) { return hud.HudPositionOf(hud._lastHitMarkPoint); })
        .Bindable("DeathMarkHudPosition", [](const Hud& hud) { return hud.HudPositionOf(hud._lastDeathMarkPoint); })
        .Bindable("LastHitterDirection", &Hud::LastHitterDirection)
        .Bindable("LastVictimName",
                  [](const Hud& hud) {
                      // The victim's entity may have no PlayerData to read, or no longer have it,
                      // hence the fallback name here and the zeros for score and place.
                      const auto* victim = TryGetComponent<PlayerData>(hud._lastVictimPlayer);
                      return victim ? victim->NameString() : "Victim";
                  })
        .Bindable("LastVictimScore",
                  [](const Hud& hud) {
                      const auto* victim = TryGetComponent<PlayerData>(hud._lastVictimPlayer);
                      return victim ? StandingOf(*victim).Score : 0;
                  })
        .Bindable("LastVictimTablePosition", [](const Hud& hud) {
            const auto* victim = TryGetComponent<PlayerData>(hud._lastVictimPlayer);
            // Place counts from 0, so the leader shows as 1, and 0 is left to mean that there is
            // no victim.
            return victim ? StandingOf(*victim).Place + 1 : 0;
        });
}

void Hud::DescribeSurroundings(TypeBuilder<Hud>& type) {
    // WindAngle gives the size of the angle and WindIsRight its side, so an angle of -30 reads as
    // 30 and not right. WindSpeed drops the fraction: 3.8 reads as 3.
    type.Bindable("PlayerProfileName", [] { return net::Game::ProfileCache().NickName(); })
        .Bindable("InfoPanel", &InfoPanelText)
        .Bindable("ShowFps", [] { return core::Game::Settings()->ShowFps.Get(); })
        .Bindable("ShowLatency", [] { return core::Game::Settings()->ShowLatency.Get(); })
        .Bindable("TutorType",
                  [] {
                      // Hard is the answer when no choice has been stored.
                      return static_cast<ETutorType>(
                          Prefs::GetInt("Tutorial_TypeChoosed", static_cast<int>(ETutorType::Hard)));
                  })
        .Bindable("Conditions",
                  [](const Hud& hud) {
                      return hud.Controller() ? MatchGoalRows(hud.Controller()->PlayerData()) : Collection();
                  })
        .Bindable("TargetDistance", &Hud::TargetDistance)
        .Bindable("ShowWindIndicator", [] { return LocalGame().CurrentWind() != Vec3(); })
        .Bindable("WindSpeed", [] { return Truncate(Length(LocalGame().CurrentWind())); })
        .Bindable("WindAngle", [](const Hud& hud) { return std::abs(hud.SignedWindAngle()); })
        .Bindable("WindIsRight", [](const Hud& hud) { return hud.SignedWindAngle() > 0; });
}

// Spreads the rereading of bound members over frames by the frame number, so that costly or
// slow-changing ones are not all read at once. A frame without a call leaves out that frame's
// group until its turn comes round again. Controller() is used at once, so there must be one when
// this is called.
void Hud::RebindOnSchedule() {
    const int frame = Time::FrameCount();
    // Projecting a mark's point needs the main camera, so without one the marks keep their last
    // position.
    if (Controller()->HasMainCamera()) {
        if (IsHitMarkActive) RebindProperty("HitMarkHudPosition");
        if (IsDeathMarkActive) RebindProperty("DeathMarkHudPosition");
    }
    // Twelfth frames are left free for this by the second switch below, whose default case does
    // nothing.
    if (frame % 12 == 0) RebindProperty({"IsPerk1Present", "IsPerk2Present", "IsPerk3Present"});
    // Slots without a present perk are skipped, so their values stay as last read until the perk
    // is present again. kPerkSlots must not exceed the size of kPerkMembers.
    for (int slot = 0; slot < kPerkSlots; ++slot) {
        const PerkMembers& name = kPerkMembers[slot];
        if (IsPerkPresent(slot))
            RebindProperty({name.Cooldown, name.Rollback, name.Progress, name.Enable, name.Active});
    }
    RebindProperty({"LastHitterDirection", "OpticalZoom", "Health", "Armor"});
    // A multiple of 36 is also a multiple of 12 and of 4, so this group joins the perks' presence
    // and case 0 of the next switch in the same frame.
    if (frame % 36 == 0) RebindProperty({"ShowFps", "ShowLatency", "IsZoomControl", "HealthMax", "ArmorMax"});

    // Each case comes round every fourth frame. ShotDelay shares its case with IsShotInDelay, and
    // ReloadProgress with ReloadInProgress, so that value and flag are read in the same frame and
    // agree.
    switch (frame % 4) {
        case 0: RebindProperty({"ShotDelay", "IsShotInDelay", "CoverCooldownProgress"}); break;
        case 1: RebindProperty({"InAimState", "IsAimActive", "ReloadProgress", "ReloadInProgress"}); break;
        case 2:
            RebindProperty(
                {"DefenceConsProgress", "DefenceConsCooldown", "Defence2ConsProgress", "Defence2ConsCooldown"});
            break;
        case 3: RebindProperty({"AttackConsProgress", "AttackConsCooldown", "DroneProgress", "DroneCooldown"}); break;
        default: break;
    }
    // Runs in addition to the switch above: frame 25 takes case 1 in both, as 25 % 4 and 25 % 12
    // are both 1.
    switch (frame % 12) {
        // CoverButtonEnable can trail CoverCooldownProgress: a cooldown that ends at frame 2 shows
        // as over at frame 4, but the button follows at frame 13.
        case 1: RebindProperty({"ShowMobInput", "CoverButtonEnable", "Ammo"}); break;
        // Reading TargetDistance casts a ray into the scene, which this limits to one frame in
        // twelve.
        case 2: RebindProperty({"TargetDistance", "MoveBlocked", "TimeMoveDelay"}); break;
        case 3: RebindProperty({"MoveDelay", "BlockUI", "OpticalZoomText"}); break;
        case 4: RebindProperty({"CoverType", "HasCover", "SeekCover"}); break;
        case 5: RebindProperty({"IsDefence2ConsEnable", "IsDefenceConsEnable", "IsAttackConsEnable"}); break;
        case 6: RebindProperty({"IsAttackConsActive", "UseStickyMarks"}); break;
        case 7: RebindProperty({"HasPawn", "TotalAmmo", "HasScope"}); break;
        case 8: RebindProperty({"IsLeftMostPosition", "IsRightMostPosition"}); break;
        case 9: RebindProperty({"IsGoLeftBlocked", "IsGoRightBlocked"}); break;
        case 10: RebindProperty({"Defence2ConsCount", "DronesCount"}); break;
        case 11: RebindProperty({"AttackConsCount", "DefenceConsCount", "IsDronesEnable"}); break;
        default: break;  // the perks' frame
    }
}

// A perk is present only if the pawn-side flag is set and the match shows that slot. Both arrays
// must keep slot order, and slot must be 0, 1 or 2.
bool Hud::IsPerkPresent(int slot) const {
    const std::array enabled{_matchInfo->ActivePerk1HudEnabled, _matchInfo->ActivePerk2HudEnabled,
                             _matchInfo->ActivePerk3HudEnabled};
    return std::array{_isPerk1Present, _isPerk2Present, _isPerk3Present}[slot] && enabled[slot];
}

// Gives shares of time left, all 0 when there is no pawn or no perk data.
Hud::PerkState Hud::Perk(int slot) const {
    auto* perks = IsHasPawn() ? TryGetComponent<ActivePerksData>(Controller()->PlayerEntity()) : nullptr;
    if (!perks) return {};
    const TemporaryBuff& buff = perks->Slots()[slot]->Buff;
    // These getters give the share already cooled, which is why it is taken from 1 below: 0.25
    // cooled means 0.75 still to wait.
    const std::array cooled{perks->GetPerk1Cooldown(), perks->GetPerk2Cooldown(), perks->GetPerk3Cooldown()};
    // The global cooldown shows on every slot, even one whose own buff is not cooling. When
    // neither applies, the slot's cooled share is ignored and Cooldown is 0.
    return {.Progress = buff.IsActive() ? 1 - buff.Progress : 0,
            .Rollback = LeftOf(buff, BuffState::RollBack),
            .Cooldown = buff.IsCooldown() || perks->IsOnGlobalCooldown ? 1 - cooled[slot] : 0};
}

// Keeps a copy of the player's consumables for the current frame and refreshes the three count
// fields along with it. The reference returned may point into that cache, which the next refresh
// overwrites, so callers must not hold it past the frame.
const ConsumablesData& Hud::Consumables() const {
    static const ConsumablesData none;
    if (_consumablesCache.Frame != Time::FrameCount()) {
        // Marked before the lookup, so a missing component is remembered for the frame too and not
        // searched for again by each reader.
        _consumablesCache.Frame = Time::FrameCount();
        const auto* own = IsHasPawn() ? TryGetComponent<ConsumablesData>(Controller()->PlayerEntity()) : nullptr;
        _consumablesCache.Value = own ? std::optional(*own) : std::nullopt;
        // Without a component the counts are taken from the empty record, so the numbers of a lost
        // pawn do not linger.
        const ConsumablesData& taken = own ? *own : none;
        _coverPiercingCount = taken.CoverPiercingCount();
        _medikitsCount = taken.MedkitCount();
        _dronesCount = taken.DronesCount();
    }
    return _consumablesCache.Value ? *_consumablesCache.Value : none;
}

// Caches a copy of the pawn's move data for one frame, as Consumables() does, and returns null
// when there is none. The pointer leads into the cache, so it must be asked for anew each frame.
const MoveData* Hud::Move() const {
    if (_moveDataCache.Frame != Time::FrameCount()) {
        _moveDataCache.Frame = Time::FrameCount();
        const MoveData* live = Controller() ? TryGetComponent<MoveData>(Controller()->Pawn()) : nullptr;
        _moveDataCache.Value = live ? std::optional(*live) : std::nullopt;
    }
    return _moveDataCache.Value ? &*_moveDataCache.Value : nullptr;
}

bool Hud::IsAtEndOfGroup(bool left) const {
    // With the feature off, or no move data, both sides count as the end, which makes
    // HasPostBeside false and side moves blocked.
    if (!_features->Battle_InsideShootGroupRun || !Move()) return true;
    const ShootPointId point = Move()->ShootPointId;
    if (point.IsUndefined()) return true;
    // In a group of 4 positions the left end is index 0 and the right end is index 3.
    return point.Index() == (left ? 0 : Map::Current().GetShootGroup(point.Group())->PositionsCount() - 1);
}

bool Hud::HasPostBeside(bool left) const {
    const MobData* mob = Pawn();
    // IsAtEndOfGroup is false only if move data exists and its shoot point is defined, so the
    // search below can use both without testing them.
    if (!mob || IsAtEndOfGroup(left)) return false;
    const auto findFree = left ? PointOccupancy::GetFreePointLeft : PointOccupancy::GetFreePointRight;
    return !findFree(Move()->ShootPointId, mob->Id().SessionId(), mob->TeamId).IsUndefined();
}

bool Hud::IsSideMoveBlocked(bool left) const {
    // HasPostBeside must come first: once it is true, the pawn and the move data are known to
    // exist, and the rest of this method uses both.
    if (!HasPostBeside(left) || MoveDelay() > 0 || Move()->IsMoving()) return true;
    return Pawn()->Stats.ActivePerk() == BuffKind::Active_Concentration;
}

// Share of the movement cooldown still to wait, 0 when there is none.
float Hud::MoveDelay() const {
    if (!Move() || Move()->MoveCooldownTimer <= 0) return 0;
    const float atStart = core::Game::Info().BattleInfo().StartMatchMovementCooldown;
    // During the opening of a match the whole is the start cooldown, afterwards the pawn's own.
    // With a start cooldown of 10, a play time of 4 and 5 left on the timer, the share is 0.5.
    return ShareOf(Move()->MoveCooldownTimer,
                   LocalGame().PlayTimeSynced() < atStart ? atStart : Pawn()->Stats.MoveCooldown());
}

float Hud::ReloadProgress() const {
    const MobData* mob = Pawn();
    if (!mob || mob->States.UseState() != Mob::EUseState::Reload) return 0;
    const auto& use = GetComponent<UseClassData>(Controller()->Pawn());
    // The stat is in milliseconds and the countdown in seconds: a reload of 2000 with 0.5 left
    // gives 0.25.
    return use.HasActiveAction() ? ShareOf(use.ActionCountdown, mob->Stats.ReloadTime() / 1000.0f) : 0;
}

// One falling share covers both the shot and the bolt action after it, so that it does not jump
// back up between the two.
float Hud::ShotDelay() const {
    const MobData* mob = Pawn();
    if (!mob) return 0;
    const auto& use = GetComponent<UseClassData>(Controller()->Pawn());
    const bool fires = mob->States.UseState() == Mob::EUseState::Use;
    if (!use.HasActiveAction() || (!fires && mob->States.UseState() != Mob::EUseState::BoltAction)) return 0;
    const float bolt = mob->Stats.BoltTime() / 1000.0f;
    const float shot = mob->GetItemInHand.Type().RequiredInfo<ShootTypeInfo>().UseTime / 1000.0f;
    // While the shot runs, the whole bolt time is still to come and is added. With a shot of 0.2 s
    // and a bolt of 0.8 s, 0.1 s left of the shot gives 0.9, and 0.4 s left of the bolt gives 0.4.
    return ShareOf(use.ActionCountdown + (fires ? bolt : 0), shot + bolt);
}

std::string Hud::TargetDistance() const {
    constexpr float kSkipped = 0.5f, kReach = 1000;  // metres
    if (!Controller()) return {};
    const Vec3 forward = Controller()->Forward();
    // The ray starts half a metre ahead of the camera, so nearer things are passed over, and the
    // distance is counted from that start.
    const auto hit = engine::Physics::Raycast({Controller()->CameraPosition() + forward * kSkipped, forward}, kReach);
    return hit ? Format("{0:N1} m", hit->Distance) : "<size=300%>∞";
}

// Turns the direction of the last attacker, relative to where the pawn faces, into a rotation in
// the plane of the screen.
Quat Hud::LastHitterDirection() const {
    constexpr float kQuarterTurn = 90;
    const MobData* mob = Pawn();
    if (!mob) return {};
    const Entity attacker = EntitiesWorld::GetActorFromId(mob->LastHitterRoomId);
    const auto* character = TryGetComponent<MobData>(attacker);
    // An attacker without MobData is placed by its TransformData; with neither, no direction can
    // be given.
    const auto* npc = TryGetComponent<TransformData>(attacker);
    if (!character && !npc) return {};
    const Vec3 toAttacker = (character ? character->Position : npc->Position) - mob->Position;
    const Quat turn = LookRotation(Normalized(toAttacker)) * Inverse(LookRotation(mob->Forward()));
    float yaw = EulerAngles(turn).y;
    // Brings the angle into -180 to 180 before the clamp: 350 becomes -10, a slight turn left,
    // where clamping it directly would give 90 to the right.
    if (yaw < -180) yaw += 360;
    if (yaw > 180) yaw -= 360;
    // A positive turn about the screen's depth axis runs counter-clockwise, so the sign is
    // flipped: an attacker 30 degrees to the right gives -30. One behind at 150 is held at the
    // edge, -90.
    return Euler(0, 0, -Clamp(yaw, -kQuarterTurn, kQuarterTurn));
}

float Hud::SignedWindAngle() const {
    const MobView* view = Controller() ? Controller()->PawnView() : nullptr;
    return view ? SignedAngle(view->Owner().Forward(), LocalGame().CurrentWind(), kUp) : 0;
}

Vec3 Hud::HudPositionOf(Vec3 worldPoint) const {
    if (!Controller()) return {};
    const Vec2 pixel(Controller()->MainCamera().WorldToScreenPoint(worldPoint));
    // The depth of the projected point is dropped, and a point that cannot be mapped into the
    // HUD's rectangle falls back to its origin.
    return {RectTransform::Of(Owner()).ScreenToLocal(pixel).value_or(Vec2()), 0};
}

}  // namespace hud
