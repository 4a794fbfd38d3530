/*
 * Keeps values under string keys in two maps: numbers as raw bits, and objects, among them
 * computed entries that run when a number is read. SetNumber and SetObject check the key before
 * writing; the readers do not check it. Where nothing is stored, numbers read as zero and text and
 * sprites as empty, but a colour throws.
 */
#include "ui/binding/data_store.h"

#include "engine/types/type_builder.h"

namespace ui {

void BindableDataStore::Describe(TypeBuilder<BindableDataStore>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_keys", &BindableDataStore::_keys)
        .Field("_exposedObject", &BindableDataStore::_exposedObject)
        .Bindable("GetInt64", &BindableDataStore::GetInt64)
        .Bindable("GetInt", &BindableDataStore::GetInt)
        .Bindable("GetSingle", &BindableDataStore::GetSingle)
        .Bindable("GetBoolean", &BindableDataStore::GetBoolean)
        .Bindable("GetString", &BindableDataStore::GetString)
        .Bindable("GetSprite", &BindableDataStore::GetSprite)
        .Bindable("GetColor", &BindableDataStore::GetColor)
        .Callable("DoClick", &BindableDataStore::DoClick)
        .Callable("DoClickWithData", &BindableDataStore::DoClickWithData);
}

void BindableDataStore::SetNumber(std::string_view key, Number number) {
    ThrowOnWrongKey(key);
    _dataDict.insert_or_assign(std::string(key), number);
}

void BindableDataStore::SetObject(std::string_view key, Entry entry) {
    ThrowOnWrongKey(key);
    _objectsDict.insert_or_assign(std::string(key), std::move(entry));
}

void BindableDataStore::ThrowOnWrongKey(std::string_view key) const {
    if (!AcceptsKey(key)) throw std::invalid_argument("BindableDataStore does not contain key: " + std::string(key));
}

bool BindableDataStore::HasKey(std::string_view key) const {
    // Looks at the key list, not at the values, so a key can be present before anything is set
    // under it.
    return std::count(_keys.begin(), _keys.end(), key) > 0;
}

// A stored number hides a computed one under the same key. A wide computed entry is run only with
// `wideToo`, so GetInt reads 0 where GetInt64 gets the result.
std::optional<BindableDataStore::Number> BindableDataStore::FindNumber(std::string_view key, bool wideToo) {
    if (const auto number = _dataDict.find(key); number != _dataDict.end()) return number->second;
    const auto entry = _objectsDict.find(key);
    const Computed* computed = entry == _objectsDict.end() ? nullptr : std::get_if<Computed>(&entry->second);
    if (!computed || (computed->IsWide && !wideToo)) return std::nullopt;
    return Computed(*computed).Read(*this);  // a copy, since it may write its own key
}

// Null means an absent key; a value of another type throws, so GetString on a key that holds a
// sprite fails.
template <class T>
const T* BindableDataStore::FindObject(std::string_view key) const {
    const auto entry = _objectsDict.find(key);
    if (entry == _objectsDict.end()) return nullptr;
    if (const T* value = std::get_if<T>(&entry->second)) return value;
    throw std::invalid_argument(Format("The value under {0} is no {1}", key, ShortTypeName(typeid(T))));
}

int64_t BindableDataStore::GetInt64(std::string_view key) {
    return FindNumber(key, true).value_or(Number()).Bits;
}
// Never runs a computed entry: it gives 0 for one.
int64_t BindableDataStore::GetDataVal(std::string_view key) const {
    const auto number = _dataDict.find(key);
    return number == _dataDict.end() ? 0 : number->second.Bits;
}
int BindableDataStore::GetInt(std::string_view key) {
    // Keeps the low 32 bits: 4294967297 reads as 1.
    return static_cast<int>(FindNumber(key, false).value_or(Number()).Bits);
}
float BindableDataStore::GetSingle(std::string_view key) {
    // Reinterprets the bits and converts nothing: 1065353216 reads as 1.0f.
    return std::bit_cast<float>(GetInt(key));
}

std::string BindableDataStore::GetString(std::string_view key) const {
    const auto* text = FindObject<std::string>(key);
    return text ? *text : "";
}

Sprite BindableDataStore::GetSprite(std::string_view key) const {
    const auto* sprite = FindObject<Sprite>(key);
    return sprite ? *sprite : Sprite();
}

Color BindableDataStore::GetColor(std::string_view key) const {
    if (const auto* color = FindObject<Color>(key)) return *color;
    throw std::invalid_argument("There is no colour under " + std::string(key));
}

Boxed BindableDataStore::GetObjectVal(std::string_view key) const {
    const auto entry = _objectsDict.find(key);
    if (entry == _objectsDict.end()) return {};
    // A computed entry comes back as its function, not its result; without this branch the visit
    // would box the whole Computed.
    if (const auto* computed = std::get_if<Computed>(&entry->second)) return computed->Function;
    return std::visit([](const auto& value) { return Boxed(value); }, entry->second);
}

void DataStore::Describe(TypeBuilder<DataStore>& type) {
    type.Field("_dataObj", &DataStore::_dataObj).Field("_dataInt", &DataStore::_dataInt);
}

}  // namespace ui
