/*
 * Parses a binary glTF file and converts it into a ModelAsset. ModelAsset::Parse lets tinygltf
 * split the container, with file access shut off, and passes the result to a GltfReader that is
 * used once. The reader converts textures, materials, meshes and clips, then walks the node tree
 * of the chosen scene; later stages look up the results of earlier ones by their glTF index.
 * Errors are thrown as exceptions, and Parse puts the model's name in front of them.
 */
#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <tiny_gltf.h>

#include "engine/render/gltf/gltf_accessor.h"
#include "engine/render/model_asset.h"

namespace engine {
namespace {

constexpr float kMatteRoughness = 0.7f;  // rougher surfaces mirror nothing

// Numbers that the file leaves out keep the fallback: an emissive factor has three, so its alpha
// stays 1, and a node without a scale gets 1 on each axis.
Vec4 ToVector(const std::vector<double>& numbers, Vec4 fallback) {
    for (size_t i = 0; i < std::min<size_t>(numbers.size(), 4); ++i) fallback[i] = static_cast<float>(numbers[i]);
    return fallback;
}

Color ToColor(Vec4 channels) {
    return {channels.x, channels.y, channels.z, channels.w};
}

/// A member of an `extras` object, or the null value.
tinygltf::Value Extra(const tinygltf::Value& extras, const std::string& name) {
    // Callers can test the type of the result alone, without asking first whether the member
    // exists.
    return extras.Has(name) ? extras.Get(name) : tinygltf::Value();
}

// A value of another type counts as missing, so a number 1 does not switch a flag on.
bool FlagOr(const tinygltf::Value& value, bool fallback) {
    return value.IsBool() ? value.Get<bool>() : fallback;
}

float ToNumber(const tinygltf::Value& value) {
    return static_cast<float>(value.GetNumberAsDouble());
}

tinygltf::Model ReadContainer(std::span<const uint8_t> file) {
    tinygltf::TinyGLTF loader;
    // Images are decoded by Texture, and a model never names a file on disk.
    loader.SetImageLoader(
        [](tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes, int size,
           void*) {
            // Only an image embedded in its URI is copied here. One in a buffer view is left where
            // it is, and ReadImage takes it straight from the buffer.
            if (image->bufferView < 0) image->image.assign(bytes, bytes + size);
            return true;
        },
        nullptr);
    loader.SetFsCallbacks({.FileExists = [](const std::string&, void*) { return false; },
                           .ExpandFilePath = [](const std::string& path, void*) { return path; },
                           .ReadWholeFile = [](Bytes*, std::string*, const std::string&, void*) { return false; }});
    tinygltf::Model model;
    std::string error, warning;
    // The loader reports failure by its return value; its text becomes the exception. Warnings are
    // dropped.
    if (!loader.LoadBinaryFromMemory(&model, &error, &warning, file.data(), file.size())) {
        throw std::runtime_error(error);
    }
    return model;
}

/// Turns one parsed glTF file into the engine's own data.
class GltfReader {
public:
    // Keeps a reference, so the parsed model must outlive the reader.
    explicit GltfReader(const tinygltf::Model& file) : _file(file), _isNodeRead(file.nodes.size()) {}

    // The order matters: materials look up _textures, meshes look up the materials, and nodes look
    // up the meshes. It may be called only on an expiring reader, because the asset is moved out
    // at the end.
    ModelAsset Read() && {
        for (const auto& texture : _file.textures) _textures.push_back(ReadTexture(texture));
        for (const auto& material : _file.materials) _asset.Materials.push_back(ReadMaterial(material));
        for (const auto& mesh : _file.meshes) _asset.Meshes.push_back(ReadMesh(mesh));
        for (const auto& animation : _file.animations) _asset.Clips.push_back(ReadClip(animation));
        if (!_file.scenes.empty()) {
            // A file that names no default scene has -1 here and gets its first scene. Without any
            // scene the asset has no roots, but its meshes and clips are still filled.
            for (int node : _file.scenes.at(std::max(_file.defaultScene, 0)).nodes) {
                _asset.Roots.push_back(ReadNode(node));
            }
        }
        return std::move(_asset);
    }

private:
    std::shared_ptr<Texture> ReadImage(const tinygltf::Image& image) const {
        if (!image.image.empty()) return Texture::Decode(image.image);
        // With neither bytes nor a buffer view, the URI serves as the name that Texture::Load
        // looks up.
        if (image.bufferView < 0) return Texture::Load(image.uri);
        const auto& view = _file.bufferViews.at(image.bufferView);
        const std::span<const uint8_t> buffer = _file.buffers.at(view.buffer).data;
        // Subtracting only after the offset is known to fit keeps the unsigned difference from
        // wrapping: 100 - 120 would come out huge and let the image pass.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
            throw std::runtime_error("an image reaches outside its buffer");
        }
        return Texture::Decode(buffer.subspan(view.byteOffset, view.byteLength));
    }

