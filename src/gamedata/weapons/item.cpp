/*
 * Stores an item as four bytes, the type and then the value, and formats it as text; Load must
 * read in the order Save writes.
 */
#include "gamedata/weapons/item.h"

#include "engine/text/format.h"
#include "framework/serialization/store_ptr.h"

namespace gamedata {

void Item::Save(StorePtr& store) const {
    store.WriteUInt16(_type.RawUid());
    store.WriteUInt16(_value);
}

void Item::Load(StorePtr& store) {
    _type = EntityType(store.ReadUInt16());
    _value = store.ReadUInt16();
}

std::string Item::ToString() const {
    return Format("{0} - {1}", _type, _value);
}

}  // namespace gamedata
