#include "lobby_ui/progression/player_progression.h"

#include "gamedata/design_data.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"

namespace lobby_ui {
namespace {

/// `byRank` picks the rifles of the rank ladder, else those of the level ladder.
void AddRifles(UnlockTable& table, bool byRank) {
    for (const ShootTypeInfo* rifle : Game::Info().Weapons().TypesOf<ShootTypeInfo>()) {
        if (rifle->BodyLevels().Length() == 0 || rifle->DontShowInArsenal || rifle->IsTempWeapon) continue;
        if (rifle->AccessByRank != byRank) continue;
        table[rifle->AccessLock()].push_back({EUnlockedItemType::Weapon, rifle->Type(), 1});
    }
}

void AddArmour(UnlockTable& table, bool byRank) {
    for (const EquipmentInfo* piece : Game::Info().Equipment().TypesOf<EquipmentInfo>()) {
        // The belt that loadouts name mirrors a belt of the list, whose levels it would show a second time.
        const bool isMirror = piece->Type().IsSubCategory(EWear::ArmorBelt) && piece->Type().Element() == 0;
        if (piece->Type().IsSubCategory(EWear::ArmorBots) || isMirror || piece->IsRanks() != byRank) continue;
        const auto& upgrades = piece->Upgrades();
        for (size_t upgrade = 0; upgrade < upgrades.size(); ++upgrade) {
            // The designers' locks are wider than a step; only the low byte counts.
            table[static_cast<uint8_t>(upgrades[upgrade].AccessLock)].push_back(
                {EUnlockedItemType::Equipment, piece->Type(), static_cast<int32_t>(upgrade + 1)});
        }
    }
}

/// For each map and mode, the match that opens first; of equal locks, the later one.
void AddArenaMatches(UnlockTable& table) {
    std::vector<std::pair<std::pair<EntityType, EGameMode>, const MatchInfo*>> firsts;
    for (const MatchInfo* match : Game::Info().Matches().MultiplayerGroup().GetMatches()) {
        const auto key = std::pair(match->MapId(), match->Mode());
        const auto found =
            std::find_if(firsts.begin(), firsts.end(), [&](const auto& entry) { return entry.first == key; });
        if (found == firsts.end()) {
            firsts.emplace_back(key, match);
        } else if (!(found->second->LevelLock() < match->LevelLock())) {
            found->second = match;
        }
    }
    // Maps in order of first appearance, then modes within each map. The maps' order is taken before the sort, which
    // moves the entries that a search during it would read.
    std::vector<EntityType> maps;
    for (const auto& [key, match] : firsts) {
        if (std::find(maps.begin(), maps.end(), key.first) == maps.end()) maps.push_back(key.first);
    }
    const auto mapOrder = [&](EntityType map) { return std::find(maps.begin(), maps.end(), map) - maps.begin(); };
    std::stable_sort(firsts.begin(), firsts.end(),
                     [&](const auto& a, const auto& b) { return mapOrder(a.first.first) < mapOrder(b.first.first); });
    for (const auto& [key, match] : firsts) {
        table[static_cast<uint8_t>(match->LevelLock())].push_back(
            {EUnlockedItemType::MultiplayerMatch, match->Type(), 0});
    }
}

}  // namespace

void PlayerProgressionWindow::Describe(TypeBuilder<PlayerProgressionWindow>& type) {
    type.Base<UIWindow>();
}

UnlockTable PlayerProgressionWindow::CollectUnlockedItemsPerLevels() {
    UnlockTable table;
    AddRifles(table, false);
    AddArmour(table, false);
    AddArenaMatches(table);
    table.erase(0);
    return table;
}

UnlockTable PlayerProgressionWindow::CollectUnlockedItemsPerRanks() {
    UnlockTable table;
    AddRifles(table, true);
    AddArmour(table, true);
    table.erase(0);
    return table;
}

void PlayerProgressionWindow::Show(bool fromHistory) {
    MetaGameView& lobby = MetaGameView::Current();
    lobby.ShowHeroLayer();
    lobby.SetCameraState(MetaGameView::ECameraState::ProgressWindow);
    UIWindow::Show(fromHistory);
}

void PlayerProgressionWindow::Hide(bool toHistory) {
    UIWindow::Hide(toHistory);
    MetaGameView::Current().HideHero();
}

}  // namespace lobby_ui
