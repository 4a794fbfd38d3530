#include "engine/canvas/text/fonts.h"
#include "engine/platform/assets.h"
#include "engine/platform/prefs.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "gamedata/localization/locale.h"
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

TEST_F(ClientStart, TheLocalePreferenceShowsAnotherLanguageInGlyphsOfItsOwn) {
    Assets::Put("texts/de.tsv",
                "Boot/Guest\tAls Gast spielen\tBoot/Agree\tIch stimme der Datenschutzerklärung zu\t"
                "Boot/Privacy\tDatenschutz\tBoot/Platform\tÜber die Plattform\t"
                "Boot/State/Authorization\tAnmeldung läuft\t");
    Prefs::SetInt("Locale_V3", static_cast<int32_t>(gamedata::SystemLanguage::German));
    Launch();
    ASSERT_TRUE(StepUntil([] { return IsShown("Guest"); }));
    EXPECT_EQ(TextOf("Guest"), "Als Gast spielen");
    EXPECT_EQ(TextOf("Agree"), "Ich stimme der Datenschutzerklärung zu");
    EXPECT_EQ(TextOf("Terms"), "Terms of use");  // a text that the language lacks is read in English

    // Headings are drawn in capitals, so both cases of each letter must be in the faces.
    for (const char32_t letter : ToUtf32("äöüÄÖÜß")) {
        for (const EFont font : {EFont::Body, EFont::Strong, EFont::Heading}) {
            EXPECT_NE(Fonts::Image(font, letter, 32, 0).Atlas, nullptr) << static_cast<int>(letter);
        }
    }
    EXPECT_EQ(ToUpper("läuft über"), "LÄUFT ÜBER");
}

}  // namespace
}  // namespace boot
