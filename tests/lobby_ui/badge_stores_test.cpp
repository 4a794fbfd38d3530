/*
 * Checks that a badge the player has seen stays seen through the preferences. A scripted store
 * offers one news entry whose state id the test picks; counting through it collects that entry,
 * sets it against what was stored under "News" and tells how many are new. A second store built on
 * the same preferences key plays the next run of the game.
 */
#include "engine/platform/prefs.h"
#include "lobby_ui/badges/notification_stores.h"
#include "support/engine/engine_test.h"

namespace lobby_ui {
namespace {

template <class TKey>
struct ScriptedNews final : BaseNotifications<TKey> {
    using typename BaseNotifications<TKey>::States;

    ScriptedNews(bool keepsHistory, TKey key) : KeepsHistory(keepsHistory), Key(key) {}

    std::string PlayerPrefsKey() const override { return "News"; }
    bool SaveNotificationByStateId() const override { return KeepsHistory; }
    States CollectNotificationsLogic() const override {
        return {{Key, {UINotificationState(StateId, "Unlock", UINotificationStatus::New)}}};
    }

    // StateId has to be set before collecting, because CollectNotificationsLogic builds its one
    // entry from it.
    int CountAt(int stateId) {
        StateId = stateId;
        this->CollectNotifications();
        return this->GetCountNewNotifications();
    }

    bool KeepsHistory;
    TKey Key;
    int StateId = 0;
};

class BadgeStores : public EngineTest {};

TEST_F(BadgeStores, SeenNewsComesBackOnlyWhereNoHistoryIsKept) {
    for (const bool keepsHistory : {true, false}) {
        // Text that cannot be parsed must count as no history, so the first count below is 1.
        Prefs::SetString("News", "{ damaged");
        ScriptedNews<uint8_t> news(keepsHistory, 7);
        EXPECT_EQ(news.CountAt(1), 1);
        news.MarkAsOutdatedNotification(7, "Unlock");
        EXPECT_EQ(Prefs::GetString("News"), R"({"7":[{"StateId":1,"Status":2,"KeyWord":"Unlock"}]})");

        ScriptedNews<uint8_t> nextRun(keepsHistory, 7);
        EXPECT_EQ(nextRun.CountAt(1), 0);
        EXPECT_EQ(nextRun.CountAt(2), 1);
        // State 2 was collected in between. With history the seen record of state 1 is still there
        // and gives 0; without it, state 1 is new again and gives 1.
        EXPECT_EQ(nextRun.CountAt(1), keepsHistory ? 0 : 1);
    }
}

/// Each kind of key comes back from its stored name as the key it was, so a badge seen in one run stays seen in the
/// next; a stored text whose keys name nothing of the kind counts as empty.
TEST_F(BadgeStores, EveryKindOfKeyIsReadBackAsItWasStored) {
    MatchSettingNotificationKey variant;
    variant.MapId = 0x5101;
    variant.GameMode = EGameMode::TeamDeathMatch;
    variant.WithWind = true;
    variant.Duration = 240;
    const auto seenAcrossARun = [](auto key) {
        // The kinds of key share the name "News", so the text left by the kind before has to go
        // first.
        Prefs::DeleteAll();
        ScriptedNews first(true, key);
        first.CountAt(1);
        first.MarkAsOutdatedAllNotification();
        return ScriptedNews(true, key).CountAt(1) == 0;
    };
    EXPECT_TRUE(seenAcrossARun(EntityType(0x1101)));
    EXPECT_TRUE(seenAcrossARun(ContractNotificationKey(EQuestGroup::Airport, 5)));
    EXPECT_TRUE(seenAcrossARun(variant));
    EXPECT_TRUE(seenAcrossARun(uint8_t{3}));

    Prefs::SetString("News", R"({"no slot":[{"StateId":1,"Status":2,"KeyWord":"Unlock"}]})");
    EXPECT_EQ(ScriptedNews<uint8_t>(true, 3).CountAt(1), 1);
}

}  // namespace
}  // namespace lobby_ui
