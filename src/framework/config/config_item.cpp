/*
 * Forms the nodes of the configuration tree, each with a name, a parent and at most one value:
 * named members, a list of elements or a simple value. An item owns its value and sends it back to
 * its pool along with itself, so two items must never hold the same one. Writing through the index
 * operators creates a missing value of the fitting kind and throws on another kind, while
 * `TryGetItem` answers null.
 */
#include "framework/config/config_item.h"

#include "engine/text/format.h"

namespace framework {
namespace {

[[noreturn]] void ThrowCast(std::string_view name) {
    throw ConfigCastError(Format("The item \"{0}\" holds another kind of value", name));
}

}  // namespace

ConfigItem::~ConfigItem() {
    if (_value) _value->GoBackToPool();
}

ConfigItem* ConfigItem::Get() {
    return ConfigPool<ConfigItem>::Take();
}

ConfigItem& ConfigItem::Init(std::string_view name) {
    SetName(name);
    return *this;
}

ConfigItem& ConfigItem::Init(std::string_view name, ConfigItem* parent) {
    SetName(name);
    _parent = parent;
    return *this;
}

ConfigItem& ConfigItem::Init(std::string_view name, ConfigItem* parent, ConfigValue* value) {
    SetName(name);
    _parent = parent;
    _value = value;
    return *this;
}

// The value is stored without releasing an earlier one, so this is for an item that has none, such
// as one fresh from the pool.
ConfigItem& ConfigItem::Init(ConfigValue* value) {
    _value = value;
    return *this;
}

void ConfigItem::SetName(std::string_view name) {
    // The name is often the item's own already.
    if (name.data() != _name.data() && _name != name) _name = name;
}

ObjectValue* ConfigItem::AsObject() const {
    // The kind is tested before the cast, which is itself unchecked. Null stands for no value as
    // well as for another kind.
    return _value && _value->Kind() == EConfigValueKind::Object ? static_cast<ObjectValue*>(_value) : nullptr;
}

CollectionValue* ConfigItem::AsCollection() const {
    return _value && _value->Kind() == EConfigValueKind::Collection ? static_cast<CollectionValue*>(_value) : nullptr;
}

SimpleValue<>* ConfigItem::AsSimple() const {
    return _value && _value->Kind() == EConfigValueKind::Simple ? static_cast<SimpleValue<>*>(_value) : nullptr;
}

// Only for `ObjectValue` and `CollectionValue`: any other type would be checked as a collection.
template <class Kind>
Kind& ConfigItem::ValueAs() {
    if (!_value) _value = Kind::Get();
    constexpr EConfigValueKind kind =
        std::is_same_v<Kind, ObjectValue> ? EConfigValueKind::Object : EConfigValueKind::Collection;
    if (_value->Kind() != kind) ThrowCast(_name);
    return static_cast<Kind&>(*_value);
}

void ConfigItem::NamedSlot::operator=(ConfigItem* child) const {
    // The name `kSelf` stands for the item itself: its own value is replaced and no member is
    // added.
    if (_name == kSelf) return _holder.TakeValueOf(child);
    if (!_holder._value) _holder._value = ObjectValue::Get();
    // A child that this item cannot take has no other owner.
    if (!_holder.AsObject()) child->GoBackToPool();
    // If the child was just sent back, this throws before touching it, as the holder is no object.
    _holder.SetConfigItem(_name, child);
}

void ConfigItem::TakeValueOf(ConfigItem* child) {
    // The holder takes the value over, where sharing it would leave it with two owners that each put it back into its
    // pool; its children follow it, as their old holder goes back to its pool.
    ConfigValue* const value = std::exchange(child->_value, nullptr);
    // The value was taken out of the child first, or it would go back to its pool here together
    // with the child.
    child->GoBackToPool();
    // Equal when neither had a value, and then there is nothing to replace or to link.
    if (value == _value) return;
    if (_value) _value->GoBackToPool();
    _value = value;
    if (ObjectValue* const object = AsObject()) {
        for (ConfigItem* const member : object->Members().Items()) member->_parent = this;
    } else if (CollectionValue* const collection = AsCollection()) {
        for (ConfigItem* const element : collection->Elements()) element->_parent = this;
    }
}

ConfigItem& ConfigItem::operator[](size_t index) {
    if (!_value) _value = CollectionValue::Get();
    return GetConfigItem(index);
}

void ConfigItem::SetConfigItem(std::string_view name, ConfigItem* child) {
    ObjectValue* const object = AsObject();
    // Unlike the named slot, this creates nothing: an item without value throws as well.
    if (!object) ThrowCast(_name);
    object->SetItem(name, child);
    child->_parent = this;
}

ConfigItem& ConfigItem::GetConfigItem(size_t index) {
    // The index operator has created a collection if there was no value, so through it only an
    // object or a simple value throws here.
    CollectionValue* const collection = AsCollection();
    if (!collection) ThrowCast(_name);
    return collection->GetItem(index, this);
}

void ConfigItem::AddNext(ConfigItem* subItem) {
    ValueAs<CollectionValue>().AddNext(subItem);
}

ConfigItem* ConfigItem::TryGetItem(std::string_view itemName) const {
    const ObjectValue* const object = AsObject();
    return object ? object->Members().Find(itemName) : nullptr;
}

ConfigItem* ConfigItem::TryGetItem(std::string_view itemName, size_t& hint) const {
    const ObjectValue* const object = AsObject();
    return object ? object->Members().Find(itemName, hint) : nullptr;
}

void ConfigItem::Clear() {
    // Only the contents go; the item keeps its value object.
    if (_value) _value->Clear();
}

void ConfigItem::Clear(bool setNullValue) {
    Clear();
    // Dropped, not recycled.
    if (setNullValue) delete std::exchange(_value, nullptr);
}

void ConfigItem::Dispose() {
    // The item stays in use with its value object and its parent; only `GoBackToPool` gives those
    // up.
    Clear();
    _name = kRootName;
}

void ConfigItem::GoBackToPool() {
    if (_value) std::exchange(_value, nullptr)->GoBackToPool();
    _name.clear();
    _parent = nullptr;
    // Comes last, since the pool may hand the item out again from here on and it has to be without
    // value, name and parent by then.
    ConfigPool<ConfigItem>::Put(this);
}

std::string ConfigItem::ToString() const {
    if (!_value) throw std::logic_error("The configuration item has no value");
    return _value->ToString(_name);
}

// An item counts as inside itself. With root R, its child A and A's child B, B is inside A after
// one step up, while A is not inside B: the walk goes from A to R and ends there.
bool ConfigItem::IsInside(const ConfigItem* ancestor) const {
    // The root of a tree read from text is its own parent.
    for (const ConfigItem* item = this;; item = item->_parent) {
        if (item == ancestor) return true;
        // Without the second test the walk would circle for ever on a root that is its own parent.
        if (!item->_parent || item->_parent == item) return false;
    }
}

IConfigItemEnumerator& ConfigItem::GetEnumerator() {
    // An item without value gives the shared empty enumerator, so callers can walk it without a
    // null check.
    return _value ? _value->GetEnumerator() : EmptyConfigItemEnumerator::Instance();
}

}  // namespace framework
