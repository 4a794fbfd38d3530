/*
 * Builds small object trees, meshes and block textures and checks the helpers that name, relayer,
 * copy, merge and pack them. Most results are read straight from the objects, but the merged mesh
 * exists only after a Step has let its component run. Refused texture copies return false and
 * leave one error, which the test takes before trying the next.
 */
#include "engine/render/mesh.h"
#include "engine/types/type_builder.h"
#include "framework/objects/block_texture.h"
#include "framework/objects/mesh_components.h"
#include "framework/objects/object_extensions.h"
#include "framework/register_types.h"
#include "support/engine/engine_test.h"

namespace framework {
namespace {

using Objects = EngineTest;

TEST_F(Objects, HierarchyNamesAndComponentCopies) {
    framework::RegisterTypes(TypeRegistry::Current());
    Object& leaf = Object::Create("C", &Object::Create("B", &Object::Create("A")));
    // The number counts names from the leaf upwards. Zero, or more than the tree is deep, gives
    // the whole path.
    for (const auto& [steps, name] : {std::pair{1, "C"}, {2, "B/C"}, {99, "A/B/C"}, {0, "A/B/C"}}) {
        EXPECT_EQ(TransformExtensions::GetHierarchyName(&leaf, steps), name);
    }
    Object& middle = *leaf.Parent();
    for (auto [object, layer] : {std::pair{&leaf.Root(), 5}, {&middle, 3}, {&leaf, 5}}) object->SetLayer(layer);
    SceneObjectExtensions::SwitchLayerRecursively(leaf.Root(), 5, 8);
    // Only objects on layer 5 change. The middle one stays on 3, yet the walk still goes through
    // it to the leaf.
    EXPECT_EQ(std::tuple(leaf.Root().Layer(), middle.Layer(), leaf.Layer()), std::tuple(8, 3, 8));

    auto& original = leaf.Add<LODGroupOverride>();
    original.lodSize = 4;
    EXPECT_EQ(SceneObjectExtensions::CopyComponent(original, leaf.Root()).lodSize, 4);
}

TEST_F(Objects, MergedPartsKeepTheirOwnBones) {
    Object& root = Object::Create("Rifle");
    for (const char* name : {"Stock", "Barrel"}) {
        Object::Create(name, &root).Add<MeshRenderer>().SetSharedMesh(Mesh::Load("builtin/cube"));
    }
    root.Add<MeshMerger>();
    Step();
    const auto& renderer = root.Require<SkinnedMeshRenderer>();
    const Mesh& mesh = *renderer.SharedMesh();
    ASSERT_EQ(mesh.Vertices.size(), 48u);
    // Each cube has 24 vertices and 36 indices, so the second part starts at index 36 and its
    // indices must be moved on by 24.
    EXPECT_EQ(mesh.Indices[36], mesh.Indices[0] + 24);
    // Vertex 24 is the first of the second part, so its joint must lead to Barrel and not to
    // Stock's bone.
    EXPECT_EQ(renderer.Bones().at(mesh.Vertices[24].Joints[0])->Name(), "Barrel");
    EXPECT_FALSE(root.Child(0).Require<MeshRenderer>().Enabled());
}

TEST_F(Objects, EveryMipLevelLandsInItsPlaceInTheAtlas) {
    // Three levels of 16x16, 8x8 and 4x4 blocks, at 16 bytes a block.
    const BlockTexture texture{EBlockFormat::ASTC_4x4, 3, true, Bytes((256 + 64 + 16) * 16, 1)};
    std::vector<Texture2DExtensions::AstcBlock> atlas(1024 + 256 + 64);
    ASSERT_TRUE(Texture2DExtensions::CopyTo(texture, atlas, {0, 0, 64, 64}, {64, 0, 128, 128}));
    // Pixel column 64 is block column 16 in the first level, 8 in the second and 4 in the third.
    // The levels start at 0, 1024 and 1280 in the atlas. The block just before each must still be
    // zero.
    for (const int first : {16, 1024 + 8, 1280 + 4}) EXPECT_TRUE(atlas[first].Val1 && !atlas[first - 1].Val1) << first;

    EXPECT_FALSE(Texture2DExtensions::CopyTo(BlockTexture{}, atlas, {0, 0, 64, 64}, {64, 0, 128, 128}));
    EXPECT_EQ(Errors.Take("Source format \"RGBA32\" is not supported"), 1);

    // The three levels need 1,344 blocks, so 1,300 cuts into the last one.
    atlas.resize(1300);
    EXPECT_FALSE(Texture2DExtensions::CopyTo(texture, atlas, {0, 0, 64, 64}, {64, 0, 128, 128}));
    EXPECT_EQ(Errors.Take("Not enought dst size"), 1);
    // Nothing is read past the source's data, nor written before the atlas's start.
    EXPECT_FALSE(Texture2DExtensions::CopyTo(texture, atlas, {0, 0, 128, 64}, {0, 0, 128, 128}));
    EXPECT_EQ(Errors.Take("Incorrect src rect"), 1);
    EXPECT_FALSE(Texture2DExtensions::CopyTo(texture, atlas, {0, 0, 64, 64}, {-64, 0, 128, 128}));
    EXPECT_EQ(Errors.Take("Incorrect dst rect"), 1);
}

}  // namespace
}  // namespace framework
