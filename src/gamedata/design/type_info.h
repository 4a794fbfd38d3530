#pragma once

#include "gamedata/ids/entity_type.h"

namespace gamedata {

class GDInfo;
struct StatsAccum;

/// Base of every design record: what the designers say about one entity type.
class TypeInfo : public Pinned {
public:
    enum class UseClassKind : uint8_t {
        None = 0,
        Block = 1,
        MeleeHit = 2,
        MagicHit = 4,
        Rod = 5,
        BlockObject = 6,
        Liquid = 7,
        Pickaxe = 8,
        Potion = 9,
        Heart = 10,
        Spawn = 20,
        ShootHit = 21,
        ThrowHit = 22,
        ThrowInTargetHit = 23,
    };
    enum class ShootHitKind : uint8_t { Gun, MachineGun };

    static constexpr int MaxStackCount = 1;

    static void Describe(TypeBuilder<TypeInfo>& type);
    virtual ~TypeInfo() = default;

    EntityType Type() const { return _id; }
    const std::string& Name() const { return _name; }

    virtual std::string ToString() const;
    virtual void UpdateStats(StatsAccum&) const {}
    /// Runs once, when the record's section is initialised.
    virtual void Init(GDInfo&) {}
    /// Repairs a record that was edited by hand. The game never calls it.
    virtual void OnValidate() {}

private:
    EntityType _id;
    std::string _name;
};

/// Owns the records of one category and finds them by id.
class GdInfoSection : public Pinned {
public:
    static void Describe(TypeBuilder<GdInfoSection>& type);
    virtual ~GdInfoSection() = default;

    /// The records in stored order.
    const std::vector<const TypeInfo*>& Types() const { return _records; }

    /// The records of class T, in stored order.
    template <class T>
    std::vector<const T*> TypesOf() const {
        std::vector<const T*> found;
        for (const TypeInfo* record : _records) {
            if (const auto* typed = dynamic_cast<const T*>(record)) found.push_back(typed);
        }
        return found;
    }

    /// Null for an unknown id; a record that is not a T throws.
    template <class T = TypeInfo>
    const T* Get(EntityType id) const {
        const TypeInfo* record = Find(id);
        return record ? &dynamic_cast<const T&>(*record) : nullptr;
    }
    template <class T = TypeInfo>
    const T* Get(uint16_t uid) const {
        return Get<T>(EntityType(uid));
    }

    virtual void InitSection(GDInfo& info);

protected:
    const std::vector<std::unique_ptr<TypeInfo>>& StoredTypes() { return _types; }
    TypeInfo* Find(EntityType id) const;

private:
    friend class GDInfo;

    std::vector<std::unique_ptr<TypeInfo>> _types;  // damaged data may leave holes
    std::vector<const TypeInfo*> _records;          // the same without holes
    std::unordered_map<EntityType, TypeInfo*> _infos;
};

}  // namespace gamedata
