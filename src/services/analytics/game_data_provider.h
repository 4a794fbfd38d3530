/*
 * Pure interface through which the reports pull the player's profile, progress and settings from
 * the game. The session holds the provider in use, which is null until one is set, so start-up
 * waits for it and the frame-rate code checks for it.
 */
#pragma once

#include "services/analytics/model/progress_packages.h"

namespace services {

/// What analytics asks of the game, which lies above it. Whatever implements it must also be Trackable.
class IGameDataProvider {
public:
    using Slice = report::UserProgressSlicePackage;

    virtual ~IGameDataProvider() = default;

    // The battle-attempt and frame-rate reports pass 0 as the id, so an implementation must accept
    // 0.
    virtual report::Common::UserProgressSection GetUserProgress(int64_t userId) = 0;
    virtual report::Common::UserSection GetUser(int64_t userId) = 0;
    virtual Slice::ResourcesSection GetUserResources() = 0;
    virtual Slice::LootboxesSection GetUserLootboxes(const std::string& progressSliceKey) = 0;
    virtual Slice::StatisticsSection GetUserStatistics() = 0;
    virtual Slice::ProgressSection GetUserTotalProgress() = 0;
    virtual Slice::SettingsSection GetUserSettings() = 0;
    virtual Slice::ContractsSection GetUserContracts(const std::string& progressSliceKey) = 0;
    virtual Slice::ArsenalSection GetUserArsenal(const std::string& progressSliceKey) = 0;
    virtual Slice::AbilitiesSection GetUserAbilities(const std::string& progressSliceKey) = 0;
    virtual Slice::AuthSection GetUserAuth() = 0;
    virtual std::string GetQualitySetting() = 0;
    virtual std::string GetUserCharacter() = 0;
    virtual std::string GetLanguage() = 0;
    virtual bool IsOnline() = 0;
    virtual int64_t GetUserId() = 0;
    virtual uint16_t GetGDVersion() = 0;
    // Asked again on nearly every frame while a frame-rate channel is in use, so the answer should
    // be cheap.
    virtual bool CollectFpsActive() = 0;
    virtual bool IsProfileServer() = 0;
    /// In Base64.
    virtual std::string PlayerName() = 0;
};

}  // namespace services
