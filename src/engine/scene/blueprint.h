#pragma once

#include "engine/scene/instantiate.h"

namespace engine {

/// An element of a scene file.
struct BlueprintNode {
    struct Attribute {
        std::string Name;
        std::string Value;
        int Scope = 0;  // of the file that wrote the value
    };

    const Attribute* Find(std::string_view name) const;
    [[noreturn]] void Fail(const std::string& reason) const;

    std::string Name;
    std::string Text;
    std::vector<Attribute> Attributes;
    std::vector<BlueprintNode> Children;
    std::shared_ptr<const std::string> File;
    int Line = 0;
    int Scope = 0;
};

/// A scene file with its templates, parameters and conditions worked in, so that only objects and components remain.
struct Blueprint {
    BlueprintNode Root;
    /// Each use of a template has its own scope of ids. By scope: the one that used it, or -1.
    std::vector<int> OuterScopes;
};

/// Reads `path`.xml, once a run. Throws SceneFileError.
std::shared_ptr<const Blueprint> LoadBlueprint(std::string_view path);

/// The template that `name` means when it stands in `user`'s file. Fails when there is none.
std::string FindTemplate(std::string_view name, const BlueprintNode& user);

}  // namespace engine