    std::shared_ptr<Texture> ReadTexture(const tinygltf::Texture& source) const {
        auto texture = ReadImage(_file.images.at(source.source));
        // The horizontal wrap mode decides for the whole texture. Without a sampler the texture
        // keeps its own default.
        if (source.sampler >= 0 && _file.samplers.at(source.sampler).wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) {
            texture->Repeats = false;
        }
        return texture;
    }

    std::shared_ptr<Material> ReadMaterial(const tinygltf::Material& source) const {
        auto material = std::make_shared<Material>();
        const auto& surface = source.pbrMetallicRoughness;
        material->Name = source.name;
        material->SetBaseColor(ToColor(ToVector(surface.baseColorFactor, Vec4(1))));
        if (surface.baseColorTexture.index >= 0) material->SetBaseTexture(_textures.at(surface.baseColorTexture.index));
        material->SetColor(shader_property::kEmission, ToColor(ToVector(source.emissiveFactor, {0, 0, 0, 1})));
        // Roughness 0 gives a gloss of 1, 0.35 gives 0.5, and from 0.7 upwards the result is held
        // at 0.
        material->Gloss = std::max(0.0f, 1 - static_cast<float>(surface.roughnessFactor) / kMatteRoughness);
        material->Unlit = source.extensions.contains("KHR_materials_unlit");
        material->DoubleSided = source.doubleSided;
        if (source.alphaMode == "MASK") material->Blend = BlendMode::Cutout;
        if (source.alphaMode == "BLEND") material->Blend = BlendMode::Alpha;
        // Comes after the alpha mode, so that an additive blend named in the extras replaces the
        // one set above.
        ReadMaterialExtras(source.extras, *material);
        return material;
    }

    static void ReadMaterialExtras(const tinygltf::Value& extras, Material& material) {
        if (Extra(extras, "blend").Get<std::string>() == "Additive") material.Blend = BlendMode::Additive;
        material.Fog = FlagOr(Extra(extras, "fog"), true);
        material.CastShadows = FlagOr(Extra(extras, "castShadows"), true);
        // ArrayLen is 0 for anything but an array, so a missing or misshapen scroll is passed
        // over.
        if (const auto scroll = Extra(extras, "scroll"); scroll.ArrayLen() == 2) {
            material.Scroll = {ToNumber(scroll.Get(0)), ToNumber(scroll.Get(1))};
        }
        // Each numeric extra becomes a shader value under its own name, so a new shader property
        // needs no change here. Flags, strings and arrays are skipped.
        for (const auto& name : extras.Keys()) {
            if (extras.Get(name).IsNumber()) material.SetFloat(name, ToNumber(extras.Get(name)));
        }
    }

    // Joins the primitives of a glTF mesh into one vertex and index list, with one submesh and one
    // material each. If the first has 4 vertices and 6 indices, index 0 of the second becomes 4
    // and its submesh starts at 6.
    std::shared_ptr<Mesh> ReadMesh(const tinygltf::Mesh& source) const {
        auto mesh = std::make_shared<Mesh>();
        mesh->Name = source.name;
        for (const auto& primitive : source.primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) throw std::runtime_error("only triangles are supported");
            const auto firstVertex = static_cast<uint32_t>(mesh->Vertices.size());
            const auto firstIndex = static_cast<uint32_t>(mesh->Indices.size());
            ReadVertices(primitive, mesh->Vertices);
            if (primitive.indices >= 0) {
                const GltfAccessor indices(_file, primitive.indices);
                for (size_t i = 0; i < indices.Count(); ++i) mesh->Indices.push_back(firstVertex + indices.Integer(i));
            } else {
                // Without indices, each three vertices in turn form a triangle.
                for (uint32_t i = firstVertex; i < mesh->Vertices.size(); ++i) mesh->Indices.push_back(i);
            }
            mesh->SubMeshes.push_back({firstIndex, static_cast<uint32_t>(mesh->Indices.size()) - firstIndex});
            // Added once for each submesh, so that both lists keep the same length and order. A
            // primitive without a material gets a new default one.
            mesh->Materials.push_back(primitive.material >= 0 ? _asset.Materials.at(primitive.material)
                                                              : std::make_shared<Material>());
        }
        mesh->Changed();
        return mesh;
    }

