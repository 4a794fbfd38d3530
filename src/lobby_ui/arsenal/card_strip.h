#pragma once

#include <algorithm>

#include "engine/tasks/task.h"
#include "lobby_ui/layer.h"
#include "ui/widgets/custom_scroll_rect.h"

namespace lobby_ui {

/// The items of a row of cards and the chosen one, with what its arrows and its scroll view need to know.
template <class Item>
struct CardStrip {
    /// -1 when the chosen item is not listed.
    int SelectedIndex() const {
        const auto found = std::find(Items.begin(), Items.end(), Selected);
        return found == Items.end() ? -1 : static_cast<int>(found - Items.begin());
    }
    bool HasLeft() const { return !Items.empty() && Items.front() != Selected; }
    bool HasRight() const { return !Items.empty() && Items.back() != Selected; }
    /// The item that many places on, within the list.
    Item Beside(int step) const {
        return Items.empty() ? Selected : Items[std::clamp<int>(SelectedIndex() + step, 0, std::ssize(Items) - 1)];
    }

    /// Tells each card in the view which item is chosen.
    template <class Card>
    void MarkCards(const CustomScrollRect& view) const {
        for (Card* card : view.Owner().GetAllInChildren<Card>()) card->UpdateSelected(Selected);
    }

    /// Scrolls to the chosen card, once the cards have been laid out.
    Task<> Centre(Handle<CustomScrollRect> view) const {
        co_await NextFrame();
        if (view && view->IsActiveAndEnabled() && SelectedIndex() >= 0) view->SetCenteringTarget(SelectedIndex());
    }

    std::vector<Item> Items;
    Item Selected{};
};

}  // namespace lobby_ui
