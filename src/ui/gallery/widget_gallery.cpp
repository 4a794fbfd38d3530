/*
 * Feeds a sample scene with made-up prices, rifles and scores, and lets its controls change them.
 * Commands and most setters store a value and then rebind by name the properties that show it.
 * Derived properties must be named too: Damage goes with Count, and CanBuy with Coins.
 */
#include "ui/gallery/widget_gallery.h"

#include <numeric>

#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "gamedata/economy/price.h"
#include "ui/binding/data_store.h"

namespace ui {
namespace {

// The starting 12450 coins cover four purchases; the 2450 then left are too few, and CanBuy turns
// false.
constexpr Price kGalleryPrice{ECurrency::MoneySoft, 2500};
constexpr int kGalleryScoreRows = 500;

}  // namespace

void WidgetGallery::Describe(TypeBuilder<WidgetGallery>& type) {
    using Self = WidgetGallery;
    type.Base<UIManager>()
        .Field("_details", &Self::_details)
        .Field("_notice", &Self::_notice)
        .Field("_buyPopup", &Self::_buyPopup)
        .Bindable("Page", &Self::_page, &Self::SetPage)
        .Bindable("Coins", &Self::_coins)
        .Bindable("Count", &Self::_count)
        .Bindable("Volume", &Self::_volume, &Self::SetVolume)
        .Bindable("Hints", &Self::_hints, [](Self& self, bool on) { self._hints = on; })
        .Bindable("Name", &Self::_name, [](Self& self, std::string name) { self._name = std::move(name); })
        .Bindable("Cost", [] { return kGalleryPrice; })
        .Bindable("CanBuy", [](const Self& self) { return self._coins >= static_cast<int>(kGalleryPrice.Amount); })
        .Bindable("Damage",
                  [](const Self& self) {
                      // The starting count of 3 gives a new value of 78, a change of 18. A count
                      // of 10 reaches the 120 at the end of the scale, and a negative count turns
                      // the change into a loss.
                      DeltaProp damage(60, 60.0f + 6 * self._count);
                      damage.GlobalMaximum = damage.MaxValue = 120;
                      return damage;
                  })
        .Bindable("Rifles", &Self::Rifles)
        .Bindable("Scores", &Self::Scores)
        .Callable("More", [](Self& self) { self.StepCount(1); })
        .Callable("Fewer", [](Self& self) { self.StepCount(-1); })
        .Callable("Buy", &Self::AskToBuy)
        .Callable("OpenDetails", [](Self& self) { self._details.Open(); })
        .Callable("OpenNotice", [](Self& self) { self._notice.Open(); })
        .Callable("Reverse", [](Self& self) {
            self._rowsReversed = !self._rowsReversed;
            self.RebindProperty("Scores");
        });
}

Collection WidgetGallery::Rifles() {
    const std::vector<std::string> names = {"Wren",   "Kestrel", "Drover",  "Magpie",
                                            "Shrike", "Heron",   "Goshawk", "Condor"};
    return Collection::Of<BindableDataStore>(
        names, [this](BindableDataStore& card, const std::string& name, bool, int index) {
            card.SetValue("Name", name);
            card.SetValue("Picture", Sprite::Load("pictures/rifles/" + ToLower(name) + ".png"));
            card.SetValue("Cost", 1500 * index);
            // Index 4 still gives 0, while index 5 gives 15.
            card.SetValue("Level", index > 4 ? 3 * index : 0);
            card.SetValue("Chosen", index == _chosenRifle);
            // The lambda runs long after this loop, so it holds its own copy of the index. The
            // whole list is rebound because the card chosen before must lose its mark as well.
            card.Click = {this, [this, index](BindableDataStore&) {
                              _chosenRifle = index;
                              RebindProperty("Rifles");
                          }};
        });
}

Collection WidgetGallery::Scores() {
    std::vector<int> places(kGalleryScoreRows);
    // Places start at 1, which keeps the division below from meeting a zero.
    std::iota(places.begin(), places.end(), 1);
    if (_rowsReversed) std::reverse(places.begin(), places.end());
    return Collection::Of<BindableDataStore>(places, [](BindableDataStore& row, int place) {
        row.SetValue("Place", place);
        // Whole division: place 7 scores 12857 and place 500 scores 180. The score follows the
        // place and not the position, so reversing the rows keeps each pair together.
        row.SetValue("Score", 90000 / place);
    });
}

void WidgetGallery::SetPage(int page) {
    _page = page;
    RebindProperty("Page");
}

void WidgetGallery::SetVolume(float volume) {
    _volume = volume;
    RebindProperty("Volume");
}

void WidgetGallery::StepCount(int step) {
    _count += step;
    RebindProperty({"Count", "Damage"});
}

void WidgetGallery::AskToBuy() {
    // Coins are taken only when the right choice is clicked; opening the popup costs nothing.
    // _buyPopup is used unchecked, so the scene must have filled that field.
    const auto pay = [this](ChoosePopupView&) {
        _coins -= static_cast<int>(kGalleryPrice.Amount);
        RebindProperty({"Coins", "CanBuy"});
    };
    _buyPopup->Open({.MessageParams = TextParams{"Kestrel", kGalleryPrice.Amount}, .OnRightChoiceClick = {this, pay}});
}

}  // namespace ui
