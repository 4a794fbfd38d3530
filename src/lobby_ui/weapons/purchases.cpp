/*
 * Holds what the selling screens share: the gate against repeated purchases, the popup for a lack
 * of money, purchase reports and price texts. A screen asks IsOpen before it builds a request,
 * then hands the request to Answer or Pass, which shut the gate but do not test it themselves.
 */
#include "lobby_ui/weapons/purchases.h"

#include <cctype>

#include "engine/frame/time.h"
#include "engine/text/format.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/shell/meta_game_view.h"
#include "services/analytics/analytics.h"

namespace lobby_ui {

bool PurchaseGate::IsOpen() const {
    return Time::UnscaledNow() >= _opensAt;
}

Task<ApiResponse> PurchaseGate::Answer(Task<ApiResponse> request) {
    constexpr float kDoubleClickSeconds = 0.4f;
    constexpr float kLongestAnswerSeconds = 10;
    const float sentAt = Time::UnscaledNow();
    // Shut for 10 s at most, so a request that never returns, or one that throws, does not block
    // buying for good.
    _opensAt = sentAt + kLongestAnswerSeconds;
    const ApiResponse response = co_await request;
    // Counted from the sending. Sent at 100 s and answered at 100.1, the gate opens at 100.4;
    // answered at 103, it opens at once.
    _opensAt = sentAt + kDoubleClickSeconds;
    co_return response;
}

Task<bool> PurchaseGate::Pass(Task<ApiResponse> request) {
    co_return (co_await Answer(std::move(request))).IsOk();
}

void ShowNotEnoughMoney(Price price) {
    if (const Handle<MetaGameView> lobby = GameView::Meta()) lobby->OpenNotEnoughMoneyPopup(price);
}

void ReportPurchase(std::string purchaseId, Price price, EntityType item) {
    Analytics::Ingame::PurchaseIngame(std::move(purchaseId), price, Analytics::Ingame::PurchaseDetails::Get(item, 1));
}

void ReportUpgrade(std::string purchaseId, Price price, EntityType item, std::string part, int partId, int level) {
    // The cast to unsigned char is required: tolower is undefined for a negative char.
    for (char& letter : part) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    Analytics::Ingame::PurchaseIngame(
        std::move(purchaseId), price,
        Analytics::Ingame::PurchaseDetails::GetUpgradeItem(item, std::move(part), partId, level, 1));
}

std::string PriceTag(Price price, std::string_view gap) {
    // The icon is looked up by the currency's localisation key, so sprite names and keys must
    // agree.
    return Format(R"(<sprite="currency" name="{0}">{1}{2:N0})", ECurrencyExtensions::GetLocalizationKey(price.Currency),
                  std::string(gap), price.Amount);
}

std::string NameOf(EntityType item) {
    return Game::LocalizerFunc(item.LocalizeNameKey());
}

std::string DescriptionOf(EntityType item) {
    return Game::LocalizerFunc(item.LocalizeDescriptionKey());
}

}  // namespace lobby_ui
