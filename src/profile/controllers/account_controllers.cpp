/*
 * Handles a player's account requests: profile sync, timer checks, name and icon changes, and
 * tutorial, play time and launch records. Most handlers change a store in memory and then pass the
 * stores they touched to Commit, so a new change must also name its store there. CheckTimers syncs
 * and saves by itself, and MergeInfos leaves committing to its caller.
 */
#include "profile/controllers/account_controllers.h"

#include "gamedata/economy/shop_loot_box_info.h"
#include "gamedata/runtime/game_core.h"
#include "gamedata/settings/local_notification_info.h"

namespace profile {

ApiResponse SyncController::SyncProfile() {
    // Cleared first, so that the sync runs with the flag already down.
    Stats().SetNeedFullFlush(false);
    Context.SyncAllProfileToClient();
    return {};
}

ApiResponse SyncController::CheckTimers() {
    const auto publish = [&](EStore store) {
        Context.Sync(store);
        Context.Save(store);
    };
    // A store is sent and saved only when its reset reports a change, so an idle check writes
    // nothing.
    if (Profile().MatchesMut().ResetReadyMatches()) publish(EStore::Matches);
    if (Quests().ResetReadyQuests()) publish(EStore::Quests);
    return {};
}

ApiResponse InfoController::ChangeName(std::string name) {
    const Price price = Info().CalculateRenameNicknamePrice();
    // A zero price skips the spending. A failed spend returns before the name or the rename count
    // changes.
    if (price.Amount != 0 && !Resources().TrySpend(price)) return EMessageStatus::NotEnoughResources;
    RenameNicknameLogic(std::move(name));
    return {};
}

void InfoController::RenameNicknameLogic(std::string name) {
    Info().Name = std::move(name);
    ++Info().RenameNicknameCount;
    // Resources are included because ChangeName may just have spent the price.
    Commit({EStore::Info, EStore::Resources});
}

ApiResponse InfoController::ChangeProfileIcon(uint16_t profileIconIndex) {
    Info().ProfileIconIndex = profileIconIndex;
    Commit({EStore::Info});
    return {};
}

void InfoController::MergeInfos(InfoStore& main, const InfoStore& other, bool useOther) {
    // The higher version and the later slice time win whatever `useOther` says; it only steers the
    // account merge.
    main.Version = std::max(main.Version, other.Version);
    main.LastSliceTime.UnixSeconds = std::max(main.LastSliceTime.UnixSeconds, other.LastSliceTime.UnixSeconds);
    main.MergeAccounts(other, useOther);
}

ApiResponse StatsController::SkipTutorial() {
    // Raises a count of 0 to 1 and leaves a higher one alone: 5 stays 5.
    Stats().Looses = std::max(Stats().Looses, 1u);
    Commit({EStore::Stats});
    return {};
}

ApiResponse StatsController::ApplyTimeInGame(uint32_t time) {
    // Replaces the stored time and does not add to it: 100 and then 130 leaves 130.
    Stats().TimeInGame = time;
    Commit({EStore::Stats});
    return {};
}

ApiResponse StatsController::ApplyFreeSkinSelected() {
    Stats().SetFreeSkinSelected(true);
    Commit({EStore::Stats});
    return {};
}

ApiResponse StatsController::ApplyLaunchInGame() {
    ++Stats().LaunchGame;
    Loot().TryAddSpecialOffer(Profile(), ESpecialOfferTriggerType::OnLaunchGame);

    const LocalNotificationInfo& rules = GameCore::Info().LocalNotificationInfo();
    // Read before it is overwritten below; otherwise the gap would be zero days.
    const DateTime lastLaunch = Stats().LastLaunchTimeInGame();
    const DateTime now = DateTime::UtcNow();
    // The limit is inclusive: with a limit of 7, a gap of exactly 7 days earns the gift.
    if ((now - lastLaunch).TotalDays() >= rules.DaysToReturnReward) {
        const LootItem gift = rules.ReturnRewardLootboxPerTier2.at(static_cast<size_t>(Stats().Tier()));
        Announce(EGainLootMessageType::ReturnToGameReward, Loot().AddLoot(Profile(), gift));
    }
    Stats().SetLastLaunchTimeInGame(now);
    Commit({EStore::Resources, EStore::Stats, EStore::Loot, EStore::Quests},
           {EStore::Stats, EStore::Loot, EStore::Resources, EStore::Quests});
    return {};
}

}  // namespace profile
