/*
 * Indexes a section's records by id and then initialises them, doing nothing when the index is
 * already filled.
 */
#include "gamedata/design/type_info.h"

#include "engine/log.h"
#include "engine/text/format.h"
#include "engine/types/meta_type.h"

namespace gamedata {

std::string TypeInfo::ToString() const {
    return Format("{0}({1})", _id, ShortTypeName(typeid(*this)));
}

void GdInfoSection::InitSection(GDInfo& info) {
    if (!_infos.empty()) return;
    constexpr size_t kSectionCapacity = 20;
    _records.clear();
    _infos.reserve(kSectionCapacity);
    std::vector<TypeInfo*> added;
    for (const auto& record : _types) {
        if (!record) continue;
        _records.push_back(record.get());
        // A record with no id or a repeated one stays in Types() but is neither found by id nor
        // initialised.
        if (!record->Type().IsNone() && _infos.emplace(record->Type(), record.get()).second)
            added.push_back(record.get());
    }
    // Starts after the index is complete, so an Init can find later records of its own section.
    for (TypeInfo* record : added) Guarded(record->Name(), [&] { record->Init(info); });
}

TypeInfo* GdInfoSection::Find(EntityType id) const {
    const auto found = _infos.find(id);
    return found == _infos.end() ? nullptr : found->second;
}

}  // namespace gamedata
