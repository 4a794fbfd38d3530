#pragma once

// Making objects from template files and from other objects. docs/scenes.md has the file format.

#include "engine/scene/object.h"

namespace engine {

/// A fault in a scene or template file: "ui/shop.xml:12: unknown component Buton".
struct SceneFileError : std::runtime_error {
    using runtime_error::runtime_error;
};

enum class EActivation : uint8_t {
    AsAuthored,
    Inactive,  // nothing wakes up until the caller has configured it and calls SetActive
};

/// Builds the template `path`.xml under `parent`, or in the active scene. Throws SceneFileError.
Object& Instantiate(std::string_view path, Object* parent = nullptr, EActivation activation = EActivation::AsAuthored);
/// Copies an object with its children and the described fields of its components.
/// References to what lies inside it point into the copy.
Object& Instantiate(const Object& original, Object* parent = nullptr, EActivation activation = EActivation::AsAuthored);

/// A field that says what to instantiate: a template file ("ui/rows/score") or an object of the same file ("#row").
struct ObjectTemplate {
    static void Describe(TypeBuilder<ObjectTemplate>& type);

    explicit operator bool() const { return Original || !Path.empty(); }
    /// A copy of an object is active even though its original is usually kept inactive.
    Object& Instantiate(Object* parent = nullptr, EActivation activation = EActivation::AsAuthored) const;

    std::string Path;
    Handle<Object> Original;
};

/// Reads an attribute of <Object> that the scene reader does not know. Returns false if it does not know it either,
/// and throws on a bad value. It runs before the object's components are made.
using ObjectAttributeReader = bool (*)(Object& object, std::string_view name, std::string_view value);
void AddObjectAttributeReader(ObjectAttributeReader reader);

/// Fills a described record from the root element of the asset `path`.xml, as a component's fields are filled.
void LoadRecord(std::string_view path, MetaValue record);
/// Copies one described value as instantiation does; its references stay as they are.
void CopyField(MetaValue to, MetaValue from);

}  // namespace engine
