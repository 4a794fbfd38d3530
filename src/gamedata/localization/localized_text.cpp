/*
 * Turns the short key of a text component into a full table key and puts the translation into the
 * texts on its object. Enabling the component runs Localize, which asks GetFullKey for the key,
 * and that may climb the parents to collect the names of the surrounding roots. A key without a
 * translation leaves the texts as they were and logs a warning.
 */
#include "gamedata/localization/localized_text.h"

#include "engine/canvas/text/text.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "framework/objects/object_extensions.h"
#include "gamedata/localization/localization_info.h"

namespace gamedata {
namespace {

constexpr int kNamedLevels = 99;

}  // namespace

void LocalizedUIRoot::Describe(TypeBuilder<LocalizedUIRoot>& type) {
    type.Field("Name", &LocalizedUIRoot::Name).Field("CommonPart", &LocalizedUIRoot::CommonPart);
}

void LocalizedText::Describe(TypeBuilder<LocalizedText>& type) {
    type.Field("_key", &LocalizedText::_key)
        .Field("_commonDict", &LocalizedText::_commonDict)
        .Field("_ignoreRoot", &LocalizedText::_ignoreRoot);
}

std::optional<std::string> LocalizedText::GetParentKeyPart(const Object& object) {
    std::string prefix;
    // Starts at the parent, so a root on the object itself adds nothing to its key.
    for (const Object* above = object.Parent(); above; above = above->Parent()) {
        const auto* root = above->Get<LocalizedUIRoot>();
        if (!root) continue;
        if (root->Name.empty()) return std::nullopt;
        // The climb goes from the inside out, so each name goes in front: "Header/" first, then
        // "Lobby/" before it.
        prefix.insert(0, root->Name + "/");
        // Ends the climb here: names of roots further out do not enter the key.
        if (root->CommonPart) return "Common/" + prefix;
    }
    return prefix;
}

std::string LocalizedText::GetFullKey() const {
    if (_key.empty()) {
        Debug::LogWarning("[LocalizedText] - Awake: Have no valid key, GO {0}", Owner().Name());
        return {};
    }
    // _commonDict wins over _ignoreRoot when both are set, and neither looks at the parents.
    if (_commonDict) return "Common/Dict/" + _key;
    if (_ignoreRoot) return _key;
    const std::optional<std::string> prefix = GetParentKeyPart(Owner());
    if (!prefix) Debug::LogWarning("[LocalizedText] - Awake: Have no parent key, GO {0}", Owner().Name());
    // Without a prefix the bare key is still looked up. Having no root at all gives an empty
    // prefix and no warning; only an unnamed root gives one.
    return prefix.value_or("") + _key;
}

void LocalizedText::Localize() {
    const LocalizationInfo& texts = LocalizationInfo::Current();
    // HasGameView is itself a callable that may be unset, so it is tested before it is called.
    if (!Enabled() || !texts.HasGameView || !texts.HasGameView()) return;
    const std::string key = GetFullKey();
    if (const std::optional<std::string> found = texts.TryGetString(key)) {
        for (Text* text : Owner().GetAll<Text>()) text->SetText(*found);
    } else {
        Debug::LogWarning("[LocalizedText] - [Localize] Missed key error, locale {0}, missing key {1} on go {2}",
                          texts.CurrentLocale().Code(), key,
                          TransformExtensions::GetHierarchyName(&Owner(), kNamedLevels));
    }
}

}  // namespace gamedata
