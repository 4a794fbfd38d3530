/*
 * Weighs the player's armour and rifle against what a match recommends, and asks before letting a
 * poorly equipped player in. Each figure pairs a value with a recommendation, and ColorState()
 * grades the gap between them. ForLevel advises by what the player's level unlocks, and For builds
 * on it with the match's own advice. IsReadyPlayByParameters uses the latter and offers an upgrade
 * when armour or weapon falls far short.
 */
#include "lobby_ui/match_cards/match_readiness.h"

#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "lobby_ui/weapons/weapon_windows.h"

namespace lobby_ui {
namespace {

int BestUnlockedArmor(std::initializer_list<EWear> pieces) {
    // Level and rank alone decide which upgrade counts for each piece; whether the player owns it
    // is not asked.
    const LevelAndRank player{PlayerLevel(), Game::ProfileCache().Stats().Rank()};
    int armor = 0;
    for (EWear piece : pieces) {
        // Each piece of our design data is element 0 of its kind; there is no element 1 to read.
        armor +=
            EntityType::GetArmorType(piece, 0).RequiredInfo<EquipmentInfo>().GetMaxUnlockedUpgradeInfo(player).Armor;
    }
    return armor;
}

/// True when the player chooses to play anyway.
Task<bool> ProposeUpgrade(ChoosePopupView& popup, Sprite icon, Callback<ChoosePopupView&> upgrade) {
    // Shared with the popup's callback, which may outlive this coroutine. It stays false unless
    // the left choice is clicked, so choosing the upgrade or just closing the popup both mean not
    // playing.
    const auto playAnyway = std::make_shared<bool>(false);
    popup.Open({.MessageIcon = icon,
                .OnLeftChoiceClick = [playAnyway](ChoosePopupView&) { *playAnyway = true; },
                .OnRightChoiceClick = std::move(upgrade)});
    co_await WaitClosed(popup);
    co_return *playAnyway;
}

}  // namespace

EShortfall LoadoutFigure::ColorState() const {
    // Without a recommendation nothing can fall short, and the division below needs a divisor
    // other than zero.
    if (Recommended == 0) return EShortfall::Enough;
    // The shortfall in percent: 150 against 200 gives 25, while 220 against 200 gives -10.
    const int percent = RoundToInt((1 - static_cast<float>(Value) / static_cast<float>(Recommended)) * 100);
    const BattleInfo& limits = Game::Info().BattleInfo();
    if (percent >= limits.RedThresholdPercent) return EShortfall::Far;
    return percent >= limits.YellowThresholdPercent ? EShortfall::Somewhat : EShortfall::Enough;
}

LoadoutFigures LoadoutFigures::ForLevel(const MatchInfo& match) {
    // A match that hands everybody one rifle is fought with it, and the equipped rifle's figures would mislead.
    const WeaponItem rifle = RifleFor(match);
    const std::optional<WeaponItem> best = GetMaxAvailableWeapon();
    // The recommendations then become 0, which ColorState() grades as enough, so a missing weapon
    // does not hold the player back.
    if (!best) Debug::LogError("max available weapon not found");
    return {.Armor = {PlayerArmor(), BestUnlockedArmor({EWear::ArmorChest, EWear::ArmorGlove})},
            .Damage = {rifle.Damage(), best ? best->Damage() : 0},
            .DamagePerSecond = {rifle.DamagePerSecond(), best ? DamagePerSecondAsSold(*best) : 0},
            .Zoom = {rifle.Zoom(), match.RecommendedZoomValue()},
            .Range = {rifle.Range(), match.RecommendedRangeValue()}};
}

LoadoutFigures LoadoutFigures::For(const MatchInfo& match) {
    using enum EWear;
    LoadoutFigures figures = ForLevel(match);
    figures.Armor.Value += Game::ProfileCache().Stats().Health();
    // A recommendation of 0 means that the match has none. Armour then falls back to four unlocked
    // pieces, where ForLevel counts two.
    figures.Armor.Recommended = match.RecommendedArmorValue() != 0
                                    ? match.RecommendedArmorValue()
                                    : BestUnlockedArmor({ArmorChest, ArmorGlove, ArmorPants, ArmorHead});
    if (match.RecommendedDamageValue() != 0) figures.Damage.Recommended = match.RecommendedDamageValue();
    return figures;
}

int DamagePerSecondAsSold(WeaponItem weapon) {
    const UpgradeLevelInfo& sold = weapon.Info()->BodyLevels()[1];
    // The times are in milliseconds: 60 damage over 1000 + 500 gives 40 a second.
    return RoundToInt(static_cast<float>(sold.Damage) / (static_cast<float>(sold.UseTime + sold.BoltTime) / 1000));
}

std::optional<WeaponItem> GetMaxAvailableWeapon(bool byDamage) {
    const auto merit = [byDamage](WeaponItem weapon) {
        // Pairs compare by access level first, so a level 5 weapon beats a stronger one of level
        // 4. Damage only breaks ties, and only with `byDamage`.
        return std::pair(weapon.Info()->AccessLock(), byDamage ? weapon.Damage() : 0);
    };
    std::optional<WeaponItem> best;
    for (WeaponItem weapon : Game::ProfileCache().Arsenal().GetAllWeapons(false)) {
        if (!weapon.Exists() || weapon.IsTempWeapon() || weapon.Info()->AccessByRank) continue;
        // With >= the later of two equal weapons wins.
        if (weapon.Info()->AccessLock() <= PlayerLevel() && (!best || merit(weapon) >= merit(*best))) best = weapon;
    }
    return best;
}

Task<bool> IsReadyPlayByParameters(const MatchInfo& matchInfo, Handle<CommonUIManager> manager) {
    // Reckoned once, so playing on after the armour popup still leads to the weapon check.
    // `matchInfo` is read again after that wait and must outlive it.
    const LoadoutFigures figures = LoadoutFigures::For(matchInfo);
    if (figures.Armor.ColorState() == EShortfall::Far) {
        const auto toArmor = [manager](ChoosePopupView&) { manager->ArmorWindow().Open(); };
        if (!co_await ProposeUpgrade(manager->UpgradeArmorPopup(), {}, toArmor)) co_return false;
    }
    // No upgrade of the player's own rifle helps in a match that hands out another.
    if (figures.WeaponState() != EShortfall::Far || HandsOutARifle(matchInfo)) co_return true;

    using enum EWeaponModule;
    const WeaponItem rifle = EquippedWeapon();
    // With all three modules maxed this rifle has nothing left to upgrade there, so the arsenal is
    // offered instead of the rifle's own window.
    if (rifle.IsModuleMaxed(Barrel) && rifle.IsModuleMaxed(Scope) && rifle.IsModuleMaxed(Trigger)) {
        const Sprite icon = UIInfo::Current().GetWeaponIcon(rifle.Type(), TypeWeaponIcon::Renderer);
        const auto toArsenal = [manager](ChoosePopupView&) { manager->ArsenalWindow().Open(0); };
        co_return co_await ProposeUpgrade(manager->UpgradeWeaponPopup(), icon, toArsenal);
    }
    const bool isCoreGame = !dynamic_cast<MetaGameView*>(manager.Get());
    const auto toRifle = [=](ChoosePopupView&) {
        manager->ArsenalWeaponWindow().Open(ArsenalWeaponWindow::Data{rifle, isCoreGame});
    };
    co_return co_await ProposeUpgrade(manager->UpgradeModulesPopup(), {}, toRifle);
}

}  // namespace lobby_ui
