#include "engine/platform/prefs.h"
#include "lobby_ui/badges/notification_stores.h"
#include "support/engine/engine_test.h"

namespace lobby_ui {
namespace {

struct ScriptedNews final : BaseNotifications {
    explicit ScriptedNews(bool keepsHistory) : BaseNotifications("News", keepsHistory) {}

    States CollectNotificationsLogic() const override {
        return {{"7", {{StateId, UINotificationStatus::New, "Unlock"}}}};
    }

    int CountAt(int stateId) {
        StateId = stateId;
        CollectNotifications();
        return GetCountNewNotifications();
    }

    int StateId = 0;
};

class BadgeStores : public EngineTest {};

TEST_F(BadgeStores, SeenNewsComesBackOnlyWhereNoHistoryIsKept) {
    for (const bool keepsHistory : {true, false}) {
        Prefs::SetString("News", "{ damaged");
        ScriptedNews news(keepsHistory);
        EXPECT_EQ(news.CountAt(1), 1);
        news.MarkAsOutdatedNotification("7", "Unlock");
        EXPECT_EQ(Prefs::GetString("News"), R"({"7":[{"StateId":1,"Status":2,"KeyWord":"Unlock"}]})");

        ScriptedNews nextRun(keepsHistory);
        EXPECT_EQ(nextRun.CountAt(1), 0);
        EXPECT_EQ(nextRun.CountAt(2), 1);
        EXPECT_EQ(nextRun.CountAt(1), keepsHistory ? 0 : 1);
    }
}

}  // namespace
}  // namespace lobby_ui
