/*
 * Declares the analytics view of the local player, one override for each section or value of the
 * report. Callers use it through `IGameDataProvider`; the getters share no state and may be called
 * in any order. The getters defined inline return fixed values, while the rest read the game when
 * called.
 */
#pragma once

#include "engine/lifetime/handle.h"
#include "net/layer.h"
#include "services/analytics/game_data_provider.h"

namespace net {

/// Describes the local player to analytics. Nothing is cached.
class GameDataProvider final : public IGameDataProvider, public Trackable {
public:
    report::Common::UserProgressSection GetUserProgress(int64_t userId) override;
    report::Common::UserSection GetUser(int64_t userId) override;
    Slice::ResourcesSection GetUserResources() override;
    Slice::LootboxesSection GetUserLootboxes(const std::string& progressSliceKey) override;
    Slice::StatisticsSection GetUserStatistics() override;
    Slice::ProgressSection GetUserTotalProgress() override;
    Slice::SettingsSection GetUserSettings() override;
    Slice::ContractsSection GetUserContracts(const std::string& progressSliceKey) override;
    Slice::ArsenalSection GetUserArsenal(const std::string& progressSliceKey) override;
    // The section is empty whatever the profile holds. The character "0" and the user id 0 below
    // are constants in the same way.
    Slice::AbilitiesSection GetUserAbilities(const std::string&) override { return {}; }
    Slice::AuthSection GetUserAuth() override;
    std::string GetQualitySetting() override;
    std::string GetUserCharacter() override { return "0"; }
    std::string GetLanguage() override;
    bool IsOnline() override;
    int64_t GetUserId() override { return 0; }
    uint16_t GetGDVersion() override;
    bool CollectFpsActive() override;
    bool IsProfileServer() override;
    std::string PlayerName() override;
};

}  // namespace net
