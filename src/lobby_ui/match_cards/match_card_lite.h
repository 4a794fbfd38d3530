#pragma once

#include "lobby_ui/match_cards/match_card_base.h"

namespace lobby_ui {

/// The compact match card: no rewards, no download and no way to play.
class MatchSettingViewModelLite final : public MatchCardBase {
public:
    static void Describe(TypeBuilder<MatchSettingViewModelLite>& type);

    /// With `lockEnvironment` it shows the variant's appearance, and does not follow the day and night.
    /// `fakeOnlineWeight` is taken and not read: the card shows no made-up count of players online.
    void Setup(EntityType matchId, const BattleMatchSetting& variant, float fakeOnlineWeight, bool lockEnvironment);

    bool IsLock() const;
    Sprite LocationImage() const { return CataloguePicture(); }
    EMapAppearance MapAppearance() const override;
    LoadoutFigures Figures() const override { return LoadoutFigures::ForLevel(Match()); }
    bool IsArmorSuitable() const { return Figures().Armor.ColorState() != EShortfall::Far; }
    bool IsWeaponSuitable() const { return Figures().WeaponState() != EShortfall::Far; }

    void Update() override;

private:
    std::vector<EMatchCardCondition> ConditionsEnumerator() const override;
    /// Every condition shows the mode's icon.
    void ConditionsSetup(BindableDataStore& widget, EMatchCardCondition condition) const override;

    bool _lockEnvironment = false;
    EMapAppearance _lastMapAppearance = EMapAppearance::Day;
};

}  // namespace lobby_ui
