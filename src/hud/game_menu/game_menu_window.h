#pragma once

#include "core/items/item_storage.h"
#include "engine/canvas/layout/rect_transform.h"
#include "hud/game_menu/tabs_window.h"

namespace hud {

/// The menu of a battle in which characters carry items. No shipped mode opens it.
class GameMenuWindow final : public TabsUIWindow {
public:
    static void Describe(TypeBuilder<GameMenuWindow>& type);

    void OpenBackpack() { Open(*_backpackTab, Backpack()); }
    void OpenCraft() { Open(*_craftTab, {}); }

    /// The pawn's; null when it carries none.
    Handle<ItemStorage> Backpack() const;
    float BackBottomOffset() const { return _back->OffsetMin().y; }
    void SetBackBottomOffset(float offset) { _back->SetOffsets({_back->OffsetMin().x, offset}, _back->OffsetMax()); }

    /// Shown in place of the pawn's, in a scene without a battle.
    Handle<ItemStorage> OwnBackpack;

private:
    template <Handle<ATab> GameMenuWindow::* tab>
    bool IsActive() const {
        return _activeTab && _activeTab.Get() == (this->*tab).Get();
    }
    void OpenBackpackTab();

    Handle<ATab> _heroTab, _craftTab, _backpackTab, _chestTab;
    Handle<RectTransform> _back;
};

/// The character's figures.
class HeroTab final : public AnItemsTab {
public:
    static void Describe(TypeBuilder<HeroTab>& type);
};

/// Makes an item from a recipe. There are no crafting stations, so no recipe is ever on offer.
class CraftTab final : public AnItemsTab {
public:
    enum class CraftCategory : int32_t {
        Blocks,
        Ingredients,
        Furniture,
        Tools,
        Weapons,
        Wear,
        Consumables,
        Misc,
        Upgrade
    };

    static void Describe(TypeBuilder<CraftTab>& type);

    void SelectCategory(int category);
    bool CraftAvailable() const { return _craftedItem == Item() && _selectedRecipe; }
    void Craft();
    void TakeItemToBackpack();

private:
    void TurnOnCore(const Boxed& /*data*/) override { RefillRecipes(); }
    void RefillRecipes();

    Handle<GameMenuWindow> _window;
    CraftCategory _selectedCategory = CraftCategory::Blocks;
    const TypeInfo* _selectedRecipe = nullptr;
    Item _craftedItem;
    bool _anyRecipeAvailable = false;
    std::vector<const TypeInfo*> _availableRecipes;  // nothing fills them: no station offers any
};

}  // namespace hud
