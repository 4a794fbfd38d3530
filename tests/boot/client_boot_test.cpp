#include "support/client_boot/offline_game.h"

namespace boot {
namespace {

using ClientStart = OfflineGame;

TEST_F(ClientStart, AGuestAgreesOnceAndIsKnownFromThenOn) {
    Launch();
    ASSERT_TRUE(StepUntil([] { return IsShown("Guest"); }));
    Click("Guest");
    Click("PrivacyPopup/Left");
    EXPECT_TRUE(Game::ProfileCache().IsEmpty());
    Click("DeclinedPopup/Right");
    ASSERT_TRUE(StepUntil([] { return !IsShown("BootView/Screen"); }));
    EXPECT_TRUE(GameView::Meta());
    const std::string publicId = Game::ProfileCache().PublicId();
    ASSERT_FALSE(publicId.empty());

    const LogCapture log(ELogSeverity::Trace);
    Restart();
    EXPECT_EQ(Game::ProfileCache().PublicId(), publicId);
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("auth window"), std::string::npos);
        EXPECT_EQ(line.find(Game::ProfileCache().Info().DeviceId()), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace boot
