#pragma once

#include "engine/scene/component.h"
#include "gamedata/layer.h"

namespace gamedata {

/// Puts its name in front of the keys of the texts inside it.
class LocalizedUIRoot final : public Component {
public:
    static void Describe(TypeBuilder<LocalizedUIRoot>& type);

    std::string Name;
    bool CommonPart = false;  // shared by many screens: the key begins here, with "Common/"
};

/// Fills the text on its object from the current language's table.
class LocalizedText final : public Component {
public:
    static void Describe(TypeBuilder<LocalizedText>& type);
    /// The names of the roots around the object, as in "Lobby/Header/"; none when one of them has no name.
    static std::optional<std::string> GetParentKeyPart(const Object& object);

    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }
    bool CommonDict() const { return _commonDict; }
    void SetCommonDict(bool commonDict) { _commonDict = commonDict; }
    void NormalizeKey() { std::erase(_key, ' '); }

    std::string GetFullKey() const;
    void Localize();
    void OnEnable() override { Localize(); }

private:
    std::string _key;
    bool _commonDict = false;
    bool _ignoreRoot = false;
};

}  // namespace gamedata
