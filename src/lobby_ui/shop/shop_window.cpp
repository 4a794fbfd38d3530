/*
 * Fills the shop window from the design data and the player's profile. Each rebind runs Restock,
 * which filters the products again, then builds one tab and one list block for each section that
 * has some. A section's index in that order ties its tab, its block and the scroll target
 * together, so tabs and blocks must come from the same pass. Show stores the section to start at
 * before it rebinds, and Restock uses that request up. Card clicks start a purchase, and a card
 * whose time runs out rebinds the whole window.
 */
#include "lobby_ui/shop/shop_window.h"

#include <utility>

#include "engine/canvas/layout/layout.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/rewards/reward_links.h"
#include "lobby_ui/shop/shop_item_view_model.h"
#include "net/game/game.h"
#include "ui/binding/data_store.h"
#include "ui/panels/items_panel.h"

namespace lobby_ui {
namespace {

std::string SectionName(EShopGroup section) {
    return net::Game::LocalizerFunc(EShopGroupExtensions::GetNameLocalizationKey(section));
}

const ResourcesStore& Supplies() {
    return net::Game::ProfileCache().Resources();
}

/// The shapes of card that may stand two to a row.
bool Pairs(EShopLootView view) {
    // Both shapes count alike, so a small square and a horizontal card may share a row.
    return IsSmallSquare(view) || IsHorizontal(view);
}

// Five sections come from the design data. Special offers leave the switch and are read from the
// player's own slots instead. The list is returned by value, so a caller may filter it without
// touching the design data.
std::vector<const ShopLootBoxInfo*> StockOf(EShopGroup section) {
    const LootGdInfoSection& design = net::Game::Info().Loot();
    switch (section) {
        case EShopGroup::Arsenal: return design.ShopArsenalGroup.Boxes();
        case EShopGroup::Skins: return design.ShopSkinsGroup.Boxes();
        case EShopGroup::Consumables: return design.ShopConsumablesGroup.Boxes();
        case EShopGroup::Hard: return design.ShopHardGroup.Boxes();
        case EShopGroup::Soft: return design.ShopSoftGroup.Boxes();
        case EShopGroup::SpecialOffers: break;
    }
    return ShopWindow::ExtractSpecialOfferShopLootBoxInfos();
}

}  // namespace

// Gives an empty handle when the opener is null. When the shop is already open, the open type
// plays no part and the same window's handle comes back.
WindowHandle ShopWindow::Opener::Open(EShopGroup section, EOpenType openType) {
    if (IsNull()) return {};
    if (!IsOpened()) return OpenerRoot::Open(section, openType);
    ShopWindow& shop = GetInstance();
    // Only a section on view is scrolled to; any other request leaves the list where it is.
    if (shop.IndexOf(section)) shop.StartRoutine(shop.ScrollToSection(section));
    return shop.GetHandle();
}

void ShopWindow::Describe(TypeBuilder<ShopWindow>& type) {
    type.Base<UIWindow>()
        .Field("_shopItemsScrollRect", &ShopWindow::_shopItemsScrollRect)
        .Field("_groupPrefab", &ShopWindow::_groupPrefab)
        .Field("_groupContainerPrefab", &ShopWindow::_groupContainerPrefab)
        .Field("_sectionButtonsContainer", &ShopWindow::_sectionButtonsContainer)
        .Field("_sectionButtonPrefab", &ShopWindow::_sectionButtonPrefab)
        .Bindable("Consumables_MedKit", [](const ShopWindow&) -> int { return Supplies().ConsumableMedKit(); })
        .Bindable("Consumables_Ammo", [](const ShopWindow&) -> int { return Supplies().ConsumableAmmoKit(); })
        .Bindable("Consumables_Drone", [](const ShopWindow&) -> int { return Supplies().ConsumableDrone(); })
        .Bindable("IsSelectedGroup", &ShopWindow::IsSelectedGroup);
}

// The availability test applies to special offers too, so an offer that is still running but
// cannot be bought is missing here, though ExtractSpecialOfferShopLootBoxInfos lists it.
std::vector<const ShopLootBoxInfo*> ShopWindow::ProductsOf(EShopGroup section) {
    std::vector<const ShopLootBoxInfo*> products = StockOf(section);
    std::erase_if(products, [](const ShopLootBoxInfo* product) { return !IsAvailableInShop(*product); });
    return products;
}

bool ShopWindow::IsAvailableInShop(const ShopLootBoxInfo& info) {
    return LootStore::IsLootBoxBuyAvailable(net::Game::ProfileCache(), info.Type());
}

std::vector<const ShopLootBoxInfo*> ShopWindow::ExtractSpecialOfferShopLootBoxInfos() {
    std::vector<const ShopLootBoxInfo*> running;
    for (const BoxStore& slot : net::Game::ProfileCache().Loot().SpecialOfferBoxes) {
        // The empty slot is ruled out first, before its time and type are read. An offer with
        // exactly 0 seconds left no longer counts as running.
        if (!slot.IsNone() && slot.LeftTime().TotalSeconds() > 0)
            running.push_back(&slot.Type.RequiredInfo<ShopLootBoxInfo>());
    }
    return running;
}

std::vector<std::vector<const ShopLootBoxInfo*>> ShopWindow::RowsOf(std::span<const ShopLootBoxInfo* const> products) {
    std::vector<std::vector<const ShopLootBoxInfo*>> rows;
    for (const ShopLootBoxInfo* product : products) {
        // Only the last row can still take a card, and only while it holds one. Small, horizontal,
        // small, large, small gives the rows {small, horizontal}, {small}, {large}, {small}: the
        // third card finds a full row, and the last one finds a row whose card does not pair. The
        // emptiness test must come first, as back() needs a row.
        const bool joins = !rows.empty() && rows.back().size() == 1 && Pairs(rows.back().front()->ShopView) &&
                           Pairs(product->ShopView);
        if (joins)
            rows.back().push_back(product);
        else
            rows.push_back({product});
    }
    return rows;
}

void ShopWindow::Show(bool fromHistory) {
    MakeBindUnready();
    // This must be set before the rebind below, because Restock reads it. Coming back through the
    // history stores -1, which leaves the list where it stood; otherwise the window's data
    // decides, with the special offers as the default.
    _forceScrollAtGroup = fromHistory ? -1 : static_cast<int>(HistoryData().ValueOr(EShopGroup::SpecialOffers));
    UIWindow::Show(fromHistory);
    WindowRebindAll();
    // The tabs follow the section under the list's centre, however it got there.
    _shopItemsScrollRect->onSelectedItemChange.Connect(this, [this](int) { RebindSectionButtons(); });
}

void ShopWindow::Hide(bool toHistory) {
    UIWindow::Hide(toHistory);
    // Undoes the Connect made in Show, so that scroll changes no longer rebind the tabs of a
    // hidden window.
    _shopItemsScrollRect->onSelectedItemChange.Disconnect(this);
}

void ShopWindow::MakeBindReadyAndRebindAll() {
    UIWindow::MakeBindReadyAndRebindAll();
    Restock();
}

void ShopWindow::Restock() {
    using enum EShopGroup;
    Debug::Log("[ShopWindow] - SetupShopItems: setup");
    _shopItemPerSection.clear();
    // The order written here does not matter: the map sorts by enum value, and that order becomes
    // the order of tabs and blocks.
    for (const EShopGroup section : {SpecialOffers, Arsenal, Skins, Consumables, Hard, Soft})
        _shopItemPerSection[section] = ProductsOf(section);
    _sectionOnScroll.clear();
    std::vector<EShopGroup> shown;  // in increasing order, as the map holds them
    // Indices count only sections with products. If three sections have some, they get 0, 1 and 2,
    // whatever their enum values are, which matches the blocks built from the same list.
    for (const auto& [section, products] : _shopItemPerSection) {
        if (products.empty()) continue;
        _sectionOnScroll.emplace_back(section, static_cast<int>(shown.size()));
        shown.push_back(section);
    }

    // The click goes to the window's own BuyProduct, not to the free function of that name. When a
    // card's time is over the whole window is rebound, since the product may have to leave its
    // section and the indices after it may shift.
    const auto setUpCard = [this](ShopItemViewModel& card, const ShopLootBoxInfo* product) {
        card.Setup(*product, {this, [this](const ShopLootBoxInfo& chosen) { Spawn(BuyProduct(&chosen)); }},
                   {this, [this] { WindowRebindAll(); }});
    };
    // Cards are added one at a time because each takes the prefab for its own ShopView, and two
    // cards in a row may differ in shape.
    const auto setUpRow = [&](BindableDataStore& row, const std::vector<const ShopLootBoxInfo*>& cards) {
        for (const ShopLootBoxInfo* product : cards) {
            AnItemsPanel::FillItem<ShopItemViewModel>(
                row.ExposedObject(), UIInfo::Current().GetShopLootViewPrefab(product->ShopView), product, setUpCard);
        }
    };
    AnItemsPanel::RefillItems<BindableDataStore>(
        _sectionButtonsContainer.Get(), _sectionButtonPrefab, _sectionOnScroll,
        [this](BindableDataStore& button, const std::pair<EShopGroup, int>& shown) {
            SetUpSectionButton(button, shown);
        });
    AnItemsPanel::RefillItems<BindableDataStore>(&_shopItemsScrollRect->Content()->Owner(), _groupPrefab, shown,
                                                 [&](BindableDataStore& block, EShopGroup section) {
                                                     block.SetValue("Name", SectionName(section));
                                                     // Rows are worked out per section, so a card never
                                                     // shares a row with one from the next section.
                                                     AnItemsPanel::FillItems<BindableDataStore>(
                                                         block.ExposedObject(), _groupContainerPrefab,
                                                         RowsOf(_shopItemPerSection[section]), setUpRow);
                                                 });
    MarkTab();
    // An ordinary rebind stops here and keeps the player's place in the list.
    if (_forceScrollAtGroup < 0) return;
    // The request is reset to -1 as it is read, before the scroll starts, so a later rebind does
    // not pull the list back to the starting section.
    StartRoutine(ScrollToSection(static_cast<EShopGroup>(std::exchange(_forceScrollAtGroup, -1)), true));
}

void ShopWindow::MarkTab() {
    // The cards are placed before the tabs ask which section is under the centre, or they would all answer the
    // first; the list, which keeps its place through a restock, reports no change that would set them right.
    Layout::Flush();
    RebindSectionButtons();
}

void ShopWindow::SetUpSectionButton(BindableDataStore& button, const std::pair<EShopGroup, int>& shown) {
    const auto [section, index] = shown;
    button.SetValue("Name", SectionName(section));
    // Bound as a function rather than a value, so each RebindAll of the button asks again which
    // block is under the centre. The captured index holds until the next Restock, which sets the
    // buttons up with new ones.
    button.SetValue("IsSelected", [this, index](BindableDataStore&) { return IsSelectedGroup(index); });
    button.Click = {this, [this, section](BindableDataStore&) { StartRoutine(ScrollToSection(section)); }};
}

// Does nothing without a container, and passes over children that carry no BindableDataStore.
void ShopWindow::RebindSectionButtons() {
    if (!_sectionButtonsContainer) return;
    for (int i = 0; i < _sectionButtonsContainer->ChildCount(); ++i) {
        if (auto* button = _sectionButtonsContainer->Child(i).Get<BindableDataStore>()) button->RebindAll();
    }
}

bool ShopWindow::IsSelectedGroup(int index) const {
    // Each section is one block of the list, so a section's index is its block's.
    return index == _shopItemsScrollRect->CurrentItem();
}

// Empty for a section without products. Callers test the optional and not the number, so the
// section at index 0 still counts as found.
std::optional<int> ShopWindow::IndexOf(EShopGroup section) const {
    const auto found = std::ranges::find(_sectionOnScroll, section, &std::pair<EShopGroup, int>::first);
    if (found == _sectionOnScroll.end()) return {};
    return found->second;
}

Task<> ShopWindow::ScrollToSection(EShopGroup section, bool jump) {
    co_await NextFrame();  // until the list is laid out
    // With nothing on sale there is no block to go to, and the fallback to index 0 below would
    // point at none.
    if (_sectionOnScroll.empty()) co_return;
    // Looked up after the wait, so a restock during that frame is taken into account.
    const int index = IndexOf(section).value_or(0);  // a section not on sale: the first
    if (jump) _shopItemsScrollRect->SetCurrentSelectedItem(index);
    _shopItemsScrollRect->SetCenteringTarget(index);
    // Marks the tabs at once, without waiting for the list to report a change.
    RebindSectionButtons();
}

Task<> ShopWindow::BuyProduct(const ShopLootBoxInfo* info) {
    // Null for a product without a bundle extension, which then takes the direct purchase below.
    const auto* bundle = info->ExtensionAs<ShopLootBoxInfoBundleExt>();
    // Where several boxes may be bought at once, the player chooses how many in the loot info window.
    if (bundle && bundle->MultiplyBuyOpportunity > EMultiplyBuy::None) {
        OpenLootInfo(Owner(), {EReward::Lootbox, info->Type(), 1});
    } else {
        co_await lobby_ui::BuyProduct(info);  // what it brings reaches the window through the profile
    }
}

}  // namespace lobby_ui
