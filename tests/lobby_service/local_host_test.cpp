/*
 * Runs the game against the lobby host inside its own process, from the api call to the save file
 * and back. A request works on the host's copy of the profile; what changes is written to disk and
 * synced to the cache that the screens read, so the tests compare these three. Arrange puts a
 * profile into the wanted state before a request, and Restart shows what survives from the file
 * alone. Requests are tasks that need frames to finish, so a test awaits them or steps until they
 * are done. Errors are captured as well, and tests that provoke them take them out by text.
 */
#include "engine/frame/time.h"
#include "engine/platform/deployment.h"
#include "engine/platform/folders.h"
#include "engine/random.h"
#include "engine/text/format.h"
#include "framework/serialization/json_serializer.h"
#include "gamedata/design_data.h"
#include "gamedata/storage/battle_storage_ram.h"
#include "lobby_service/messages/client_message_resender.h"
#include "profile/storage/profile_storage_disk.h"
#include "services/analytics/analytics.h"
#include "support/profile/lobby_test.h"
#include "support/services/empty_game.h"

namespace lobby_service {
namespace {

using Status = EMessageStatus;

constexpr EntityType kTeamBattle{0xC001};
constexpr EntityType kSecondRifle{0x1102};
constexpr EntityType kFieldCrate{0xB101};

/// All that the file stores. A box is synced with its time left, so how long it has been ready does not count.
std::string Stored(PlayerProfile profile) {
    // The profile is passed by value, so setting the target times changes this copy only. Two
    // profiles whose box became ready at different moments then give the same text, while a box
    // still counting down keeps its own time.
    for (BoxStore& box : profile.LootMut().TimerBoxes) {
        if (!box.IsNone() && box.LeftTime() == TimeSpan()) box.SetTargetTime(GameCore::UtcRefPoint);
    }
    return QuarnSerializableJsonExtensions::ToJson(profile, true);
}

BattleResults Victory(EntityType match, uint16_t xp = 0) {
    BattleResults results;
    results.MatchId = match.RawUid();
    results.WinState = EWinState::Win;
    results.BattleScore = 5000;
    results.Reward.Xp = xp;
    return results;
}

void MakeRich(PlayerProfile& profile) {
    profile.ResourcesMut().SoftMoneyMut(500'000);
    profile.ResourcesMut().HardMoneyMut(50'000);
    profile.ResourcesMut().QualityPointsMut(50'000);
}

TEST_F(LobbyTest, ACareerIsTheSameAfterARestart) {
    const uint32_t coins = Profile().Resources().SoftMoney();
    // The 60,000 experience points lift a fresh player past level 1, so this one battle brings
    // both its own coins and a level-up reward. They are near the top of what the 16-bit field can
    // hold, 65,535.
    const BattleRewards rewards = FinishBattle(Victory(kTeamBattle, 60'000));
    EXPECT_GT(Profile().Stats().Level(), 1);
    EXPECT_FALSE(rewards.LevelUpReward.IsEmpty());
    EXPECT_GT(rewards.Soft, 0u);
    // A lower bound, not an equality, as the level-up reward may bring coins of its own.
    EXPECT_GE(Profile().Resources().SoftMoney(), coins + rewards.Soft);

    // From here on requests spend money, so the purse is filled first; a refusal would then point
    // at the request and not at the price.
    Arrange(MakeRich);
    EXPECT_EQ(StatusOf(Api().BuyWeapon(kSecondRifle, false)), Status::Ok);
    EXPECT_EQ(StatusOf(Api().UpgradeWeaponModule(kSecondRifle, static_cast<uint8_t>(EWeaponModule::Body), false)),
              Status::Ok);
    EXPECT_EQ(Profile().Arsenal().Weapon(kSecondRifle.Element()).GetModuleLevel(EWeaponModule::Body), 2);
    EXPECT_EQ(StatusOf(Api().BuyBox(Game::Info().Loot().AllShopBundles().at(0)->Type(), 1)), Status::Ok);
    EXPECT_FALSE(Game::ProfileDistributor().GainedLoots().empty());
    EXPECT_EQ(StatusOf(Api().AddBox(kFieldCrate)), Status::Ok);
    // The added box lands in slot 0 of an empty set of timers. It has to be accelerated before it
    // is opened, since otherwise its time would still be running.
    EXPECT_EQ(StatusOf(Api().AccelerateBox(0, true)), Status::Ok);
    EXPECT_EQ(StatusOf(Api().OpenBox(ELootBoxType::Timer, 0)), Status::Ok);
    EXPECT_EQ(Game::ProfileDistributor().GainedLoots().back().Msg, EGainLootMessageType::OpenBox);
    EXPECT_EQ(StatusOf(Api().GetDailyReward()), Status::Ok);

    BattleResults contract = Victory(kTeamBattle);
    // The condition is read from the profile, so the battle scores for whichever contract the
    // player was given. Three battles at 30,000 report 90,000 points in all, and only then is the
    // contract claimed.
    contract.QuestsScoreTypes[0] = Profile().Quests().ContractsEasyCuba.Items[0].Condition();
    contract.QuestsScores[0] = 30'000;
    for (int battle = 0; battle < 3; ++battle) FinishBattle(contract);
    EXPECT_EQ(StatusOf(Api().ContractsClaim(EQuestGroup::Cuba, 0)), Status::Ok);

    // The text is taken before the restart and compared with the profile that was loaded again, so
    // whatever the file leaves out or changes shows up as a difference.
    const std::string career = Stored(Profile());
    Restart();
    EXPECT_EQ(Stored(Profile()), career);
}

TEST_F(LobbyTest, RandomRequestsKeepHostCacheAndFileEqual) {
    // Called at the start of each round, this puts the clock back to the same instant, so timers
    // do not run down from one round to the next.
    const auto holdClock = [] { Time::UseSteppedClock(kStartUtc); };
    Arrange(MakeRich);
    // The fixed seed repeats the same sequence of requests, so a round named in a failure can be
    // reached again.
    RandomStream random(7);
    // The upper bound of Range is excluded. About seven times in eight this gives 0 to 7, which
    // often names something real; otherwise it is any byte, which tries indexes and enum values
    // far out of range.
    const auto small = [&] {
        return static_cast<uint8_t>(random.Range(0, 8) ? random.Range(0, 8) : random.Range(0, 256));
    };
    const auto flag = [&] { return random.Range(0, 2) == 1; };
    // Usually this draws again, up to 200 times, until the type exists in the design data. About
    // one time in eight the count starts at 0, and the first draw is returned whether it exists or
    // not, so that unknown types are asked for too.
    const auto id = [&](int category) {
        for (int draw = random.Range(0, 8) ? 200 : 0;; --draw) {
            const EntityType type(category, random.Range(0, 16), small());
            if (draw == 0 || type.Exists()) return type;
        }
    };
    // Each entry draws its arguments when it is called, not when the table is built, so a request
    // picked twice is sent with new ones.
    const std::function<Task<ApiResponse>()> requests[] = {
        [&] { return Api().BuyWeapon(id(1), flag()); },
        [&] { return Api().UpgradeWeaponModule(id(1), small(), flag()); },
        [&] { return Api().ProlongTempWeapon(id(1), small(), flag()); },
        [&] { return Api().EquipWeapon(small()); },
        [&] { return Api().BuyWear(id(3)); },
        [&] { return Api().BuyConsumable(id(5)); },
        [&] { return Api().BuySkin(id(13), flag()); },
        [&] { return Api().EquipSkin(id(13)); },
        [&] { return Api().AddBox(id(11)); },
        [&] { return Api().BuyBox(id(11), small()); },
        [&] { return Api().OpenBox(ELootBoxType{small()}, small()); },
        [&] { return Api().AccelerateBox(small(), flag()); },
        [&] { return Api().BuySlot(); },
        [&] { return Api().GetDailyReward(); },
        [&] { return Api().ContractsClaim(EQuestGroup{small()}, small()); },
        [&] { return Api().ContractsReset(EQuestGroup{small()}, flag()); },
        [&] { return Api().TasksClaim(EDailyGoal{small()}); },
        [&] { return Api().ClaimReward(id(12), small()); },
        [&] { return Api().ClaimLineReward(id(12), small()); },
        [&] { return Api().TryBuyMatchEnter(id(12)); },
        [&] { return Api().RestoreEnergy(); },
    };
    for (int round = 0; round < 2000; ++round) {
        holdClock();
        // This has to be a copy, because the request changes the profile it is read from; the
        // later one can be a reference.
        const ResourcesStore before = Profile().Resources();
        const int kind = random.Range(0, static_cast<int>(std::size(requests)));
        SCOPED_TRACE(Format("round {0}, request {1}", round, kind));
        const Status status = StatusOf(requests[kind]());
        const ResourcesStore& after = Profile().Resources();
        // A refusal must be free of charge: whatever went wrong, neither coins nor any other
        // resource may have moved.
        if (status != Status::Ok) ASSERT_EQ(after, before);
        ASSERT_LT(after.SoftMoney(), ResourcesStore::SoftMoneyCap);
        ASSERT_LT(after.HardMoney(), ResourcesStore::HardMoneyCap);
        // The three copies are compared every twentieth round. A difference found in round 40
        // therefore came up somewhere in rounds 21 to 40.
        if (round % 20 == 0) {
            ASSERT_EQ(Stored(Game::LocalHostProfile()), Stored(Profile()));
            ASSERT_EQ(Stored(ProfileOnDisk()), Stored(Profile()));
        }
    }
    // Many of the requests are nonsense on purpose, so what they logged is taken here and the
    // count is ignored.
    Errors.Take("");
}

TEST_F(LobbyTest, EachSyncIsOnDiskBeforeTheScreensHearOfIt) {
    Arrange([](PlayerProfile& profile) { MakeRich(profile), profile.StatsMut().SetXp(100'000); });
    int syncs = 0;
    // Connected after Arrange, so the syncs counted are those of the purchase. The comparison runs
    // inside the signal: a file written only after the screens were told would fail here, though
    // it would look right at the end of the test.
    Game::ProfileDistributor().OnSyncProfile.Connect([&](auto) {
        ++syncs;
        EXPECT_EQ(Stored(ProfileOnDisk()), Stored(Profile()));
    });
    bool saved = false;
    Task<ApiResponse> request = Api().BuyWeapon(kSecondRifle, false);
    // The signal belongs to the last request made. Connecting must come after the call that makes
    // the request and before the request is driven to its end, or the status would be missed.
    Game::LastProfileMessageResult().Connect(
        [&](Status) { saved = ProfileOnDisk().Arsenal().WeaponExists(kSecondRifle.Element()); });
    StatusOf(std::move(request));
    EXPECT_TRUE(saved);
    EXPECT_GE(syncs, 2) << "the coins and the arsenal";
}

TEST_F(LobbyTest, ADamagedFileIsSetAside) {
    Files::WriteText(ProfileStorageDisk<>::GetUserFilePath(), "not a profile");
    Restart();
    EXPECT_GT(Errors.Take(""), 0);
    EXPECT_EQ(ProfileOnDisk().Stats().Level(), 1);
    int kept = 0;
    // The old file is looked for by its content, so its new name does not matter. Exactly one file
    // may hold the text: none would mean the damaged save was lost, two that it was also left in
    // place.
    for (const std::string& name : Files::List(Folders::Save()))
        kept += Files::TryReadText(Files::Combine(Folders::Save(), name)) == "not a profile";
    EXPECT_EQ(kept, 1);
}

TEST_F(LobbyTest, AStoredCareerIsKeptEvenWithoutItsPublicId) {
    Arrange([](PlayerProfile& profile) {
        MakeRich(profile);
        profile.InfoMut().PublicId.clear();
    });
    Restart();
    // The 500,000 coins are those of MakeRich. A profile started afresh for want of an id would
    // not have them, in the file or in the cache.
    EXPECT_EQ(ProfileOnDisk().Resources().SoftMoney(), 500'000u);
    EXPECT_EQ(Profile().Resources().SoftMoney(), 500'000u);
}

TEST_F(LobbyTest, ResultsOfAnUnknownMatchChangeNothing) {
    Arrange(MakeRich);
    // The host's own profile is compared, not the cache, since a change that was never synced
    // would not show in the latter.
    const std::string before = Stored(Game::LocalHostProfile());
    EXPECT_TRUE(Await(Game::LocalBattleProfileApi().ApplyResultsAsync(0, Victory(EntityType(0xCE77)))).empty());
    EXPECT_EQ(Errors.Take("not found"), 1);
    EXPECT_EQ(Stored(Game::LocalHostProfile()), before);
}

// No integration is up, so every event that goes out comes back as an error line that names it.
TEST_F(LobbyTest, ABattleReportsItsProgressWithoutAnAdvertisingIdButNotWithABrokenOne) {
    Deployment::Set("ANALYTICS_URL", "http://127.0.0.1:9");
    services::EmptyGame game;
    Analytics::SetGameDataProvider(&game);
    FinishBattle(Victory(kTeamBattle));
    EXPECT_EQ(Errors.Take("user_progress"), 1);
    EXPECT_EQ(Errors.Take("Cannot send analytic event"), 2);

    Arrange([](PlayerProfile& profile) { profile.InfoMut().SetAdvertisingId("not a key"); });
    // Read before the second battle, so that the win it adds can be told apart from the first.
    const uint32_t wins = Profile().Stats().Wins;
    FinishBattle(Victory(kTeamBattle));
    // The broken id costs the progress event, which gives way to one MatchAnalytics error. The
    // battle itself is not lost: its win is on disk below.
    EXPECT_EQ(Errors.Take("user_progress"), 0);
    EXPECT_EQ(Errors.Take("MatchAnalytics"), 1);
    EXPECT_EQ(Errors.Take("Cannot send analytic event"), 2);
    EXPECT_EQ(ProfileOnDisk().Stats().Wins, wins + 1);
}

// The offline pool is shown on the lobby's offline card, but nothing draws on it: an offline battle pays in full.
TEST_F(LobbyTest, AnOfflineBattlePaysPastTheOfflinePoolAndLevelsUp) {
    const uint32_t pool = Profile().Sync().OfflineModeXpPool, xp = Profile().Stats().Xp();
    const uint8_t level = Profile().Stats().Level();
    ASSERT_GT(pool, 0u);
    // The battle pays exactly what is missing to the next level, so this makes sure that it is
    // more than the pool holds. With a pool of 300, the level must be at least 301 points away, or
    // the test would show nothing.
    ASSERT_LE(pool + 1, Profile().Stats().XpToNextLevel());
    BattleResults offline;
    offline.MatchId = kTeamBattle.RawUid();
    offline.Reward = {.Xp = static_cast<uint16_t>(Profile().Stats().XpToNextLevel()), .IsOfflineMatch = true};
    EXPECT_EQ(FinishBattle(offline).Xp, offline.Reward.Xp);
    EXPECT_EQ(Profile().Stats().Xp(), xp + offline.Reward.Xp);
    EXPECT_EQ(Profile().Stats().Level(), level + 1);
    // The pool is the same as before the battle, although more than its whole content was paid
    // out.
    EXPECT_EQ(Profile().Sync().OfflineModeXpPool, pool);
}

TEST_F(LobbyTest, AnAdvertTriplesTheLastCoinsOnce) {
    Arrange([](PlayerProfile& profile) { profile.ResourcesMut().SetLastMatchCoins(40'000); });
    const uint32_t coins = Profile().Resources().SoftMoney();
    EXPECT_EQ(StatusOf(Api().X3CoinsForAd()), Status::Ok);
    EXPECT_EQ(StatusOf(Api().X3CoinsForAd()), Status::IncorrectArguments);
    // The 40,000 coins count as paid already, so tripling them to 120,000 adds 80,000. The refused
    // second try adds nothing.
    EXPECT_EQ(Profile().Resources().SoftMoney(), coins + 80'000);
}

TEST_F(LobbyTest, AnEpisodePaysItsTwoRewardsAndIsThenDone) {
    const MatchGroupInfo& episode = GroupOf(EntityType(0xC901).RequiredInfo<MatchInfo>());
    // The status is Ok even when there is nothing to give, so whether a reward came is read from
    // the loot queue. The entry is taken out, not peeked at, because otherwise the next claim
    // would find the same one again.
    const auto claim = [&](uint8_t index) {
        EXPECT_EQ(StatusOf(Api().ClaimReward(episode.Type(), index)), Status::Ok);
        return Game::ProfileDistributor().GetGainedLoot(EGainLootMessageType::PveLoot, {}, false, false).Msg ==
               EGainLootMessageType::PveLoot;
    };
    EXPECT_FALSE(claim(7));
    Arrange([&](PlayerProfile& profile) {
        for (const MatchInfo* match : episode.GetMatches())
            profile.MatchesMut().Set(match->Type(), MatchData::AllDone(*match));
    });
    EXPECT_FALSE(claim(200));
    // With every match of the episode done, the same index pays twice and the third claim comes
    // back empty. Index 200 above gave nothing and used up neither reward.
    EXPECT_TRUE(claim(7));
    EXPECT_TRUE(claim(7));
    EXPECT_FALSE(claim(7));
    EXPECT_TRUE(ProfileOnDisk().Matches().IsGroupDone(episode.Type()));
    // The daily goal stands at 1 after two rewards: it counts the episode, not the claims.
    EXPECT_EQ(Profile().Quests().GailyGoalsProgress[static_cast<int>(EDailyGoal::CompletePveEpisode)], 1);
}

TEST_F(LobbyTest, ALineRewardWaitsForItsScore) {
    const auto& groups = Game::Info().Matches().AllGroups();
    // Any group with a line reward will do, so the test takes the first one in the design data and
    // stops if there is none.
    const auto found = std::find_if(groups.begin(), groups.end(), [](auto* group) { return group->Rewards().Line; });
    ASSERT_NE(found, groups.end());
    const MatchGroupInfo& group = **found;
    EXPECT_EQ(StatusOf(Api().ClaimLineReward(group.Type(), 0)), Status::IncorrectArguments);
    // Both the group's line score and the counters of its matches are raised, which is all that
    // changes between the refused claim and the paid one. The second claim is refused with the
    // score still there.
    Arrange([&](PlayerProfile& profile) {
        auto& data = profile.MatchesMut().GetGroupDataRefMut(group.Type());
        data.GroupCounters.SetLineRewardScore(4095);
        for (MatchData& match : data.MatchesCounters) match.SetCounter(0, 200);
    });
    EXPECT_EQ(StatusOf(Api().ClaimLineReward(group.Type(), 0)), Status::Ok);
    EXPECT_EQ(StatusOf(Api().ClaimLineReward(group.Type(), 0)), Status::IncorrectArguments);
}

TEST_F(LobbyTest, AnOfflineMatchKnowsThePlayerAndTheContracts) {
    const PublicId me = PublicId::Parse(Profile().PublicId());
    const ClientIdentity id = ClientIdentity::Current();
    const auto start = [&](EntityType match) {
        return StatusOf(Game::MatchMakerApi().StartMatch(
            match, me, EPrivateMode::Public, id.InstallId, id.ProtocolVersion, id.AppVersion, id.AppKey,
            id.AdvertisingId, id.AppsFlyerId, id.SessionKey, id.ContractKey, 0, kDefaultCountry));
    };
    EXPECT_EQ(start(EntityType(0xC000)), Status::ServerFail);  // a type without a match behind it
    EXPECT_EQ(Errors.Take(""), 1);
    ASSERT_EQ(start(kTeamBattle), Status::Ok);
    const BattleConnectData connect = Game::MatchMakerCache().LastBattleDataReceived();
    EXPECT_EQ(connect.Host, "Offline");
    // The record is read once the preparation time has run out. A newly made memory storage finds
    // it, so the records are shared between instances and not held by the one that wrote them.
    StepSeconds(connect.PrepareTime + 1);
    const BattlePlayerData player = BattleStorageRam().GetMatchData(connect.SessionId).value().GetPlayer(me);
    EXPECT_EQ(player.InterestedConditions[0], Profile().Quests().ContractsEasyCuba.Items[0].Condition());
    // Without this the line above would also pass if both sides were None.
    EXPECT_NE(player.InterestedConditions[0], BattleScoreTypeId::None);
}

TEST_F(LobbyTest, SwappingTheApiAbandonsItsRequests) {
    // The request is left unawaited, so it is still open when the api is swapped. The same api is
    // put back in, which shows that the swap itself cancels the request.
    Task<ApiResponse> request = Api().CheckTimers();
    ResendMessagesStack online;
    Game::SetProfileApi(Api(), online);
    EXPECT_THROW(Await(std::move(request)), Cancelled);
    Game::ResetProfileApi();
    EXPECT_EQ(StatusOf(Api().CheckTimers()), Status::Ok);
}

TEST_F(LobbyTest, TheServiceWorksOnACopyOfTheCacheAndTheLastRequestsStatusIsHeardOnce) {
    EXPECT_TRUE(Game::LocalHostProfile().IsEmpty()) << "until the first request";
    std::vector<Status> heard;
    const Task<ApiResponse> request = Api().ChangeName("Wren");
    Game::LastProfileMessageResult().Connect([&](Status status) { heard.push_back(status); });
    ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
    // Three more frames would bring a second delivery to light, if there were one.
    Step(3);
    EXPECT_EQ(heard, std::vector{Status::Ok});
    EXPECT_EQ(Game::LocalHostProfile().Stats().Version, 21140);
    EXPECT_EQ(Game::LocalHostProfile().NickName(), "Wren");
    EXPECT_EQ(Profile().NickName(), "Wren") << "synced back to the cache";

    // The subscription ended when the status was delivered, so taking it away by hand finds
    // nothing and logs an error.
    Game::LastProfileMessageResult().Disconnect();
    EXPECT_EQ(Errors.Take("[Game] - LastProfileMessageResult: Can nor remove subscription"), 1);
}

}  // namespace
}  // namespace lobby_service
