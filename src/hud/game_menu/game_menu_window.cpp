/*
 * Binds the menu and its hero and craft tabs to the interface, and finds the backpack they work
 * on. Callables either open the window on a tab or switch tabs inside it, and both routes pass the
 * tab's data through the shared history. In the craft tab, a new category clears the recipes,
 * Craft fills _craftedItem from the selected recipe, and TakeItemToBackpack empties it again.
 */
#include "hud/game_menu/game_menu_window.h"

#include "battle/mobs/backpack_data.h"
#include "core/entities/entity_extensions.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/type_info.h"
#include "hud/screen/player_ui.h"
#include "scene/camera/player_controller.h"
#include "ui/binding/data_store.h"

namespace hud {
namespace {

// Neither is counted by anything.
constexpr int kShownCoins = 34;
constexpr int kShownDefencePoints = 55;

}  // namespace

void GameMenuWindow::Describe(TypeBuilder<GameMenuWindow>& type) {
    using Self = GameMenuWindow;
    type.Base<TabsUIWindow>()
        .Field("_heroTab", &Self::_heroTab)
        .Field("_craftTab", &Self::_craftTab)
        .Field("_backpackTab", &Self::_backpackTab)
        .Field("_chestTab", &Self::_chestTab)
        .Field("_back", &Self::_back)
        .Bindable("CoinsCount", [] { return kShownCoins; })
        .Bindable("IsHeroTabActive", &Self::IsActive<&Self::_heroTab>)
        .Bindable("IsBackpackTabActive", &Self::IsActive<&Self::_backpackTab>)
        .Bindable("IsCraftTabActive", &Self::IsActive<&Self::_craftTab>)
        .Bindable("IsChestTabActive", &Self::IsActive<&Self::_chestTab>)
        .Bindable("IsChestAvailable", [] { return false; })
        .Callable("OpenBackpack", &Self::OpenBackpack)
        .Callable("OpenCraft", &Self::OpenCraft)
        .Callable("OpenHeroTab", [](Self& self) { self.TurnOn(*self._heroTab); })
        .Callable("OpenCraftTab", [](Self& self) { self.TurnOn(*self._craftTab); })
        .Callable("OpenBackpackTab", &Self::OpenBackpackTab)
        .Callable("OpenMapTab", [] {})
        .Callable("CloseWindow", &Self::Close);
}

Handle<ItemStorage> GameMenuWindow::Backpack() const {
    // Goes from the screen to its controller's pawn and that pawn's BackpackData. If the manager
    // is not a PlayerUI, or the pawn has no BackpackData, OwnBackpack is returned, which may
    // itself be null.
    const auto* screen = dynamic_cast<PlayerUI*>(&Manager());
    const auto* carried = screen ? TryGetComponent<BackpackData>(screen->Controller()->Pawn()) : nullptr;
    return carried ? Handle<ItemStorage>(carried->Storage()) : OwnBackpack;
}

void GameMenuWindow::OpenBackpackTab() {
    // Has to be set before TurnOn, which hands TabData to the tab; otherwise the tab would get
    // whatever data was left there.
    TabsHistory().TabData = Backpack();
    TurnOn(*_backpackTab);
}

void HeroTab::Describe(TypeBuilder<HeroTab>& type) {
    type.Base<AnItemsTab>().Bindable("TotalDefencePoints", [] { return kShownDefencePoints; });
}

void CraftTab::Describe(TypeBuilder<CraftTab>& type) {
    // Without a selected recipe RecipeName is empty and RecipeItemId is 0, so neither binding
    // follows a null pointer.
    type.Base<AnItemsTab>()
        .Field("_window", &CraftTab::_window)
        .Bindable("CategoryName", [](const CraftTab& tab) { return EnumName(tab._selectedCategory); })
        .Bindable("RecipeName",
                  [](const CraftTab& tab) { return tab._selectedRecipe ? tab._selectedRecipe->Name() : ""; })
        .Bindable("RecipeDescrption", [] { return " < select recipe on the left ..."; })
        .Bindable("RecipeItemId",
                  [](const CraftTab& tab) { return tab._selectedRecipe ? tab._selectedRecipe->Type().RawUid() : 0; })
        .Bindable("IsRecipesAvailable", [](const CraftTab& tab) { return tab._anyRecipeAvailable; })
        .Bindable("CraftStationAvailable", [](const CraftTab& tab) { return !tab._selectedRecipe; })
        .Bindable("CraftAvailable", &CraftTab::CraftAvailable)
        .Bindable("CraftedItemsCount", [](const CraftTab& tab) { return tab._craftedItem.Value(); })
        .Bindable("GetRecipeIngradientName", [](int) { return ""; })
        .Bindable("GetRecipeIngradientItemId", [](int) { return 0; })
        .Bindable("GetRecipeIngradientCount", [](int) { return 0; })
        .Bindable("IsRecipeIngradientEnaugh", [](int) { return true; })
        .Bindable("IsCategorySelected",
                  [](const CraftTab& tab, int index) { return CraftCategory(index) == tab._selectedCategory; })
        .Bindable(
            "IsRecipeSelected",
            [](const CraftTab& tab, BindableDataStore& row) { return row.MainObject == Boxed(tab._selectedRecipe); })
        .Callable("SelectCategory", &CraftTab::SelectCategory)
        .Callable("Craft", &CraftTab::Craft)
        .Callable("TakeItemToBackpack", &CraftTab::TakeItemToBackpack);
}

void CraftTab::SelectCategory(int category) {
    // The exchange stores the new category and returns the old one, so a repeated choice changes
    // nothing. From Blocks, 3 selects Tools and refills; a second 3 does not.
    if (std::exchange(_selectedCategory, CraftCategory(category)) != CraftCategory(category)) RefillRecipes();
}

void CraftTab::RefillRecipes() {
    // _craftedItem is left alone, so an item not yet taken survives a change of category or a
    // reopening of the tab.
    _availableRecipes.clear();
    _selectedRecipe = nullptr;
    _anyRecipeAvailable = false;
    RebindAll();
}

void CraftTab::Craft() {
    // CraftAvailable demands an empty _craftedItem, so a second craft cannot overwrite an item
    // that still waits to be taken.
    if (CraftAvailable()) _craftedItem = Item(_selectedRecipe->Type(), 1);
    RebindAll();
}

void CraftTab::TakeItemToBackpack() {
    const Handle<ItemStorage> backpack = _window->Backpack();
    // The order matters: a null backpack is caught before the call, and the item is cleared only
    // once TryAdd succeeds, so a refused item stays for another try.
    if (_craftedItem != Item() && backpack && backpack->TryAdd(_craftedItem)) _craftedItem = {};
    RebindAll();
}

}  // namespace hud
