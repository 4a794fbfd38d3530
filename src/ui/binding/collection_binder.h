#pragma once

#include <deque>

#include "engine/scene/instantiate.h"
#include "ui/binding/binder.h"
#include "ui/binding/collection.h"

namespace ui {

/// Keeps one row for each item of a collection, in the items' order: copies of its row template in its container.
class CollectionBinder final : public ValueBinder<Collection> {
public:
    static void Describe(TypeBuilder<CollectionBinder>& type);

    Object& Container() const { return *_container; }
    /// The row of that item, if it has one.
    Object* RowOf(const Boxed& item) const;
    bool IsFilling() const { return !_fill.IsDone(); }

    void Awake() override;
    void OnDisable() override;

private:
    /// The copies of one template.
    struct Pool {
        void Prepare(const ObjectTemplate& source, Object& shelf);
        Object& Take(Object& parent);
        void Put(Object* copy, bool keep);

        Handle<Object> Template;
        std::deque<Handle<Object>> Spare;
    };
    struct PlacedRow {
        Boxed Item;
        Handle<Object> Row;
        bool Seen = false;  // by the running fill
    };

    // Rows and groups are taken from their spares or made anew, and given back to them or destroyed.
    Object& PopPrefabInstance(Object& parent) { return _prefabInstances.Take(parent); }
    void PutPrefabInstance(Object* row) { _prefabInstances.Put(row, _useSmartPool); }
    Object& PopGroupInstance(Object& parent) { return _groupInstances.Take(parent); }
    void PutGroupInstance(Object* group) { _groupInstances.Put(group, _useSmartPool); }

    void Bind(bool init) override;
    Task<> FillItems(Collection collection);
    Wait StepPause() const;
    void InjectGroup(const Collection& collection, const Boxed& injectionItem);
    void PlaceRow(const Collection& collection, const Boxed& item, int index);
    std::optional<size_t> FindRow(const Boxed& item) const;
    void RemoveRows(bool evenSeen);

    Handle<Object> _container;
    ObjectTemplate _prefab;
    ObjectTemplate _prefabGroup;
    bool _usePrefabScale = false;
    bool _continueExistingFill = false;  // rows go after the children that the container has
    bool _useSmartPool = false;          // items keep their rows, and spare rows are kept for later
    float _fillStepDelay = 0;            // seconds between steps; negative for one frame
    int _fillStepCountItems = 1;
    bool _clearOnDisable = true;

    Pool _prefabInstances, _groupInstances;
    std::vector<PlacedRow> _items;
    std::vector<Handle<Object>> _itemsGroup;
    std::function<bool(const Boxed&, const Boxed&)> _comparer;
    Handle<Object> _itemsContainer;  // of the group that is being filled
    int _widgetIndex = 0;
    Vec3 _prefabScale{1};    // of every row
    size_t _searchFrom = 0;  // items mostly come in the order of the last fill
    int _fillCount = 0;
    Task<> _fill;
};

/// On a group's template: the rows of the group go into `ItemsContainer`.
class CollectionBinder_GroupContent final : public Component {
public:
    static void Describe(TypeBuilder<CollectionBinder_GroupContent>& type);

    Handle<Object> ItemsContainer;
};

}  // namespace ui
