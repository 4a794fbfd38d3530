#pragma once

#include "engine/render/mesh.h"

namespace engine {

/// The keys of one property of one node.
struct ModelTrack {
    enum class Property : uint8_t { Position, Rotation, Scale };

    std::string Node;  // by name, so that a clip fits every model with such a node
    Property Target = Property::Position;
    bool IsStepped = false;
    std::vector<float> Times;  // seconds, rising; never empty
    std::vector<Vec4> Values;  // one a time: xyz, or a quaternion as x y z w
};

struct ModelClipEvent {
    float Time = 0;  // seconds
    std::string Name;
};

/// An animation of a model file, as plain data.
struct ModelClip {
    std::string Name;
    float Length = 0;  // seconds
    bool Loops = false;
    std::vector<ModelTrack> Tracks;
    std::vector<ModelClipEvent> Events;
};

struct ModelNode {
    std::string Name;
    Vec3 Position{0, 0, 0};
    Quat Rotation{1, 0, 0, 0};
    Vec3 Scale{1, 1, 1};
    std::shared_ptr<Mesh> Shape;  // skinned if it has joints
    std::vector<ModelNode> Children;
};

/// What a glTF file holds. docs/rendering.md has the conventions.
struct ModelAsset {
    /// Reads a binary glTF file; `name` is for messages. Throws on a damaged one.
    static ModelAsset Parse(std::span<const uint8_t> file, std::string_view name);
    /// The model asset at `path`, shared with everyone else who asks for it.
    static std::shared_ptr<const ModelAsset> Load(std::string_view path);

    /// The first node of that name, at any depth.
    const ModelNode* FindNode(std::string_view name) const;

    std::vector<ModelNode> Roots;
    std::vector<std::shared_ptr<Mesh>> Meshes;
    MaterialList Materials;
    std::vector<std::shared_ptr<const ModelClip>> Clips;
};

// Parts of a model file, by an address such as `models/x.glb#Run`. Each throws if there is no such part.
std::shared_ptr<const ModelClip> LoadModelClip(std::string_view address);
std::shared_ptr<Mesh> LoadModelMesh(std::string_view address);
std::shared_ptr<Material> LoadModelMaterial(std::string_view address);

}  // namespace engine
