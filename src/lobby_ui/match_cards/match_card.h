#pragma once

#include <map>

#include "core/bundles/bundles_downloading_data.h"
#include "lobby_service/matches/match_data.h"
#include "lobby_ui/match_cards/battles_day.h"
#include "lobby_ui/match_cards/match_card_base.h"
#include "ui/binding/collection.h"

namespace lobby_ui {

/// An item of a list of match cards.
struct UIMatchData {
    bool operator==(const UIMatchData& other) const {
        return MatchInfo == other.MatchInfo && MatchSetting.SettingIndex() == other.MatchSetting.SettingIndex();
    }

    const gamedata::MatchInfo* MatchInfo = nullptr;
    BattleMatchSetting MatchSetting;
    bool IsOfflineCard = false;
};

/// One row for each of the match's goals: "Description", "Numbers", "IsDone", "Reward" (a packed item) and "Color",
/// and "IsMainGoal" where the row declares it.
Collection GoalRows(const MatchInfo& match);

/// The full match card: also the player's progress, why the match is locked, and its map's download.
class MatchSettingViewModel final : public MatchCardBase {
public:
    enum class EShootingLines : uint8_t { NearShootLine, FarShootLine, TwoShootingLines, CustomShootLine };
    enum class ButtonState : uint8_t { CanPlay, NeedLoad, CalculateLoadSize, NoInternetConnection, Locked, Absent };

    /// What every card shares for the run.
    struct ProcessWide {
        /// One download of each map in each appearance, which all its cards show.
        std::map<std::pair<EntityType, EMapAppearance>, BundlesDownloadingData> _mapsDownloadedData;
    };

    static void Describe(TypeBuilder<MatchSettingViewModel>& type);
    static ProcessWide& Shared();

    // The readiness check and its figures for the variant's match, as match_readiness.h reckons them.
    static Task<bool> IsReadyPlayByParameters(const MatchInfo& matchInfo, Handle<CommonUIManager> manager) {
        return lobby_ui::IsReadyPlayByParameters(matchInfo, manager);
    }
    static std::optional<WeaponItem> GetMaxAvailableWeapon() { return lobby_ui::GetMaxAvailableWeapon(); }
    static int RecommendedArmorValue(const BattleMatchSetting& matchSetting) {
        return FiguresOf(matchSetting).Armor.Recommended;
    }
    static int RecommendedDamageValue(const BattleMatchSetting& matchSetting) {
        return FiguresOf(matchSetting).Damage.Recommended;
    }
    static int RecommendedDamagePerSecondValue();
    static int RecommendedArmorValueColorState(const BattleMatchSetting& matchSetting) {
        return static_cast<int>(FiguresOf(matchSetting).Armor.ColorState());
    }
    static int RecommendedDamageValueColorState(const BattleMatchSetting& matchSetting) {
        return static_cast<int>(FiguresOf(matchSetting).Damage.ColorState());
    }
    static int RecommendedDamagePerSecondValueColorState();
    static int RecommendedZoomValueColorState(const BattleMatchSetting& matchSetting) {
        return static_cast<int>(FiguresOf(matchSetting).Zoom.ColorState());
    }
    static int RecommendedRangeValueColorState(const BattleMatchSetting& matchSetting) {
        return static_cast<int>(FiguresOf(matchSetting).Range.ColorState());
    }

    static LoadoutFigures FiguresOf(const BattleMatchSetting& matchSetting) {
        return LoadoutFigures::For(matchSetting.MatchId().RequiredInfo<MatchInfo>());
    }

    /// `fakeOnlineWeight` is taken and not read: the card shows no made-up count of players online.
    void Setup(EntityType matchId, const BattleMatchSetting& variant, [[maybe_unused]] float fakeOnlineWeight = 0) {
        ShowMatch(matchId, variant);
    }
    /// The reward widget of one of the match's goals: "Description", "Numbers", "IsDone" and "Reward" (a packed
    /// item).
    static void SetupSimpleReward(BindableDataStore& widget, const MatchInfo& match, uint8_t goal);
    /// In the variant for the player's level.
    void Setup(EntityType matchId);

    // The match
    std::string Title() const;
    std::string Description() const;
    int MatchIndex() const { return Match().Index(); }
    int MatchSerialNumber() const { return MatchIndex() + 1; }
    EMatchGroup MatchGroup() const { return MatchId().GetSubCategory<EMatchGroup>(); }
    int MapIndex() const;
    int DifficultyState() const;
    std::string Intencity() const { return ConditionText(EMatchCardCondition::Intencity); }
    EIntensity IntencityEnum() const { return MatchSettings().Intencity(); }
    Sprite IntencityIcon() const;
    std::string IntensityKey() const;
    EShootingLines ShootingLine() const;
    bool IsLastStand() const { return LastStandLives() > 0; }
    Sprite LocationImage() const;
    EMapAppearance MapAppearance() const override;
    LoadoutFigures Figures() const override { return LoadoutFigures::For(Match()); }
    EShortfall RecommendedAnyColorState() const { return Figures().AnyState(); }

    // The player's progress
    Collection Flags() const { return GoalRows(Match()); }
    int StarsReceived() const { return Progress().GetConditionsCount(); }
    bool IsStarNReceived(int n) const { return Progress().GetCounter(static_cast<uint8_t>(n)) != 0; }
    bool IsAllDone() const { return Progress().IsAllDone(Match()); }
    bool ShowConditionRewards() const;
    std::string NextResetTime() const { return ResetTimeText(Match().RefreshTimeLeft()); }

    // Getting in
    EMatchLockReason LockedBy() const;
    bool IsLocked() const { return LockedBy() != EMatchLockReason::None; }
    int LockedByValue() const { return LockByMatches().Required; }
    ETier LockedTier() const;
    /// On which a match that is locked by the day opens.
    std::string DayOfWeek() const;
    int EnterCost() const { return GroupOf(Match()).PvePvpEnterCost(); }
    bool EnterAble() const;
    ButtonState Button() const;

    // The map's download, which all cards of that map share. Sizes are megabytes.
    std::vector<std::string> MapAddressableNames() const;
    BundlesDownloadingData& MapBundlesDownloadingData() const;
    int ContentSize() const;
    float PercentComplete() const;
    int LoadedSize() const { return Truncate(PercentComplete() * static_cast<float>(ContentSize())); }
    bool IsLoading() const;

    void OnPlayButtonClick();
    Task<> OnLoadButtonClick();
    void OnCustomButtonClick() { _customClickAction(*this); }
    /// The card's custom button has one handler at most: this replaces any earlier one.
    void CustomClickAction(Callback<MatchSettingViewModel&> handler) { _customClickAction = std::move(handler); }
    void ClearCustomClickAction() { _customClickAction = {}; }

    void MakeBindReadyAndRebindAll() override;
    void Update() override;

    bool DisableLock = false;
    std::optional<EBattlesDay> LockByDayOfWeek;

private:
    std::vector<EMatchCardCondition> ConditionsEnumerator() const override;
    MatchData Progress() const;
    MatchLock LockByMatches() const;

    Callback<MatchSettingViewModel&> _customClickAction;
    Handle<Object> _conditionalRewardsContainer;
    ObjectTemplate _conditionalRewardsPrefab;
};

}  // namespace lobby_ui
