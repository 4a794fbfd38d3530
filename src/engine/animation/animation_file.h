#pragma once

// The reading of clip and controller files. Only this folder includes it.

#include <pugixml.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/frame/runtime.h"
#include "engine/types/type_builder.h"

namespace engine {

/// An XML asset whose faults are thrown as SceneFileError, with its name and the line.
class AnimationFile {
public:
    AnimationFile(std::string_view path, std::string_view rootName);

    pugi::xml_node Root() const { return _document.document_element(); }
    [[noreturn]] void Fail(pugi::xml_node node, std::string_view reason) const;
    /// Fails on any other attribute or child element; both lists are separated by blanks.
    void Allow(pugi::xml_node node, std::string_view attributes, std::string_view children = {}) const;

    /// Runs `read`, and blames `node` for what it throws.
    template <class Read>
    auto At(pugi::xml_node node, Read read) const {
        try {
            return read();
        } catch (const std::exception& error) {
            Fail(node, error.what());
        }
    }
    template <class T>
    T Value(pugi::xml_node node, const char* name, T fallback) const {
        const pugi::xml_attribute attribute = node.attribute(name);
        return attribute ? At(node, [&] { return ParseAs<T>(attribute.value()); }) : fallback;
    }

    /// Adds the tracks, curves and events under `node` to the clip.
    void ReadClipElements(pugi::xml_node node, AnimationClip& clip) const;

private:
    [[noreturn]] void FailAt(ptrdiff_t offset, std::string_view reason) const;
    AnimationTrack ReadTrack(pugi::xml_node node) const;

    std::string _path;
    std::string _text;
    pugi::xml_document _document;
};

/// What `read` makes of `path`, read once in a run. A file that is based on itself throws.
template <class T, class Read>
std::shared_ptr<const T> LoadShared(std::string_view path, Read read) {
    struct Cache : std::map<std::string, std::shared_ptr<const T>> {};
    auto& cache = Service<Cache>();
    const auto [entry, isNew] = cache.try_emplace(std::string(path));
    if (!isNew && !entry->second) throw std::invalid_argument(entry->first + " is based on itself");
    try {
        if (isNew) entry->second = std::make_shared<const T>(read(path));
    } catch (...) {
        cache.erase(entry);
        throw;
    }
    return entry->second;
}

inline Quat AsRotation(Vec4 value) {
    return {value.w, value.x, value.y, value.z};
}
inline Vec4 AsValue(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}
/// The value `share` of the way between two of one channel.
Vec4 MixValues(EAnimatedProperty property, Vec4 from, Vec4 to, float share);

}  // namespace engine
