/*
 * Sends requests through ProfileApiRouter and checks the status, what the player then holds and
 * what the client is told. The router works on pointers to the fixture's Player, Client and
 * Storage, so a test sees a request's changes directly in Player. ClientLog writes down a word for
 * a message, and Heard hands over the list and empties it, so the next check sees only what came
 * later. Tests of time move the clock themselves, and tests of prices begin from the known balance
 * kWealth.
 */
#include "engine/platform/deployment.h"
#include "profile/controllers/loot_analytics.h"
#include "profile/requests/analytic_helper.h"
#include "profile/requests/profile_api_router.h"
#include "profile/storage/profile_storage.h"
#include "profile_test.h"

namespace profile {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using enum EMessageStatus;

/// Notes what the service tells the client.
struct ClientLog final : IProfileClientApi {
    // This call, SyncLeaderboard, DuplicateInfo and LogError leave no trace, so an empty list does
    // not show that they were not called.
    void StatusMessage(EProfileApiMessage, EMessageStatus) override {}
    void SyncInfo(const InfoStore&) override { Heard.push_back("Info"); }
    void SyncStats(const StatsStore&) override { Heard.push_back("Stats"); }
    void SyncResources(const ResourcesStore&) override { Heard.push_back("Resources"); }
    void SyncLoot(const LootStore&) override { Heard.push_back("Loot"); }
    void SyncSync(const SyncStore&) override { Heard.push_back("Sync"); }
    void SyncArsenal(const ArsenalStore&) override { Heard.push_back("Arsenal"); }
    void SyncCharacters(const CharactersStore&) override { Heard.push_back("Characters"); }
    void SyncQuests(const QuestsStore&) override { Heard.push_back("Quests"); }
    void SyncMatches(const MatchStore&) override { Heard.push_back("Matches"); }
    void SyncFriends(const FriendsStore&) override { Heard.push_back("Friends"); }
    void SyncWeapon(const WeaponItem&) override { Heard.push_back("Weapon"); }
    void SyncLeaderboard(EntityType, const ScoreResult&) override {}
    void GainedLoot(EGainLootMessageType, const LootReward&) override { Heard.push_back("Gained"); }
    void DuplicateInfo(uint64_t, const ProfileDuplicateData&) override {}
    void LogError(const std::string&) override {}

    std::vector<std::string> Heard;
};

class Requests : public ProfileTest {
public:
    Requests() {
        Player.ResourcesMut().SoftMoneyMut(kWealth);
        Player.ResourcesMut().HardMoneyMut(kWealth);
    }

    // Result passes on the exception of a failed request, which is what the EXPECT_ANY_THROW
    // checks catch.
    static EMessageStatus Status(Task<ApiResponse> request) { return request.Result().Status; }
    std::vector<std::string> Heard() { return std::exchange(Client.Heard, {}); }
    // The subtraction is unsigned: a balance above kWealth, say by 5, gives 4,294,967,291 and not
    // -5. Use it only where hard money cannot have grown.
    uint32_t HardSpent() const { return kWealth - Player.Resources().HardMoney(); }
    /// The level and the battles from which battles count towards contracts.
    void OpenContracts() {
        Player.StatsMut().Wins = Design.Quests().EnableOnMatchCount();
        Player.StatsMut().SetXp(Design.Levels().GetExperience(Design.Quests().EnableOnLevel()));
    }