    void ReadVertices(const tinygltf::Primitive& primitive, std::vector<Vertex>& all) const {
        const size_t first = all.size();
        // Positions are required, as at() throws without them, and their count sets the number of
        // new vertices.
        all.resize(first + GltfAccessor(_file, primitive.attributes.at("POSITION")).Count());
        const auto read = [&](const char* attribute, auto assign) {
            const auto found = primitive.attributes.find(attribute);
            if (found == primitive.attributes.end()) return;
            const GltfAccessor values(_file, found->second);
            // Runs over the count of positions: a shorter attribute makes the accessor throw, and
            // surplus values in a longer one are ignored.
            for (size_t i = first; i < all.size(); ++i) assign(all[i], values, i - first);
        };
        read("POSITION", [](Vertex& vertex, auto& values, size_t i) { vertex.Position = Vec3(values.Vector(i)); });
        read("NORMAL", [](Vertex& vertex, auto& values, size_t i) { vertex.Normal = Vec3(values.Vector(i)); });
        read("TEXCOORD_0", [](Vertex& vertex, auto& values, size_t i) { vertex.Uv = Vec2(values.Vector(i)); });
        read("WEIGHTS_0", [](Vertex& vertex, auto& values, size_t i) { vertex.Weights = values.Vector(i); });
        read("COLOR_0", [](Vertex& vertex, auto& values, size_t i) {
            // The fallback of 1 makes colours without an alpha channel opaque.
            vertex.Tint = PackColor(ToColor(values.Vector(i, Vec4(1))));
        });
        read("JOINTS_0", [](Vertex& vertex, auto& values, size_t i) {
            for (int slot = 0; slot < 4; ++slot) {
                const uint32_t joint = values.Integer(i, slot);
                // Must be tested before the cast to 8 bits, which would turn joint 256 into joint
                // 0.
                if (joint >= Mesh::kMaxJoints) throw std::runtime_error("a vertex names too high a joint");
                vertex.Joints[slot] = static_cast<uint8_t>(joint);
            }
        });
    }

    void ReadSkin(const tinygltf::Skin& skin, Mesh& mesh) const {
        if (skin.joints.size() > Mesh::kMaxJoints) throw std::runtime_error("a skin has too many joints");
        mesh.JointNames.clear();
        // Joints are kept by name, not by node index, and the names come from the same function as
        // those of the nodes.
        for (int joint : skin.joints) mesh.JointNames.push_back(NodeName(joint));
        // A skin without inverse bind matrices keeps these identities, as glTF prescribes.
        mesh.BindPoses.assign(skin.joints.size(), Mat4(1));
        mesh.Changed();
        if (skin.inverseBindMatrices < 0) return;
        const GltfAccessor poses(_file, skin.inverseBindMatrices);
        for (size_t i = 0; i < skin.joints.size(); ++i) mesh.BindPoses[i] = poses.Matrix(i);
    }

    // An unnamed node with index 7 is called "Node7". Nodes, skins and animation tracks all take
    // their names from here, so that they agree on unnamed nodes too.
    std::string NodeName(int index) const {
        const auto& name = _file.nodes.at(index).name;
        return name.empty() ? fmt::format("Node{}", index) : name;
    }

    ModelNode ReadNode(int index) {
        // Catches a node with two parents as well as a cycle. The mark is set before the children
        // are read, so a cycle ends in this exception and not in endless recursion. The at() also
        // checks the index for the plain access below.
        if (_isNodeRead.at(index)) throw std::runtime_error("the nodes do not form a tree");
        _isNodeRead[index] = true;
        const auto& source = _file.nodes[index];
        const Vec4 rotation = ToVector(source.rotation, {0, 0, 0, 1});
        // glTF stores a quaternion as x, y, z, w, while this constructor takes w first.
        ModelNode node{.Name = NodeName(index),
                       .Position = Vec3(ToVector(source.translation, Vec4(0))),
                       .Rotation = Quat(rotation.w, rotation.x, rotation.y, rotation.z),
                       .Scale = Vec3(ToVector(source.scale, Vec4(1)))};
        // A full matrix replaces the separate position, rotation and scale.
        if (source.matrix.size() == 16) ReadPoseFromMatrix(source.matrix, node);
        if (source.mesh >= 0) {
            // Nodes that name the same mesh share one object, so what ReadSkin writes is seen by
            // all of them.
            node.Shape = _asset.Meshes.at(source.mesh);
            if (source.skin >= 0) ReadSkin(_file.skins.at(source.skin), *node.Shape);
        }
        for (int child : source.children) node.Children.push_back(ReadNode(child));
        return node;
    }

