#pragma once

#include "gamedata/ids/entity_type.h"
#include "lobby_ui/layer.h"
#include "ui/binding/collection.h"
#include "ui/windows/choose_popup_view.h"
#include "ui/windows/ui_window.h"

namespace gamedata {
class MatchGroupInfo;
}
namespace ui {
class BindableDataStore;
class CustomScrollRect;
}  // namespace ui

namespace lobby_ui {

/// Base of the windows that are one strip of cards in groups, with a button for each group. The card in the middle is
/// remembered.
class CardStripWindow : public UIWindow {
public:
    static void Describe(TypeBuilder<CardStripWindow>& type);

    bool IsSelectedGroup(int indexGroup) const;
    void SetLastSelectedVariant();
    /// Asks first when the battle's box would find no free slot.
    void PlayAction(EntityType matchId);
    void GoToLootboxes();

    void Show(bool fromHistory) override;
    void Hide(bool toHistory) override;
    void OnDisable() override;

protected:
    virtual Collection Cards() = 0;
    /// True from the start of the run until this kind of window has restored a selection; then its first card is
    /// centred whatever was stored.
    virtual bool& ScrollToEvent() = 0;
    /// For the group that `header` begins.
    void AddGroupButton(const BindableDataStore& header, const std::string& title, int icon = 0);

private:
    Collection Variants();
    void CurrentSelectedVariantChange(int index);

    Handle<CustomScrollRect> _scrollVariants;
    Handle<Object> _gameModesButtonsContainer;
    ObjectTemplate _gameModeButtonPrefab;
    Handle<ChoosePopupView> _notAvaliableLootboxSlots;

protected:
    const MatchGroupInfo* _matchGroup = nullptr;  // the history data of the show

private:
    int _selectedVariant = 0;
    std::vector<int> _groupsItemIndex;  // where each group's first card stands in the strip
};

/// Every match of the group that is its data, by intensity.
class MatchGroupWindow final : public CardStripWindow {
public:
    static void Describe(TypeBuilder<MatchGroupWindow>& type);

private:
    Collection Cards() override;
    bool& ScrollToEvent() override;
};

}  // namespace lobby_ui
