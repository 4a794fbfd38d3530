#include "framework/config/config_value.h"

#include <bit>

#include "engine/text/format.h"
#include "framework/config/config_item.h"
#include "framework/config/config_lines.h"
#include "framework/containers/enumerable.h"
#include "framework/text/string_free.h"

namespace framework {
namespace {

constexpr size_t kObjectRoom = 16;
constexpr size_t kCollectionRoom = 32;

std::string PlainText(const SimpleElement& value) {
    return std::visit(
        []<class T>(const T& element) {
            if constexpr (std::is_same_v<T, ConfigEnumValue>) {
                return element.Member;
            } else if constexpr (requires { element.size(); } && !std::is_same_v<T, std::string>) {
                return EnumerableExtensions::JoinToString(element);
            } else {
                return ToText(element);
            }
        },
        value);
}

}  // namespace

// The enumerators.

ConfigItemEnumerator* ConfigItemEnumerator::Get(const std::vector<ConfigItem*>& list) {
    ConfigItemEnumerator* const enumerator = ConfigPool<ConfigItemEnumerator>::Take();
    enumerator->_isPooled = false;
    enumerator->ListEnumerator::Reset(list);
    return enumerator;
}

void ConfigItemEnumerator::GoBackToPool() {
    // A second return would put it in the pool twice, and two later owners would share one enumerator.
    if (std::exchange(_isPooled, true)) return;
    _heldBy = nullptr;
    ConfigPool<ConfigItemEnumerator>::Put(this);
}

void ConfigItemEnumerator::Release() {
    if (!_heldBy) GoBackToPool();
}

EmptyConfigItemEnumerator& EmptyConfigItemEnumerator::Instance() {
    static EmptyConfigItemEnumerator empty;
    return empty;
}

void ObjectDictionary::ValueCollection::Enumerator::Reset(const ObjectDictionary& dictionary) {
    _dictionary = &dictionary;
    _version = dictionary.Version();
    _index = 0;
    _currenConfigItem = nullptr;
    _isPooled = false;
}

bool ObjectDictionary::ValueCollection::Enumerator::MoveNext() {
    if (_dictionary->Version() != _version) {
        throw std::logic_error("Collection was modified; enumeration operation may not execute.");
    }
    const size_t count = _dictionary->Count();
    if (_index < count) {
        _currenConfigItem = _dictionary->Items()[_index++];
        return true;
    }
    if (_index == count) GoBackToPool();
    _index = count + 1;
    _currenConfigItem = nullptr;
    return false;
}

ConfigItem* ObjectDictionary::ValueCollection::Enumerator::CheckedCurrent() const {
    if (_index == 0 || _index > _dictionary->Count()) {
        throw std::logic_error("Enumeration has either not started or has already finished.");
    }
    return _currenConfigItem;
}

void ObjectDictionary::ValueCollection::Enumerator::Reset() {
    if (_dictionary->Version() != _version) {
        throw std::logic_error("Collection was modified; enumeration operation may not execute.");
    }
    _index = 0;
    _currenConfigItem = nullptr;
}

void ObjectDictionary::ValueCollection::Enumerator::Release() {
    GoBackToPool();
}

void ObjectDictionary::ValueCollection::Enumerator::GoBackToPool() {
    // As above: pooled twice, it would be handed to two owners at once.
    if (std::exchange(_isPooled, true)) return;
    _enumPool.Put(this);
}

ObjectDictionary::ValueCollection::Enumerator& ObjectDictionary::ValueCollection::GetEnumerator() const {
    Enumerator& enumerator = *_enumPool.Take();
    enumerator.Reset(_dictionary);
    return enumerator;
}

// The map of an object.

size_t ObjectDictionary::SlotOf(std::string_view name) const {
    const size_t mask = _slots.size() - 1;
    size_t slot = std::hash<std::string_view>()(name) & mask;
    while (_slots[slot] != 0 && _items[_slots[slot] - 1]->Name() != name) slot = (slot + 1) & mask;
    return slot;
}

size_t ObjectDictionary::PositionOf(std::string_view name) const {
    if (_slots.empty()) {
        return std::ranges::find_if(_items, [&](const ConfigItem* item) { return item->Name() == name; }) -
               _items.begin();
    }
    const uint32_t position = _slots[SlotOf(name)];
    return position != 0 ? position - 1 : _items.size();
}

void ObjectDictionary::Index() {
    const size_t count = _items.size();
    if (count < ConfigLines::kIndexedFrom) return;
    if (count * 2 <= _slots.size()) {
        _slots[SlotOf(_items.back()->Name())] = static_cast<uint32_t>(count);
        return;
    }
    _slots.assign(std::bit_ceil(count * 4), 0);
    for (size_t i = 0; i < count; ++i) _slots[SlotOf(_items[i]->Name())] = static_cast<uint32_t>(i + 1);
}

ConfigItem* ObjectDictionary::Find(std::string_view name) const {
    const size_t at = PositionOf(name);
    return at < _items.size() ? _items[at] : nullptr;
}

ConfigItem* ObjectDictionary::Find(std::string_view name, size_t& hint) const {
    // Names are unique within an object, so the member at the hint is the only one of that name.
    size_t at = hint;
    if (at >= _items.size() || _items[at]->Name() != name) at = PositionOf(name);
    if (at >= _items.size()) return nullptr;
    hint = at + 1;
    return _items[at];
}

ConfigItem* ObjectDictionary::Store(ConfigItem* item) {
    ++_version;
    if (const size_t at = PositionOf(item->Name()); at < _items.size()) return std::exchange(_items[at], item);
    _items.push_back(item);
    Index();
    return nullptr;
}

void ObjectDictionary::Clear() {
    ++_version;
    _items.clear();
    _slots.clear();
}

// Objects.

ObjectValue::ObjectValue() : ConfigValue(EConfigValueKind::Object), _value(kObjectRoom) {}

ObjectValue* ObjectValue::Get() {
    return ConfigPool<ObjectValue>::Take();
}

bool ObjectValue::TryGetValue(std::string_view itemName, ConfigItem*& item) const {
    item = _value.Find(itemName);
    return item != nullptr;
}

void ObjectValue::SetItem(std::string_view name, ConfigItem* item) {
    item->SetName(name);
    ConfigItem* const replaced = _value.Store(item);
    if (!replaced || replaced == item) return;
    // Emptied, then dropped with its value rather than pooled.
    replaced->Dispose();
    replaced->Clear(true);
    delete replaced;
}

std::string ObjectValue::ToString(std::string_view name) const {
    return Format("{0} Object[{1}]", name, _value.Count());
}

void ObjectValue::Clear() {
    for (ConfigItem* const member : _value.Items()) member->GoBackToPool();
    _value.Clear();
}

void ObjectValue::GoBackToPool() {
    Clear();
    ConfigPool<ObjectValue>::Put(this);
}

IConfigItemEnumerator& ObjectValue::GetEnumerator() {
    return _value.Values().GetEnumerator();
}

std::string ObjectValue::ToString() const {
    return Format("ObjectDictionary[{0}]", _value.Count());
}

// Collections.

CollectionValue::CollectionValue() : ConfigValue(EConfigValueKind::Collection) {
    _value.reserve(kCollectionRoom);
}

CollectionValue::~CollectionValue() {
    for (ConfigItem* const element : _value) element->GoBackToPool();
    if (_enumerator) _enumerator->GoBackToPool();
}

CollectionValue* CollectionValue::Get() {
    return ConfigPool<CollectionValue>::Take();
}

ConfigItem& CollectionValue::GetItem(size_t index, ConfigItem* parent) {
    if (index < _value.size()) return *_value[index];
    ConfigItem& element = ConfigItem::Get()->Init("", parent);
    _value.push_back(&element);
    return element;
}

void CollectionValue::AddNext(ConfigItem* subItem) {
    subItem->SetName(std::to_string(_value.size()));
    _value.push_back(subItem);
}

std::string CollectionValue::ToString(std::string_view name) const {
    return Format("{0} Collection[{1}]", name, _value.size());
}

void CollectionValue::Clear() {
    for (ConfigItem* const element : _value) element->GoBackToPool();
    _value.clear();
}

void CollectionValue::GoBackToPool() {
    for (ConfigItem* const element : _value) element->GoBackToPool();
    if (_enumerator) std::exchange(_enumerator, nullptr)->GoBackToPool();
    _value.clear();
    ConfigPool<CollectionValue>::Put(this);
}

IConfigItemEnumerator& CollectionValue::GetEnumerator() {
    // The one handed out before is forgotten: back to the pool when its walk is over, else when its walker releases
    // it.
    if (_enumerator) {
        _enumerator->_heldBy = nullptr;
        if (_enumerator->IsFinished()) _enumerator->GoBackToPool();
    }
    _enumerator = ConfigItemEnumerator::Get(_value);
    _enumerator->_heldBy = this;
    return *_enumerator;
}

std::string CollectionValue::ToString() const {
    return Format("List[{0}]", _value.size());
}

// Simple values.

IConfigItemEnumerator& SimpleValue<>::GetEnumerator() {
    throw std::logic_error("Config Item  has type \"Simple Value \" it can not be enumerated.");
}

template <class T>
std::string SimpleValue<T>::ToString(std::string_view name) const {
    return std::string(name) + " : " + ToString();
}

template <class T>
std::string SimpleValue<T>::ToString() const {
    return PlainText(Value);
}

template <class T>
void SimpleValue<T>::AppendText(StringFree& text) const {
    WriteValueText(text, Value);
}

SimpleValue<>* MakeSimpleValue(SimpleElement&& element) {
    return std::visit([]<class T>(T& value) -> SimpleValue<>* { return SimpleValue<T>::Get(std::move(value)); },
                      element);
}

template class SimpleValue<bool>;
template class SimpleValue<uint8_t>;
template class SimpleValue<int8_t>;
template class SimpleValue<uint16_t>;
template class SimpleValue<int16_t>;
template class SimpleValue<uint32_t>;
template class SimpleValue<int32_t>;
template class SimpleValue<uint64_t>;
template class SimpleValue<int64_t>;
template class SimpleValue<float>;
template class SimpleValue<double>;
template class SimpleValue<std::string>;
template class SimpleValue<DateTime>;
template class SimpleValue<Guid>;
template class SimpleValue<Int3>;
template class SimpleValue<Vec3>;
template class SimpleValue<ConfigEnumValue>;
template class SimpleValue<std::vector<int32_t>>;
template class SimpleValue<std::vector<int64_t>>;
template class SimpleValue<std::vector<std::string>>;
template class SimpleValue<Bytes>;

}  // namespace framework