    static void ReadPoseFromMatrix(const std::vector<double>& matrix, ModelNode& node) {
        // The matrix lies column by column in 16 numbers: column 3 starts at number 12 and holds
        // the translation.
        const auto column = [&](int i) { return Vec3(matrix[4 * i], matrix[4 * i + 1], matrix[4 * i + 2]); };
        node.Position = column(3);
        node.Scale = {glm::length(column(0)), glm::length(column(1)), glm::length(column(2))};
        // Dividing by the lengths leaves unit columns, as quat_cast needs a pure rotation: (0, 2,
        // 0) becomes a scale of 2 and the direction (0, 1, 0).
        node.Rotation =
            glm::quat_cast(glm::mat3(column(0) / node.Scale.x, column(1) / node.Scale.y, column(2) / node.Scale.z));
    }

    ModelTrack ReadTrack(const tinygltf::AnimationChannel& channel, const tinygltf::AnimationSampler& sampler) const {
        ModelTrack track{.Node = NodeName(channel.target_node), .IsStepped = sampler.interpolation == "STEP"};
        if (channel.target_path == "rotation") track.Target = ModelTrack::Property::Rotation;
        if (channel.target_path == "scale") track.Target = ModelTrack::Property::Scale;
        const GltfAccessor times(_file, sampler.input), values(_file, sampler.output);
        const bool hasTangents = sampler.interpolation == "CUBICSPLINE";  // played as straight lines
        for (size_t i = 0; i < times.Count(); ++i) {
            track.Times.push_back(times.Vector(i).x);
            // A cubic spline stores an in-tangent, a value and an out-tangent for each key, so the
            // value of key 2 is element 7.
            track.Values.push_back(values.Vector(hasTangents ? 3 * i + 1 : i));
        }
        // Equal neighbouring times are accepted. Refusing an empty track here is what lets
        // ReadClip call back() on its times.
        if (track.Times.empty() || !std::is_sorted(track.Times.begin(), track.Times.end())) {
            throw std::runtime_error("an animation's times must rise");
        }
        return track;
    }

    std::shared_ptr<ModelClip> ReadClip(const tinygltf::Animation& source) const {
        auto clip = std::make_shared<ModelClip>();
        clip->Name = source.name;
        clip->Loops = FlagOr(Extra(source.extras, "loop"), false);
        for (const auto& channel : source.channels) {
            // Left out before ReadTrack, which would give such a channel the track's default
            // target.
            if (channel.target_path == "weights") continue;
            clip->Tracks.push_back(ReadTrack(channel, source.samplers.at(channel.sampler)));
            // The clip lasts as long as its longest track: last keys at 1.2 and 2.0 seconds give
            // 2.0.
            clip->Length = std::max(clip->Length, clip->Tracks.back().Times.back());
        }
        // The copy has to be a named variable: Get returns a reference into the value, and a
        // temporary would be gone before the loop starts.
        auto events = Extra(source.extras, "events");
        for (const auto& event : events.Get<tinygltf::Value::Array>()) {
            clip->Events.push_back({ToNumber(Extra(event, "time")), Extra(event, "name").Get<std::string>()});
        }
        return clip;
    }

    const tinygltf::Model& _file;
    std::vector<bool> _isNodeRead;
    std::vector<std::shared_ptr<Texture>> _textures;
    ModelAsset _asset;
};

}  // namespace

ModelAsset ModelAsset::Parse(std::span<const uint8_t> file, std::string_view name) {
    try {
        // The parsed model is a temporary that lives to the end of this statement, long enough for
        // the reader that refers to it.
        return GltfReader(ReadContainer(file)).Read();
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", name, error.what()));
    }
}

}  // namespace engine
