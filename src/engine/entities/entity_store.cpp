/*
 * Stores entities as versioned slots and components as one column per kind, with cells found by
 * entity index and a separate list of owners. Selection starts from the owners of the first kind
 * asked for and filters them by the rest. Removing a component only marks its cell absent, and the
 * next user of that index gets the same memory back, reset. A destroyed entity's slot is freed
 * once no component holds it, and its version then rises so that old handles stop matching.
 */
#include "engine/entities/entity_store.h"

#include "engine/entities/entity_query.h"
#include "engine/text/format.h"

namespace engine {

Entity EntityStore::CreateEntity(const Archetype& kinds) {
    auto index = static_cast<int32_t>(_slots.size());
    if (_freeIndices.empty()) {
        _slots.emplace_back();
    } else {
        index = _freeIndices.front();
        _freeIndices.erase(_freeIndices.begin());
    }
    _slots[index].exists = true;
    const Entity entity{index, _slots[index].version};
    for (const ComponentKind* kind : kinds) Add(entity, *kind);
    return entity;
}

void EntityStore::DestroyEntity(Entity entity) {
    if (!Exists(entity)) return;
    // Components that outlive the entity stay attached, and while one remains the entity still
    // exists for `Exists` and for queries. Removing the last of them through `Remove` frees the
    // slot.
    for (const Column& column : _columns) {
        if (column.kind && !column.kind->OutlivesEntity) Detach(entity, *column.kind);
    }
    _slots[entity.Index].awaitsCleanUp = true;
    ReleaseIfCleanedUp(entity);
}

void EntityStore::DestroyEntity(const EntityQuery& query) {
    for (const Entity entity : query.ToEntityArray()) DestroyEntity(entity);
}

size_t EntityStore::EntityCount() const {
    return _slots.size() - _freeIndices.size();
}

std::vector<Entity> EntityStore::Select(const Archetype& all, const Archetype& none) const {
    std::vector<Entity> entities;
    SelectInto(entities, all, none);
    return entities;
}

void EntityStore::SelectInto(std::vector<Entity>& entities, const Archetype& all, const Archetype& none) const {
    entities.clear();
    if (all.empty()) {
        // This lists free slots too; the filter below drops them because `Matches` checks
        // `Exists`.
        for (int32_t index = 0; const Slot& slot : _slots) entities.push_back({index++, slot.version});
    } else if (all.front()->Index < _columns.size()) {
        entities.assign(_columns[all.front()->Index].owners.begin(), _columns[all.front()->Index].owners.end());
    }
    std::erase_if(entities, [&](Entity entity) { return !Matches(entity, all, none); });
}

EntityStore::Walk::Walk(const EntityStore& store, const Archetype& all, const Archetype& none)
    : Entities(store._walksInProgress < store._walkLists.size() ? store._walkLists[store._walksInProgress]
                                                                : store._walkLists.emplace_back()),
      _store(store) {
    store.SelectInto(Entities, all, none);
    // Counted only after the list is filled: if that throws, the destructor does not run, and the
    // depth must not have changed. A walk inside a visit of the outermost one finds 1 here and so
    // uses the second list.
    ++store._walksInProgress;
}

bool EntityStore::Any(const Archetype& all, const Archetype& none) const {
    const auto matches = [&](Entity entity) { return Matches(entity, all, none); };
    if (all.empty()) {
        for (int32_t index = 0; const Slot& slot : _slots) {
            if (matches({index++, slot.version})) return true;
        }
        return false;
    }
    return all.front()->Index < _columns.size() && std::ranges::any_of(_columns[all.front()->Index].owners, matches);
}

void EntityStore::Clear() {
    // `Select` returns a copy, so the loop is unaffected by the removals. With the outliving kinds
    // detached as well, `DestroyEntity` frees the slot at once.
    for (const Entity entity : Select({})) {
        for (const Column& column : _columns) {
            if (column.kind) Detach(entity, *column.kind);
        }
        DestroyEntity(entity);
    }
}

void EntityStore::ThrowMissing(Entity entity, const ComponentKind& kind) {
    throw std::invalid_argument(Format("{0} has no component {1}", entity, kind.Name()));
}

void* EntityStore::Add(Entity entity, const ComponentKind& kind) {
    if (!Exists(entity)) throw std::invalid_argument(Format("Cannot add {0}: {1} does not exist", kind.Name(), entity));
    if (kind.Index >= _columns.size()) _columns.resize(kind.Index + 1);
    Column& column = _columns[kind.Index];
    column.kind = &kind;
    // Columns grow only when something is added to them, so a cell list may be shorter than the
    // slot list; `FindPresent` allows for that.
    column.cells.resize(_slots.size());

    Cell& cell = column.cells[entity.Index];
    // A component already present keeps its value, so a kind listed twice in an archetype is added
    // once.
    if (cell.present) return cell.value.get();
    if (cell.value) {
        kind.Reset(cell.value.get());
    } else {
        cell.value.reset(kind.Create(), kind.Delete);
    }
    cell.present = true;
    column.owners.push_back(entity);
    return cell.value.get();
}

void EntityStore::Remove(Entity entity, const ComponentKind& kind) {
    if (!Exists(entity)) return;
    Detach(entity, kind);
    ReleaseIfCleanedUp(entity);
}

void EntityStore::Detach(Entity entity, const ComponentKind& kind) {
    if (!Find(entity, kind)) return;
    Column& column = _columns[kind.Index];
    column.cells[entity.Index].present = false;
    // This keeps the order of the remaining owners, on which the order of `Select` rests. A
    // component added again goes to the end.
    std::erase(column.owners, entity);
}

void EntityStore::ReleaseIfCleanedUp(Entity entity) {
    Slot& slot = _slots[entity.Index];
    const auto holds = [&](const Column& column) { return column.kind && Find(entity, *column.kind); };
    // Without the flag, an entity that merely lost its last component would be freed; it goes on
    // existing until it is destroyed.
    if (!slot.awaitsCleanUp || std::any_of(_columns.begin(), _columns.end(), holds)) return;
    // After entity 4:1 is released, the next user of index 4 is 4:2, and `Exists` rejects 4:1.
    slot = {.version = slot.version + 1};
    _freeIndices.push_back(entity.Index);
}

}  // namespace engine
