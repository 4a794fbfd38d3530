#include "ui/binding/collection_binder.h"

#include <stdexcept>

#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"

namespace ui {

void CollectionBinder::Describe(TypeBuilder<CollectionBinder>& type) {
    type.Base<ABinder>()
        .With(BindToAttribute{&typeid(Collection)})
        .Field("_container", &CollectionBinder::_container)
        .Field("_prefab", &CollectionBinder::_prefab)
        .Field("_prefabGroup", &CollectionBinder::_prefabGroup)
        .Field("_usePrefabScale", &CollectionBinder::_usePrefabScale)
        .Field("_continueExistingFill", &CollectionBinder::_continueExistingFill)
        .Field("_useSmartPool", &CollectionBinder::_useSmartPool)
        .Field("_fillStepDelay", &CollectionBinder::_fillStepDelay)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_fillStepCountItems", &CollectionBinder::_fillStepCountItems)
        .Field("_clearOnDisable", &CollectionBinder::_clearOnDisable);
}

void CollectionBinder::Pool::Prepare(const ObjectTemplate& source, Object& shelf) {
    if (!source) return;
    // A template copied active would stand beside the list as a row of its own, so every template is kept hidden.
    Template = source.Original ? source.Original.Get() : &source.Instantiate(&shelf, EActivation::Inactive);
    Template->SetActive(false);
    Template->SetParent(&shelf);
}

Object& CollectionBinder::Pool::Take(Object& parent) {
    if (!Spare.empty()) {
        Object* spare = Spare.front();
        Spare.pop_front();
        if (spare && !spare->IsDestroyPending()) {
            spare->SetParent(&parent);
            return *spare;
        }
    }
    return Instantiate(*Template, &parent, EActivation::Inactive);
}

void CollectionBinder::Pool::Put(Object* copy, bool keep) {
    if (!copy) return;
    copy->SetActive(false);
    if (copy->IsDestroyPending()) return;
    if (keep) {
        // Beside the template, so that whatever counts the container's children sees only rows.
        copy->SetParent(Template ? Template->Parent() : nullptr);
        Spare.emplace_back(copy);
    } else {
        copy->SetParent(nullptr);
        copy->Destroy();
    }
}

void CollectionBinder::Awake() {
    // Left live until the list first shows, the template's own binders would read its empty store and hide parts of
    // it, and every row copied from it would keep those parts hidden for good; so it is put away as it wakes.
    if (_container) {
        Object& shelf = _container->Parent() ? *_container->Parent() : *_container;
        _prefabInstances.Prepare(_prefab, shelf);
        _groupInstances.Prepare(_prefabGroup, shelf);
    }
    if (_usePrefabScale && _prefabInstances.Template) _prefabScale = _prefabInstances.Template->LocalScale();
    ValueBinder::Awake();
}

void CollectionBinder::OnDisable() {
    ABinder::OnDisable();
    // A fill ends with its binder switched off, as every routine of a component does.
    _fill.Stop();
    if (_clearOnDisable) RemoveRows(true);
}

Object* CollectionBinder::RowOf(const Boxed& item) const {
    const std::optional<size_t> index = FindRow(item);
    return index ? _items[*index].Row.Get() : nullptr;
}

void CollectionBinder::Bind(bool) {
    if (!_container || !_prefabInstances.Template || !_getter) return;
    // An earlier fill left running would place its stale items among the new rows and then remove the new ones.
    _fill.Stop();
    const int fill = ++_fillCount;
    Collection collection = _getter();
    // Headers left from an earlier grouping would stand over rows that they no longer group, so each bind gives them
    // back.
    for (Object* group : std::exchange(_itemsGroup, {})) PutGroupInstance(group);
    if (collection.IsEmpty() || !_useSmartPool) RemoveRows(true);
    if (collection.IsEmpty()) return;
    Task<> running = FillItems(std::move(collection));
    running.LogErrors();
    if (fill == _fillCount) _fill = std::move(running);
}

Task<> CollectionBinder::FillItems(Collection collection) {
    const int fill = _fillCount;
    if (collection.Comparer()) _comparer = collection.Comparer();
    for (PlacedRow& placed : _items) placed.Seen = false;
    _itemsContainer = _container;
    _widgetIndex = _continueExistingFill ? _container->ChildCount() : 0;
    collection.FillItemsStart()(*this);

    const Boxed none;
    const std::span items(collection.begin(), collection.end());
    for (int index = 0; index < std::ssize(items) && fill == _fillCount; ++index) {
        if (index > 0 && index % std::max(1, _fillStepCountItems) == 0 && _fillStepDelay != 0) co_await StepPause();
        const Boxed& item = items[index];
        if (!item.HasValue()) throw std::invalid_argument(ToString() + ": an item is missing");
        if (collection.GroupInjector()) {
            collection.GroupInjector()(
                {index > 0 ? items[index - 1] : none, item, index, _widgetIndex,
                 [&](int /*prefabIndex*/, const Boxed& header) { InjectGroup(collection, header); }});
        }
        PlaceRow(collection, item, index);
    }
    if (fill != _fillCount) co_return;  // a row's set-up has bound the list again
    RemoveRows(false);
    collection.FillItemsDone()(*this);
}

Wait CollectionBinder::StepPause() const {
    const int frameRate = FrameLoop::TargetFrameRate();
    return _fillStepDelay < 0 ? NextFrame() : Delay(std::max(frameRate > 0 ? 1.0f / frameRate : 0, _fillStepDelay));
}

void CollectionBinder::InjectGroup(const Collection& collection, const Boxed& injectionItem) {
    if (!_groupInstances.Template)
        throw std::invalid_argument(ToString() + ": a header is injected without a group template");
    if (!collection.GroupSetup())
        throw std::invalid_argument(ToString() + ": a header is injected without a group setup");
    Object& group = PopGroupInstance(*_container);
    group.SetLocalScale(Vec3(1));
    group.SetSiblingIndex(_widgetIndex++);
    _itemsGroup.emplace_back(group);
    if (const auto* content = group.Get<CollectionBinder_GroupContent>()) _itemsContainer = content->ItemsContainer;
    collection.GroupSetup()(group, injectionItem);
    group.SetActive(true);
}

void CollectionBinder::PlaceRow(const Collection& collection, const Boxed& item, int index) {
    const size_t at = FindRow(item).value_or(_items.size());
    if (at == _items.size()) _items.emplace_back();
    const bool isNew = !_items[at].Row;
    Object& row = isNew ? PopPrefabInstance(*_itemsContainer) : *_items[at].Row;
    _items[at] = {item, row, true};
    _searchFrom = at + 1;

    // A kept row follows its item into the group that holds it now: groups are taken afresh each fill, so the one
    // that it sat in may head another group.
    row.SetParent(_itemsContainer);
    row.SetSiblingIndex(_widgetIndex++);  // past the end of a group's own container, it goes last there
    row.SetLocalScale(_prefabScale);
    if (collection.Setup()) collection.Setup()(row, item, isNew, index);
    row.SetActive(true);
}

std::optional<size_t> CollectionBinder::FindRow(const Boxed& item) const {
    for (size_t step = 0; step < _items.size(); ++step) {
        const size_t at = (_searchFrom + step) % _items.size();
        if (_comparer ? _comparer(_items[at].Item, item) : _items[at].Item == item) return at;
    }
    return std::nullopt;
}

void CollectionBinder::RemoveRows(bool evenSeen) {
    std::vector<Handle<Object>> stale;
    std::erase_if(_items, [&](const PlacedRow& placed) {
        if (evenSeen || !placed.Seen) stale.push_back(placed.Row);
        return evenSeen || !placed.Seen;
    });
    for (Object* row : stale) PutPrefabInstance(row);
}

void CollectionBinder_GroupContent::Describe(TypeBuilder<CollectionBinder_GroupContent>& type) {
    type.Field("ItemsContainer", &CollectionBinder_GroupContent::ItemsContainer);
}

}  // namespace ui
