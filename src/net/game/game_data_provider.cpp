/*
 * Builds the analytics report sections about the local player from live game state. Each getter
 * reads the profile cache, the settings or the design data at the moment of the call and returns a
 * filled section by value, so no call depends on an earlier one. Sections that hold lists stamp
 * the caller's `progressSliceKey` on their entries and give each entry a key of its own. Small
 * helpers turn stored values into the report's form, such as HUD places into vectors and enum
 * values into names.
 */
#include "net/game/game_data_provider.h"

#include "core/settings/game_settings.h"
#include "engine/render/screen.h"
#include "engine/types/type_builder.h"
#include "framework/text/string_extensions.h"
#include "gamedata/design_data.h"
#include "net/game/game.h"
#include "net/manager/network_manager.h"
#include "profile/requests/analytic_helper.h"
#include "services/analytics/analytics.h"
#include "services/outside/apps_flyer_integration.h"

namespace net {
namespace {

using Slice = IGameDataProvider::Slice;

const StatsStore& OwnStats() {
    return Game::ProfileCache().Stats();
}

// A new random key on each call: the same box, contract or weapon gets a different key in the next
// report. Within one report the shared `progressSliceKey` ties the entries together.
std::string NewKey() {
    return Guid::NewGuid().ToString();
}

// The fields are filled by position, so the order here must follow the section's declaration.
// Swapping two lines would still compile and report one button's place as another's. The fourth
// component of each stored place is dropped.
Slice::HudElements HudElementsOf(const HUDPositions& layout) {
    const auto at = [](Vec4 place) { return report::Common::Vector3{place.x, place.y, place.z}; };
    return {at(layout.FireButton),   at(layout.AimButton),      at(layout.ReloadButton), at(layout.ExplosiveAmmoButton),
            at(layout.MedkitButton), at(layout.NanobotsButton), at(layout.CoverButton),  at(layout.MoveLeft),
            at(layout.MoveRight),    at(layout.ActivePerk1),    at(layout.ActivePerk2),  at(layout.ActivePerk3),
            at(layout.Wind)};
}

}  // namespace

// The user id is ignored here and in `GetUser`: both describe the player whose profile is in the
// cache.
report::Common::UserProgressSection GameDataProvider::GetUserProgress(int64_t) {
    return {.UserLevel = OwnStats().Level(), .UserRank = OwnStats().Rank()};
}

report::Common::UserSection GameDataProvider::GetUser(int64_t) {
    return {.AdvertisingId = Analytics::AdvertisingId(),
            .IDFV = "",
            .InstallId = Analytics::InstallId(),
            .PlayerName = PlayerName(),
            .AppsflyerId = AppsFlyerIntegration::GetDeviceId()};
}

Slice::ResourcesSection GameDataProvider::GetUserResources() {
    return profile::AnalyticHelper::GetResourcesSection(Game::ProfileCache().Resources());
}

Slice::LootboxesSection GameDataProvider::GetUserLootboxes(const std::string& progressSliceKey) {
    const LootStore& loot = Game::ProfileCache().Loot();
    Slice::LootboxesSection section;
    for (uint8_t slot = 0; slot < loot.AvailableTimerSlots(); ++slot) {
        const BoxStore box = loot.GetTimerBox(slot);
        // Empty slots are left out, but the others keep their own number: with boxes in slots 0
        // and 2 the section has two entries, with `SlotId` 0 and 2.
        if (box.IsNone()) continue;
        const bool isTimer = box.IsTimer();
        // Stays zero for a box without a timer, so the time left and the price below come out as
        // zero for it too.
        const TimeSpan left = isTimer ? box.LeftTime() : TimeSpan();
        // The price of opening now, rounded up so that a part of a coin costs a whole one: at 10
        // per hour with 2.25 hours left, 22.5 becomes 23.
        const uint32_t openNow =
            static_cast<uint32_t>(std::ceil(Game::Info().Loot().HardMoneyPerHour * left.TotalHours()));
        // A box without a timer is "readybuy" whatever the clock says, and its cost is read from
        // `TargetTimeDelta()`. A timer box goes by its target time in UTC: one that was due a
        // minute ago is "readyopen", one due in an hour is "inprogress".
        section.Lootboxes.push_back({.ProgressSliceKey = progressSliceKey,
                                     .LootboxKey = NewKey(),
                                     .SlotId = slot,
                                     .Type = isTimer ? "timer" : "wexel",
                                     .EntityId = box.Type.RawUid(),
                                     .EntityName = box.Type.ToString(),
                                     .State = !isTimer                                ? "readybuy"
                                              : box.TargetTime() < DateTime::UtcNow() ? "readyopen"
                                                                                      : "inprogress",
                                     .TimeLeft = static_cast<int32_t>(left.TotalSeconds()),
                                     .Currency = "MoneyHard",
                                     .Cost = isTimer ? openNow : box.TargetTimeDelta()});
    }
    section.LootBoxesSlots = loot.TotalBoxesCount();
    // Counts the entries added above, so it has to be set after the loop.
    section.LootBoxexSlotsBusy = static_cast<int32_t>(section.Lootboxes.size());
    return section;
}

Slice::StatisticsSection GameDataProvider::GetUserStatistics() {
    const StatsStore& stats = OwnStats();
    // Deaths count as at least one, which avoids a division by zero: 7 kills without a death give
    // 7. Both sides are floats, so 7 kills and 2 deaths give 3.5 and not 3.
    return {.KillDeath = static_cast<float>(stats.Kills) / static_cast<float>(std::max(stats.Deaths, 1u)),
            .WinStreak = stats.MaxVictorySeries,
            .Wins = stats.Wins,
            .Headshots = stats.HeadShots,
            .Kills = stats.MaxFragCount,
            .BestStreak = stats.MaxKillSeries,
            .Accuracy = stats.AverageAccuracy(),
            .HighScore = stats.MaxScoreInBattle};
}

Slice::ProgressSection GameDataProvider::GetUserTotalProgress() {
    const StatsStore& stats = OwnStats();
    const RanksInfo& ranks = Game::Info().Ranks();
    // The experience goal is that of the following level: at level 7 it is looked up for level 8.
    // Glory is widened to a signed 64-bit number before the rank's points are taken off, so that
    // the difference can fall below zero.
    return {.Experience = {stats.XpOnCurrentLevel(), Game::Info().Levels().GetExperience(stats.Level() + 1)},
            .RankPoints = {int64_t{stats.InternalGlory} - ranks.GetRankPoints(stats.Rank()),
                           ranks.GetRankPoints(stats.Rank() + 1)},
            .UserLevel = stats.Level(),
            .UserRank = stats.Rank()};
}

Slice::SettingsSection GameDataProvider::GetUserSettings() {
    const GameSettings& settings = *Game::Settings();
    // Enum settings go out by name, so renaming an enumerator changes the reported value. The
    // named fields here must stay in the order in which the section declares them, or the code
    // will not compile.
    return {.GraphicQuality = GetQualitySetting(),
            .SoundLevel = settings.SfxVolume,
            .MusicLevel = settings.MusicVolume,
            .FistPersonSensivity = settings.FistPersonSensivity,
            .ThirdPersonSensivity = settings.ThirdPersonSensivity,
            .ZoomType = EnumName(settings.ZoomControls.Get()),
            .ScopeType = settings.CrossOverlay,
            // Until a layout is stored the HUD shows the first preset, but the report gives the built-in places.
            .HudElements = HudElementsOf(settings.HudPositions.Get().empty() ? HUDPositions() : settings.HudLayout()),
            .ScreenResolution = {Screen::Width(), Screen::Height()},
            .StickersOn = settings.StickyMarks,
            .FpsOn = settings.ShowFps,
            .ShowLatency = settings.ShowLatency};
}

Slice::ContractsSection GameDataProvider::GetUserContracts(const std::string& progressSliceKey) {
    const QuestsStore& quests = Game::ProfileCache().Quests();
    Slice::ContractsSection section;
    // Both reset times take the same value. A reset that is already overdue is reported as 0, not
    // as a negative time: -30 becomes 0.
    section.ContractRegularResetTime = section.ContractMissionResetTime = std::max(quests.TimeLeftToResetQuests(), 0);
    for (const EQuestGroup group : QuestsStore::kGroups) {
        for (int index = 0; index < QuestsStore::ContractsPackData::kSlots; ++index) {
            const QuestData& quest = quests[group].Items[index];
            // A contract that rests after its claim keeps no condition, and is reported as completed rather than
            // left out, which would never report a completed contract at all.
            if (quest.IsActive() && quest.Condition() == BattleScoreTypeId()) continue;
            // A quest that is not active has no complexity of its own to give, so the one that
            // belongs to its slot is used.
            const EQuestComplexity complexity =
                quest.IsActive() ? quest.Complexity() : QuestsStore::ContractsPackData::SlotComplexity(index);
            section.Contracts.push_back({.ProgressSliceKey = progressSliceKey,
                                         .ContractKey = NewKey(),
                                         .ConditionKey = NewKey(),
                                         .Category = "Regular",
                                         .ConditionName = quest.Condition().ToString(),
                                         .ConditionCompleteCount = quest.Score(),
                                         .ConditionTotalCount = quest.TargetScore(),
                                         .Complexity = EnumName(complexity),
                                         .Status = quest.IsOnCooldown() ? "Completed" : "InProgress"});
        }
    }
    return section;
}

Slice::ArsenalSection GameDataProvider::GetUserArsenal(const std::string& progressSliceKey) {
    constexpr int kStepsPerBodyLevel = 3;
    const PlayerProfile& profile = Game::ProfileCache();
    Slice::ArsenalSection section;
    for (const auto& [index, weapon] : profile.Arsenal().GetAllWeaponsIndex(true, true)) {
        const WeaponData data = weapon.Data();
        const int body = data.GetModuleLevel(EWeaponModule::Body);
        // Puts a module's level on one scale across body levels: with the body at 2 and the scope
        // at 1, the scope is reported as 3 * 2 + 1 = 7. The body's own level is reported unscaled
        // in `Level`.
        const auto step = [&](EWeaponModule module) { return kStepsPerBodyLevel * body + data.GetModuleLevel(module); };
        // The equipped weapon is found by its index in the arsenal, not by its type, so a second
        // weapon of the same type is not marked. A weapon without design data is still listed,
        // under the name "None".
        section.Weapons.push_back(
            {.ProgressSliceKey = progressSliceKey,
             .WeaponKey = NewKey(),
             .Equipped = index == profile.Characters().EquippedWeaponIndex,
             .Subcategory = Analytics::Ingame::GetSubcategory(weapon.Type()),
             .EntityId = weapon.Type().RawUid(),
             .EntityName = weapon.Info() ? weapon.Info()->TypeInfo::Name() : "None",
             .Level = body,
             .Attachments = {step(EWeaponModule::Scope), step(EWeaponModule::Trigger), step(EWeaponModule::Barrel),
                             step(EWeaponModule::Magazine), step(EWeaponModule::Stock)}});
    }
    return section;
}

Slice::AuthSection GameDataProvider::GetUserAuth() {
    const InfoStore& info = Game::ProfileCache().Info();
    std::string logins;
    // Adds a login's name only if the profile has an id for it, with a comma before each name but
    // the first. Apple and VK ids alone give "apple,vk"; with no id at all the section says
    // "guest".
    const auto note = [&](const std::string& id, const char* name) {
        if (!id.empty()) logins.append(logins.empty() ? "" : ",").append(name);
    };
    note(info.AppleId(), "apple");
    note(info.FacebookId(), "facebook");
    note(info.GameCenterId(), "gamecenter");
    note(info.PlayServiceId(), "playservice");
    note(info.VkontakteId(), "vk");
    // Filled by position, in the order of the section's fields, which differs from the order of
    // the names above.
    return {info.FacebookId(),   info.VkontakteId(),   info.AppleId(),
            info.GameCenterId(), info.PlayServiceId(), logins.empty() ? "guest" : logins};
}

std::string GameDataProvider::GetQualitySetting() {
    return EnumName(Game::Settings()->RenderQuality.Get());
}

std::string GameDataProvider::GetLanguage() {
    return EnumName(Game::Settings()->Locale.Get());
}

bool GameDataProvider::IsOnline() {
    // `Find()` has to come first: `Network()` returns a reference and cannot express that there is
    // no manager. Without one the player counts as offline.
    return NetworkManager::Find() && Game::Network().IsOnline();
}

uint16_t GameDataProvider::GetGDVersion() {
    return Game::InfoVersion();
}

bool GameDataProvider::CollectFpsActive() {
    return Game::Settings()->CollectFps;
}

bool GameDataProvider::IsProfileServer() {
    return OwnStats().ServerProfile();
}

std::string GameDataProvider::PlayerName() {
    // Base64 carries a nickname in any script as plain ASCII. `GetUser` reports this encoded form
    // as well, so whoever reads the name has to decode it.
    return StringExtensions::ToBase64(Game::ProfileCache().NickName());
}

}  // namespace net
