/*
 * Answers every question from analytics with an empty value except the one about the user, so that
 * analytics can run in a test without a real game behind it.
 */
#pragma once

#include "engine/lifetime/handle.h"
#include "services/analytics/analytics.h"
#include "services/analytics/game_data_provider.h"

namespace services {

/// A game that has nothing to tell analytics but who is playing.
struct EmptyGame : IGameDataProvider, Trackable {
    report::Common::UserProgressSection GetUserProgress(int64_t) override { return {}; }
    // The one answer with content. It is asked of Analytics at each call, so it follows the
    // current install id; the other fields of the section keep their defaults.
    report::Common::UserSection GetUser(int64_t) override { return {.InstallId = Analytics::InstallId()}; }
    Slice::ResourcesSection GetUserResources() override { return {}; }
    Slice::LootboxesSection GetUserLootboxes(const std::string&) override { return {}; }
    Slice::StatisticsSection GetUserStatistics() override { return {}; }
    Slice::ProgressSection GetUserTotalProgress() override { return {}; }
    Slice::SettingsSection GetUserSettings() override { return {}; }
    Slice::ContractsSection GetUserContracts(const std::string&) override { return {}; }
    Slice::ArsenalSection GetUserArsenal(const std::string&) override { return {}; }
    Slice::AbilitiesSection GetUserAbilities(const std::string&) override { return {}; }
    Slice::AuthSection GetUserAuth() override { return {}; }
    std::string GetQualitySetting() override { return {}; }
    std::string GetUserCharacter() override { return {}; }
    std::string GetLanguage() override { return {}; }
    // From here on `{}` also stands for plain values: this game is offline, its user id and data
    // version are 0, it is no profile server, and its texts are empty.
    bool IsOnline() override { return {}; }
    int64_t GetUserId() override { return {}; }
    uint16_t GetGDVersion() override { return {}; }
    bool CollectFpsActive() override { return {}; }
    bool IsProfileServer() override { return {}; }
    std::string PlayerName() override { return {}; }
};

}  // namespace services
