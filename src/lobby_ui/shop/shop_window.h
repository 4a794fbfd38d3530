#pragma once

#include <map>
#include <optional>
#include <span>

#include "lobby_ui/shop/shop_group.h"
#include "ui/widgets/custom_scroll_rect.h"
#include "ui/windows/ui_window.h"

namespace gamedata {
class ShopLootBoxInfo;
}
namespace ui {
class BindableDataStore;
}

namespace lobby_ui {

/// The products for sale, section after section. Its data is the EShopGroup to start at.
class ShopWindow final : public UIWindow {
public:
    /// Asked for another section while the shop is on view, it only scrolls there.
    struct Opener : OpenerBase<ShopWindow> {
        WindowHandle Open(EShopGroup section, EOpenType openType = EOpenType::Open);
    };

    static void Describe(TypeBuilder<ShopWindow>& type);
    /// What the player may buy there now.
    static std::vector<const ShopLootBoxInfo*> ProductsOf(EShopGroup section);
    static bool IsAvailableInShop(const ShopLootBoxInfo& info);
    /// The running special offers, in slot order.
    static std::vector<const ShopLootBoxInfo*> ExtractSpecialOfferShopLootBoxInfos();
    /// A section's cards, row by row: two small square or horizontal cards that follow each other share a row, and
    /// any other card has one of its own.
    static std::vector<std::vector<const ShopLootBoxInfo*>> RowsOf(std::span<const ShopLootBoxInfo* const> products);

    /// Whether that section, by its index among those on sale, is under the list's centre.
    bool IsSelectedGroup(int index) const;

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    /// Builds the sections anew, as every rebind does.
    void MakeBindReadyAndRebindAll() override;

private:
    std::optional<int> IndexOf(EShopGroup section) const;
    void Restock();
    /// Marks the tab of the section under the list's centre.
    void MarkTab();
    void SetUpSectionButton(BindableDataStore& button, const std::pair<EShopGroup, int>& shown);
    void RebindSectionButtons();
    /// Glides the list to the section's header; a jump first puts it there at once.
    Task<> ScrollToSection(EShopGroup section, bool jump = false);
    /// A card's click.
    Task<> BuyProduct(const ShopLootBoxInfo* info);

    Handle<CustomScrollRect> _shopItemsScrollRect;
    ObjectTemplate _groupPrefab;           // a section: its name, and its rows in the exposed object
    ObjectTemplate _groupContainerPrefab;  // a row: its cards in the exposed object
    Handle<Object> _sectionButtonsContainer;
    ObjectTemplate _sectionButtonPrefab;  // a BindableDataStore

    /// Those that have products, each with its block's index in the list.
    std::vector<std::pair<EShopGroup, int>> _sectionOnScroll;
    std::map<EShopGroup, std::vector<const ShopLootBoxInfo*>> _shopItemPerSection;  // what is on sale
    int _forceScrollAtGroup = -1;  // the EShopGroup that the next build scrolls to, once
};

}  // namespace lobby_ui
