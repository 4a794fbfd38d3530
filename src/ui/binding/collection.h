#pragma once

#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/boxed.h"

namespace ui {

class CollectionBinder;

/// What a view model hands to a list: its items, and how to fill a row from one.
///     Collection Weapons() { return Collection::Of<WeaponCard>(_weapons, [](WeaponCard& card, EntityType id) { ... });
///     }
class Collection {
public:
    using Comparison = std::function<bool(const Boxed&, const Boxed&)>;

    /// Where a group's header may go: before `Item`.
    struct GroupPlace {
        const Boxed& PreviousItem;  // none before the first
        const Boxed& Item;
        int Index;
        int WidgetIndex;
        std::function<void(int prefabIndex, const Boxed& injectionItem)> Inject;  // the index is not read
    };

    /// `setup` takes the row's `Widget` component (or the row, for `Object`) and the item, and may also take
    /// `bool isNew, int index`. A widget that is a view model is rebound after it. A new row is not yet active then.
    /// `comparer` says which item of an earlier fill an item is, so that it keeps its row; by default, an equal one.
    /// Neither `fillItemsDone` nor `fillItemsStart` is called for an empty collection.
    template <class Widget = Object, class Range, class Fill>
    static Collection Of(const Range& items, Fill setup, Comparison comparer = {},
                         Callback<CollectionBinder&> fillItemsDone = {},
                         Callback<CollectionBinder&> fillItemsStart = {}) {
        using Item = std::remove_cvref_t<decltype(*std::begin(items))>;
        Collection collection;
        for (const Item& item : items) collection._collection.emplace_back(item);
        collection._comparer = std::move(comparer);
        collection._fillItemsDone = std::move(fillItemsDone);
        collection._fillItemsStart = std::move(fillItemsStart);
        collection._setup = [setup](Object& row, const Boxed& item, bool isNew, int index) {
            FillWidget<Widget>(row, [&](Widget& widget) {
                if constexpr (std::is_invocable_v<Fill, Widget&, const Item&>) {
                    setup(widget, item.As<Item>());
                } else {
                    setup(widget, item.As<Item>(), isNew, index);
                }
            });
        };
        return collection;
    }

    /// Puts a header before each item whose `keyOf(item)` differs from the previous one's, and fills it with
    /// `setup(widget, firstItemOfTheGroup)`.
    template <class Item, class Widget = Object, class KeyOf, class Fill>
    Collection& GroupedBy(KeyOf keyOf, Fill setup) {
        _groupInjector = [keyOf](const GroupPlace& place) {
            if (place.Index == 0 || keyOf(place.PreviousItem.As<Item>()) != keyOf(place.Item.As<Item>()))
                place.Inject(0, place.Item);
        };
        _groupSetup = [setup](Object& header, const Boxed& item) {
            FillWidget<Widget>(header, [&](Widget& widget) { setup(widget, item.As<Item>()); });
        };
        return *this;
    }

    bool IsEmpty() const { return _collection.empty(); }
    /// A collection is walked as its items.
    auto begin() const { return _collection.begin(); }
    auto end() const { return _collection.end(); }

    using RowSetup = std::function<void(Object& row, const Boxed& item, bool isNew, int index)>;
    using Injector = std::function<void(const GroupPlace&)>;
    using HeaderSetup = std::function<void(Object& header, const Boxed& injectionItem)>;
    const Comparison& Comparer() const { return _comparer; }
    const RowSetup& Setup() const { return _setup; }
    const Injector& GroupInjector() const { return _groupInjector; }
    const HeaderSetup& GroupSetup() const { return _groupSetup; }
    const Callback<CollectionBinder&>& FillItemsStart() const { return _fillItemsStart; }
    const Callback<CollectionBinder&>& FillItemsDone() const { return _fillItemsDone; }

private:
    std::vector<Boxed> _collection;
    Comparison _comparer;
    RowSetup _setup;
    Injector _groupInjector;
    HeaderSetup _groupSetup;
    Callback<CollectionBinder&> _fillItemsStart;
    Callback<CollectionBinder&> _fillItemsDone;

    template <class Widget, class Fill>
    static void FillWidget(Object& row, Fill fill) {
        if constexpr (std::is_same_v<Widget, Object>) {
            fill(row);
        } else {
            Widget& widget = row.Require<Widget>();
            fill(widget);
            if constexpr (std::is_base_of_v<APropertyBindableBehaviour, Widget>) widget.MakeBindReadyAndRebindAll();
        }
    }
};

}  // namespace ui