    static constexpr uint32_t kWealth = 1'000'000;
    ClientLog Client;
    ProfileStorageNull Storage;
    // Comes last because it is built from pointers to the members above, which are then ready and
    // also outlive it.
    ProfileApiRouter Api{RequestContext(&Player, &Client, &Storage)};
};

TEST_F(Requests, ARefusalChangesAndSendsNothing) {
    const EntityType chest = EntityType::GetArmorType(EWear::ArmorChest, 0);
    // Levels count from 0, so this is the last one and there is no upgrade left for BuyWear to
    // sell.
    Player.ArsenalMut().Wear(chest) = chest.RequiredInfo<EquipmentInfo>().UpgradeCount() - 1;
    // Two boxes at 2^31 cost 2^32, which wraps to 0 in 32 bits. The purchase of two below must be
    // refused and not come out free.
    Edit(kCoinPurse.RequiredInfo<LootBoxInfo>()).OpenPrice.Amount = 1u << 31;
    const Bytes before = Stored(Player);

    EXPECT_EQ(Status(Api.ContractsClaim(EQuestGroup::Cuba, 6)), IncorrectArguments);
    // An unknown group gets a status from a claim, while a reset of the same group, further down,
    // throws.
    EXPECT_EQ(Status(Api.ContractsClaim(EQuestGroup{3}, 0)), IncorrectArguments);
    EXPECT_EQ(Status(Api.ContractsReset(EQuestGroup::Cuba, false)), IncorrectTime);
    EXPECT_EQ(Status(Api.TasksClaim(EDailyGoal{12})), IncorrectArguments);
    EXPECT_EQ(Status(Api.BuyWeapon(kWren, false)), Locked);
    EXPECT_EQ(Status(Api.UpgradeWeaponModule(kWren, 5, false)), IncorrectArguments);
    EXPECT_EQ(Status(Api.BuyWear(chest)), IncorrectArguments);
    // What no table answers fails the request (the router's server failure) before anything is paid.
    EXPECT_ANY_THROW(Status(Api.ContractsReset(EQuestGroup{3}, true)));
    EXPECT_ANY_THROW(Status(Api.BuyWeapon(EntityType(0x113C), false)));
    EXPECT_ANY_THROW(Status(Api.BuyWear(EntityType::GetArmorType(EWear::ArmorBelt, 3))));
    EXPECT_ANY_THROW(Status(Api.ProlongTempWeapon(kBeret, 0, true)));
    EXPECT_ANY_THROW(Status(Api.BuySkin(EntityType(0xD210), false)));  // a hat base beyond the table
    EXPECT_ANY_THROW(Status(Api.EquipSkin(EntityType(0xD600))));       // a category beyond the weapon's
    EXPECT_EQ(Errors.Take("not found"), 3);
    EXPECT_EQ(Status(Api.EquipSkin(kBeret)), IncorrectArguments);
    EXPECT_EQ(Status(Api.BuyBox(kCoinPurse, 2)), NotEnoughResources);
    // OpenBox is called outside the check, so the failure has to come out of Result and not out of
    // the call.
    Task<ApiResponse> emptySlot = Api.OpenBox(ELootBoxType::Timer, 0);
    EXPECT_ANY_THROW(emptySlot.Result());

    EXPECT_EQ(Stored(Player), before);
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(Requests, ARifleIsBoughtAndUpgradedAndTheGoalsFollow) {
    EXPECT_EQ(Status(Api.BuyWeapon(kKestrel, false)), Locked);
    Player.StatsMut().SetXp(Design.Levels().GetExperience(50));
    EXPECT_EQ(Status(Api.BuyWeapon(kKestrel, false)), Ok);
    // ElementsAre also fixes the order in which the stores are sent.
    EXPECT_THAT(Heard(), ElementsAre("Weapon", "Resources", "Characters", "Quests"));
    EXPECT_EQ(Player.Resources().SoftMoney(), kWealth - kKestrel.RequiredInfo<ShootTypeInfo>().Price().Amount);

    EXPECT_EQ(Status(Api.UpgradeWeaponModule(kKestrel, 1, false)), Ok);
    EXPECT_THAT(Heard(), ElementsAre("Weapon", "Resources", "Quests"));
    // The weapon is looked up by the index in hand, so this also shows that the purchase equipped
    // the rifle. Module 1 is the scope.
    EXPECT_EQ(Player.Arsenal().Weapon(Player.Characters().EquippedWeaponIndex).ScopeLevel(), 1);
}

TEST_F(Requests, SkinsAreFreeOnlyAtFirstAndCardsStopAtZero) {
    // A fresh player is below level 50, so only the free purchase gets past the lock.
    Tweak(kBeret.RequiredInfo<SkinInfo>(), "_levelLock", "50");
    EXPECT_EQ(Status(Api.BuySkin(kBeret, true)), Ok);
    EXPECT_TRUE(Player.Characters().IsSkinEquipped(kBeret));
    // The player held no cards for it, and the count stays at 0 instead of wrapping to 255.
    EXPECT_EQ(Player.Characters().GetSkinData(kBeret).SkinCardsCount(), 0);
    EXPECT_EQ(Status(Api.ApplyFreeSkinSelected()), Ok);
    EXPECT_EQ(Status(Api.BuySkin(kBeret, false)), Locked);
}

TEST_F(Requests, AClaimedContractScoresForTheOneLineAndComesBackAfterItsCooldown) {
    QuestData& slot = Player.QuestsMut().ContractsNormalHotel.Items[0];
    EXPECT_EQ(Status(Api.ContractsClaim(EQuestGroup::Hotel, 0)), Locked);
    slot.CollectScoreByCondition(slot.Condition(), slot.TargetScore());
    // Read before the claim, which puts the slot on cooldown.
    const int points = slot.ScoreReward();
    EXPECT_EQ(Status(Api.ContractsClaim(EQuestGroup::Hotel, 0)), Ok);
    EXPECT_THAT(Heard(), Contains("Gained"));
    // The contract belongs to Hotel, but its points go to the score kept with the Cuba contracts.
    EXPECT_EQ(Player.Quests().ContractsEasyCuba.Score, points);
    EXPECT_EQ(Status(Api.ContractsClaim(EQuestGroup::Hotel, 0)), Locked);

    SetClock(slot.CooldawnEndTime().AddSeconds(1));
    EXPECT_EQ(Status(Api.CheckTimers()), Ok);
    EXPECT_TRUE(slot.IsActive());
    OpenContracts();
    // A reset of all groups clears the score; the next test shows that a reset of Cuba alone keeps
    // it.
    EXPECT_EQ(Status(Api.ContractsReset(QuestsStore::kAllGroups, true)), Ok);
    EXPECT_EQ(Player.Quests().ContractsEasyCuba.Score, 0);
}

TEST_F(Requests, ContractsAreReplacedForTheirPriceWhileTheirScoreStays) {
    const QuestsInfo& contracts = Design.Quests();
    // A copy, so that it still holds the old contracts after the reset.
    const auto drawn = Player.Quests()[EQuestGroup::Cuba].Items;
    Player.QuestsMut().ContractsEasyCuba.Score = 7;
    Player.ResourcesMut().HardMoneyMut(contracts.ContractsResetPrice().Amount - 1);
    EXPECT_EQ(Status(Api.ContractsReset(EQuestGroup::Cuba, true)), NotEnoughResources);
    EXPECT_TRUE(Player.Quests()[EQuestGroup::Cuba].Items == drawn);
    EXPECT_THAT(Heard(), IsEmpty());

    // Back to kWealth, or HardSpent would count the lowered balance as spent.
    Player.ResourcesMut().HardMoneyMut(kWealth);
    EXPECT_EQ(Status(Api.ContractsReset(EQuestGroup::Cuba, true)), Ok);
    EXPECT_EQ(HardSpent(), contracts.ContractsResetPrice().Amount);
    EXPECT_FALSE(Player.Quests()[EQuestGroup::Cuba].Items == drawn);
    EXPECT_EQ(Player.Quests().ContractsEasyCuba.Score, 7);
}

// No integration is up, so every event that is built comes back as an error line; one that cannot be built is logged
// as an exception that names it.
TEST_F(Requests, AReportThatCannotBeMadeIsDroppedAndTheRequestStands) {
    Deployment::Set("ANALYTICS_URL", "http://127.0.0.1:9");
    // Completes one contract and claims it. The status and the message must be right whether or
    // not the report could be made.
    const auto claimDone = [&](uint8_t index) {
        QuestData& slot = Player.QuestsMut().ContractsNormalHotel.Items[index];
        slot.CollectScoreByCondition(slot.Condition(), slot.TargetScore());
        EXPECT_EQ(Status(Api.ContractsClaim(EQuestGroup::Hotel, index)), Ok);
        EXPECT_THAT(Heard(), Contains("Quests"));
    };
    claimDone(0);
    EXPECT_EQ(Errors.Take("Cannot send analytic event"), 1) << "no advertising id is the empty key";

    Player.InfoMut().SetAdvertisingId("not a key");
    // Slot 0 is cooling down after its claim, so this takes the next one.
    claimDone(1);
    EXPECT_EQ(Errors.Take("Exception in [Analytics] - ContractDelivered: Not a GUID"), 1);
    EXPECT_EQ(Status(Api.AddBox(kFieldCrate)), Ok);
    EXPECT_EQ(Status(Api.AccelerateBox(0, true)), Ok);
    EXPECT_EQ(Status(Api.OpenBox(ELootBoxType::Timer, 0)), Ok);
    EXPECT_THAT(Heard(), Contains("Gained"));
    EXPECT_EQ(Errors.Take("Exception in [Analytics] - LootboxOpen: Not a GUID"), 1);
}

TEST_F(Requests, AnyWeaponIndexIsEquipped) {
    // The index is stored without asking whether the player has such a weapon. Lent weapons start
    // at 250, so 255 counts as a temporary one.
    for (const uint8_t index : {uint8_t{0}, uint8_t{253}, uint8_t{255}}) {
        EXPECT_EQ(Status(Api.EquipWeapon(index)), Ok);
        EXPECT_EQ(Player.Characters().EquippedWeaponIndex, index);
    }
    EXPECT_TRUE(Player.Characters().IsTemporaryWeaponEquipped());
    EXPECT_THAT(Heard(), ElementsAre("Characters", "Characters", "Characters"));
}

TEST_F(Requests, ATimerBoxOpensOnlyOnceItIsHastened) {
    EXPECT_EQ(Status(Api.AddBox(kFieldCrate)), Ok);
    EXPECT_EQ(Status(Api.OpenBox(ELootBoxType::Timer, 0)), IncorrectTime);
    EXPECT_EQ(Status(Api.AccelerateBox(0, true)), Ok);
    EXPECT_EQ(HardSpent(), 1u);
    // Drops the messages of adding and hastening the box, so that the list below holds only those
    // of opening it.
    Heard();
    EXPECT_EQ(Status(Api.OpenBox(ELootBoxType::Timer, 0)), Ok);
    EXPECT_THAT(Heard(), ElementsAre("Resources", "Loot", "Arsenal", "Characters", "Quests", "Gained"));
    EXPECT_GT(Player.Resources().SoftMoney(), kWealth);
    EXPECT_EQ(Player.Loot().UnopenedBoxesCount(), 0);
}

TEST_F(Requests, AFreeBundleCostsOnlyWhileItsTimerRuns) {
    const uint32_t price = kRations.RequiredInfo<LootBoxInfo>().OpenPrice.Amount;
    EXPECT_EQ(Status(Api.BuyBox(kRations, 1)), Ok);
    EXPECT_EQ(HardSpent(), 0u);
    EXPECT_EQ(Status(Api.BuyBox(kRations, 3)), Ok);
    // The clock stands exactly at the end of the timer, which is already enough for a free one. Of
    // the five bundles only the middle three were paid for, hence 3 * price.
    SetClock(*Player.Loot().TryGetNextFreeBundleTime(kRations));
    EXPECT_EQ(Status(Api.BuyBox(kRations, 1)), Ok);
    EXPECT_EQ(HardSpent(), 3 * price);
}

TEST_F(Requests, TheDailyRewardCyclesAndSyncsWhatItChanges) {
    // Energy is kept with the matches, so the first day must end with a message about that store.
    Edit(Design.Loot()).DailyRewardLoot[0] = {EResource::PveEnergy, 1};
    for (int day = 0; day < 8; ++day) {
        // On the eighth day, 7 % 7 = 0 starts the cycle again.
        EXPECT_EQ(Player.Loot().DailyRewardIndex, day % 7);
        EXPECT_EQ(Status(Api.GetDailyReward()), Ok);
        if (day == 0) EXPECT_EQ(Heard().back(), "Matches");
        EXPECT_EQ(Status(Api.GetDailyReward()), Locked);
        Pass(TimeSpan::FromDays(1));
    }
}

TEST_F(Requests, OnlyALongAbsenceEarnsTheReturnReward) {
    const TimeSpan absence = TimeSpan::FromDays(Design.LocalNotificationInfo().DaysToReturnReward);
    for (const TimeSpan away : {TimeSpan(), absence - TimeSpan::FromMinutes(1), absence}) {
        Pass(away);
        EXPECT_EQ(Status(Api.ApplyLaunchInGame()), Ok);
        // The reward comes first among the messages, and an absence of exactly the set length is
        // enough while one minute less is not. Each launch must send something, as front needs a
        // message to look at.
        EXPECT_EQ(Heard().front() == "Gained", away == absence);
    }
}

TEST_F(Requests, RenamesGrowDearerAfterTheFreeOnes) {
    Tweak(Design.ProfileFreshData(), "_renameNicknameFreeCount", "1");
    Tweak(Design.ProfileFreshData(), "_renameNicknameMultiplier", "1.5");
    Edit(Design.ProfileFreshData()).RenameNicknamePrice = {ECurrency::MoneyHard, 100};
    // These are running totals. With a free count of 1 the first two renames cost nothing; the
    // third costs 100 * 1.5 = 150 and the fourth 300, for 450 in all. The price thus grows by 150
    // a time and is not raised to a power, which would give 225.
    for (const uint32_t spent : {0u, 0u, 150u, 450u}) {
        EXPECT_EQ(Status(Api.ChangeName("Imani")), Ok);
        EXPECT_EQ(HardSpent(), spent);
    }
}

TEST_F(Requests, ABoxKeyIsMadeOfThePublicIdAndTheStamp) {
    BoxStore box(kFieldCrate, 1);
    box.SetTargetTime(GameCore::UtcRefPoint.AddSeconds(0x01020304));
    // The public id 1 fills the first 16 digits. The stamp 0x01020304 follows as 0102-0304, and
    // the rest is zero.
    EXPECT_EQ(GetLootboxGuid(Player, box).ToString(), "00000000-0000-0001-0102-030400000000");
}

/// Notes which stores are saved.
struct SaveLog final : IProfileStorage {
    Task<> Load(PlayerProfile&, PublicId) override { co_return; }
    Task<> SaveStore(EStore store, const PlayerProfile&) override {
        Saved.push_back(store);
        co_return;
    }
    std::vector<EStore> Saved;
};

TEST_F(Requests, TheRequestsThatChangeNothingAndTheWholeProfileSentAtOnce) {
    SaveLog saves;
    ProfileApiRouter api{RequestContext(&Player, &Client, &saves)};
    const Bytes before = Stored(Player);
    EXPECT_EQ(Status(api.RunCheat("AddMoney", 5, -1)), Ok);
    EXPECT_EQ(Status(api.ConnectWithId(ConnectionId(ETypeConnection::PublicId, "5"), "", EBoolean::True)),
              IncorrectArguments);
    EXPECT_EQ(Status(api.Validate(Player.Info(), Player.Sync(), Player.Stats(), Player.Resources(), Player.Loot(),
                                  Player.Characters(), Player.Arsenal(), Player.Quests(), Player.Matches())),
              Locked);
    EXPECT_EQ(Status(api.ActivatePromocode("SPRING")), Locked);
    EXPECT_EQ(Stored(Player), before);
    EXPECT_THAT(Heard(), IsEmpty());

    RequestContext(&Player, &Client, &saves).SyncAllProfileToClient();
    EXPECT_THAT(Heard(), ElementsAre("Info", "Arsenal", "Loot", "Characters", "Quests", "Matches", "Friends",
                                     "Resources", "Stats", "Sync"));
    // Sending the profile saves nothing. Saving is a separate call and goes through the stores in
    // an order of its own.
    EXPECT_THAT(saves.Saved, IsEmpty());
    RequestContext(&Player, &Client, &saves).SaveAllProfileToStorage();
    EXPECT_THAT(saves.Saved,
                ElementsAre(EStore::Info, EStore::Stats, EStore::Resources, EStore::Loot, EStore::Characters,
                            EStore::Arsenal, EStore::Quests, EStore::Matches, EStore::Friends, EStore::Sync));
}

TEST_F(Requests, AnalyticsTextsThatAreNoGuidsStayAsTheyCame) {
    RequestContext context(&Player, &Client, &Storage);
    const Guid session = Guid::NewGuid();
    context.SetAnalytics("not a guid", "", session.ToString(), "1.0", "idfv", 7, "127.0.0.1", "flyer");
    // A text that cannot be read gives the empty Guid instead of an error, and the text itself is
    // kept next to it.
    EXPECT_EQ(context.AnalyticsSession, Guid());
    EXPECT_EQ(context.AnalyticsSessionStr, "not a guid");
    EXPECT_EQ(context.AnalyticsAppKey, Guid());
    EXPECT_EQ(context.AnalyticsInstallId, session);
    EXPECT_EQ(context.AnalyticsGDVersion, 7);

    const report::Lootbox::Reward none = AnalyticHelper::GetReward({}, session, session, session, session);
    EXPECT_EQ(none.EntityName, std::nullopt);
    EXPECT_EQ(none.Amount, 0);
    const report::Lootbox::Reward coins =
        AnalyticHelper::GetReward(LootItem(EResource::MoneySoft, 40), session, session, Guid(), session);
    EXPECT_EQ(coins.EntityName, "MoneySoft");
    EXPECT_EQ(coins.Amount, 40);
}

}  // namespace
}  // namespace profile
