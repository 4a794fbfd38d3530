#include "framework/config/config_item.h"

#include "engine/text/format.h"
#include "framework/containers/enumerable.h"

namespace framework {
namespace {

auto Named(std::string_view name) {
    return [name](const std::unique_ptr<ConfigItem>& item) { return item->Name() == name; };
}

std::string PlainText(const SimpleValue& value) {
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

std::unique_ptr<ConfigItem> ConfigItem::Of(SimpleValue value) {
    auto item = std::make_unique<ConfigItem>();
    item->_value = std::move(value);
    return item;
}

bool ConfigItem::IsInside(const ConfigItem* ancestor) const {
    return this == ancestor || (_parent && _parent->IsInside(ancestor));
}

std::span<const std::unique_ptr<ConfigItem>> ConfigItem::Children() const {
    if (As<SimpleValue>()) throw std::logic_error("Config Item  has type \"Simple Value \" it can not be enumerated.");
    if (const auto* object = As<ObjectValue>()) return object->Items;
    if (const auto* collection = As<CollectionValue>()) return collection->Items;
    return {};
}

template <class Kind>
ConfigItems& ConfigItem::ItemsAs() {
    if (As<std::monostate>()) _value = Kind();
    if (!As<Kind>()) throw ConfigSerializerException(Format("The item \"{0}\" holds another kind of value", _name));
    return std::get<Kind>(_value).Items;
}

ConfigItem& ConfigItem::Adopt(ConfigItem& child, std::string_view name) {
    child._name = name;
    child._parent = this;
    return child;
}

ConfigItem& ConfigItem::SetConfigItem(std::string_view name, std::unique_ptr<ConfigItem> child) {
    ConfigItems& members = ItemsAs<ObjectValue>();
    const auto known = std::ranges::find_if(members, Named(name));
    ConfigItem& member = Adopt(*child, name);
    (known != members.end() ? *known : members.emplace_back()) = std::move(child);
    return member;
}

void ConfigItem::Set(std::string_view name, std::unique_ptr<ConfigItem> child) {
    if (name != kSelf) {
        SetConfigItem(name, std::move(child));
        return;
    }
    _value = std::move(child->_value);
    if (As<SimpleValue>()) return;
    for (const auto& item : Children()) item->_parent = this;
}

ConfigItem* ConfigItem::TryGetItem(std::string_view itemName) const {
    const auto* object = As<ObjectValue>();
    if (!object) return nullptr;
    const auto member = std::ranges::find_if(object->Items, Named(itemName));
    return member != object->Items.end() ? member->get() : nullptr;
}

ConfigItem& ConfigItem::AddNext(std::unique_ptr<ConfigItem> subItem) {
    ConfigItems& elements = ItemsAs<CollectionValue>();
    Adopt(*subItem, std::to_string(elements.size()));
    return *elements.emplace_back(std::move(subItem));
}

ConfigItem& ConfigItem::GetConfigItem(size_t index) {
    ConfigItems& elements = ItemsAs<CollectionValue>();
    if (index < elements.size()) return *elements[index];
    return Adopt(*elements.emplace_back(std::make_unique<ConfigItem>()), "");
}

void ConfigItem::Clear(bool setNullValue) {
    const auto reset = []<class T>(T& value) { value = T(); };
    if (setNullValue) {
        reset(_value);
    } else if (auto* simple = std::get_if<SimpleValue>(&_value)) {
        std::visit(reset, *simple);
    } else {
        std::visit(reset, _value);
    }
}

std::string ConfigItem::ToString() const {
    if (As<std::monostate>()) throw std::logic_error("The item has no value");
    if (const auto* simple = As<SimpleValue>()) return _name + " : " + PlainText(*simple);
    return Format("{0} {1}[{2}]", _name, As<ObjectValue>() ? "Object" : "Collection", Children().size());
}

}  // namespace framework
