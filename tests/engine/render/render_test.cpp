/*
 * Builds small scenes and checks what the renderer would draw, without drawing it. Models and
 * prefabs are put into the assets as text or bytes, instantiated, and then collected through the
 * fixture's camera into draw items, whose number, index ranges and matrices the tests read. The
 * effect tests instead advance the engine's time and count living particles.
 */
#include <fmt/format.h>

#include "engine/platform/assets.h"
#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/frame/scene_collector.h"
#include "engine/render/graphics.h"
#include "engine/render/lod_group.h"
#include "engine/render/model.h"
#include "engine/scene/instantiate.h"
#include "engine/text/strings.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

class Rendering : public EngineTest {
protected:
    static Object& Make(std::string_view xml) {
        // Static, so that the names go on counting across tests and no two calls share an asset
        // name.
        static int count = 0;
        const std::string name = fmt::format("test/rendering{}", ++count);
        Assets::Put(name + ".xml", xml);
        return Instantiate(name);
    }

    // Collects the scene anew at each call, so a change to the camera, the quality or an object
    // shows in the next one. The result is a reference, and a further call begins another frame on
    // the same collector.
    const ViewItems& Seen() {
        _collector.BeginFrame();
        return _collector.Collect(Eye.ViewFor(1280, 720));
    }

    Camera& Eye = Object::Create("Eye").Add<Camera>();

private:
    SceneCollector _collector;
};

/// One triangle with the corners 0, x and y, as the mesh of the given nodes.
std::string TriangleFile(std::string_view nodes, int vertexCount = 3, uint32_t lastIndex = 2) {
    // Doubled braces are fmt's escape for single ones. The buffer holds three corners of 12 bytes
    // and then three indices of 4 bytes, 48 in all. vertexCount changes only what the JSON claims
    // and lastIndex only the data, so a test can make the two disagree.
    std::string json = fmt::format(R"({{"asset": {{"version": "2.0"}}, "scenes": [{{"nodes": [0]}}], "nodes": {},
        "meshes": [{{"name": "Sail", "primitives": [{{"attributes": {{"POSITION": 0}}, "indices": 1}}]}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": {}}},
                      {{"bufferView": 1, "componentType": 5125, "type": "SCALAR", "count": 3}}],
        "bufferViews": [{{"buffer": 0, "byteLength": 36}}, {{"buffer": 0, "byteOffset": 36, "byteLength": 12}}],
        "buffers": [{{"byteLength": 48}}]}})",
                                   nodes, vertexCount);
    // Chunks of a binary glTF must end on a multiple of 4 bytes, and the JSON one is filled up
    // with spaces: 61 bytes become 64.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    // Copies the value's bytes as they lie in memory, which fits the format only on a
    // little-endian machine and with Vec3 as three packed floats.
    const auto raw = [](auto value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); };
    const std::string data = raw(std::array{Vec3(0), kRight, kUp}) + raw(std::array{0u, 1u, lastIndex});
    // Each chunk is its length, its type and its content. The length 4 is given for the second
    // type because the string would otherwise end before the zero byte.
    const std::string chunks =
        raw(uint32_t(json.size())) + "JSON" + json + raw(uint32_t(data.size())) + std::string("BIN\0", 4) + data;
    // The total counts the header too, whose 12 bytes are the magic, the version and this length.
    return "glTF" + raw(2u) + raw(uint32_t(12 + chunks.size())) + chunks;
}

TEST_F(Rendering, ScreenPointsAndRaysAgreeAtEveryZoom) {
    Eye.Owner().SetPositionAndRotation({3, 2, 1}, Euler(10, 70, 0));
    Eye.Viewport = {0.5f, 0, 0.5f, 1};
    for (const float fieldOfView : {1.0f, 60.0f, 90.0f}) {
        Eye.FieldOfView = fieldOfView;
        const Ray topRight = Eye.ScreenPointToRay({1280, 720});
        const Vec3 back = Eye.WorldToScreenPoint(topRight.At(100));
        EXPECT_LT(Distance(Vec2(back), Vec2(1280, 720)), 0.1f);
        // The viewport covers x from 640 to 1280, so 960 on the top edge lies straight above its
        // centre. The angle to the forward direction there is half the vertical field of view, 30
        // degrees for 60.
        EXPECT_NEAR(Angle(Eye.ScreenPointToRay({960, 720}).Direction, Eye.Owner().Forward()), fieldOfView / 2, 0.02f);
        EXPECT_GT(Dot(topRight.Direction, Eye.Owner().Right()), 0);
    }
    // The z of a screen point is the depth along the view, negative behind the camera.
    EXPECT_NEAR(Eye.WorldToScreenPoint(Eye.Owner().TransformPoint({0, 0, -4})).z, -4, 1e-4f);
}

TEST_F(Rendering, AModelBecomesObjectsThatCopyWithoutBeingBuiltTwice) {
    Assets::Put("test/boat.glb", TriangleFile(R"([{"name": "Mast", "translation": [0, 0, 2],
        "rotation": [0, 0.70710678, 0, 0.70710678], "children": [1]}, {"name": "Sail", "mesh": 0}])"));
    // Make has already built the model's children, and Instantiate copies them along with the
    // Model component. A copy that built the model again would have two children.
    Object& copy = Instantiate(Make(R"(<Object layer="9"><Model source="test/boat.glb"/></Object>)"));

    ASSERT_EQ(copy.ChildCount(), 1);
    const auto& sail = copy.Find("Mast/Sail")->Require<MeshRenderer>();
    EXPECT_EQ(sail.Owner().Layer(), 9);
    EXPECT_EQ(sail.SharedMesh(), Mesh::Load("test/boat.glb#Sail"));
    // The quarter turn about y sends the x corner towards -z. With Mast at z = 2 the triangle
    // spans z from 1 to 2 and y from 0 to 1.
    EXPECT_LT(Distance(sail.WorldBounds().Center, Vec3(0, 0.5f, 1.5f)), 1e-4f);
}

TEST_F(Rendering, ADamagedModelIsRefusedByName) {
    const std::string_view sound = R"([{"mesh": 0}])";
    // The sound file must load first, or the refusals below could have another cause than the
    // damage.
    EXPECT_NO_THROW(ModelAsset::Parse(AsBytes(TriangleFile(sound)), "bad.glb"));
    // In order: a file cut short, more vertices than the buffer holds, an index beyond the last
    // vertex, a mesh that does not exist, and a node that is its own child.
    for (const std::string& file :
         {TriangleFile(sound).substr(0, 60), TriangleFile(sound, 4), TriangleFile(sound, 3, 7),
          TriangleFile(R"([{"mesh": 5}])"), TriangleFile(R"([{"children": [0]}])")}) {
        EXPECT_THAT([&] { ModelAsset::Parse(AsBytes(file), "bad.glb"); },
                    testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("bad.glb: ")));
    }
}

TEST_F(Rendering, EveryModelOfTheGameLoads) {
    const auto paths = Assets::List("models/");
    // An empty list would let the loop pass without testing anything.
    EXPECT_FALSE(paths.empty());
    for (const std::string& path : paths) EXPECT_NO_THROW(ModelAsset::Parse(Assets::Read(path), path));
}

TEST_F(Rendering, StaticThingsMergeIntoFewCallsAndAScopeSeesFewOfThem) {
    constexpr int kBoxes = 600;
    for (int i = 0; i < kBoxes; ++i) {
        auto& box = Object::Create("Box").Add<MeshRenderer>();
        box.SetSharedMesh(Mesh::Load("builtin/cube"));
        box.IsStatic = true;
        box.Owner().SetPosition({i - kBoxes / 2, 0, 400});
    }
    uint32_t indices = 0;
    for (const DrawItem& item : Seen().Opaque) indices += item.Range.IndexCount;
    // A cube has 12 triangles and so 36 indices; 21600 in all means that merging lost no box and
    // doubled none.
    EXPECT_EQ(indices, kBoxes * 36u);
    EXPECT_LE(Seen().Opaque.size(), 8u);

    Eye.FieldOfView = 2;
    // At 400 units a view of 2 degrees is about 25 units wide, so it touches one merged group, or
    // two if their border falls into it. Merging without regard to place would show more.
    EXPECT_THAT(Seen().Opaque.size(), testing::AnyOf(1, 2));
}

TEST_F(Rendering, MovingPartsOfOneLookShareACallAndKeepTheirFronts) {
    const auto part = [](Vec3 position, Vec3 scale) -> MeshRenderer& {
        auto& renderer = Object::Create("Part").Add<MeshRenderer>();
        renderer.SetSharedMesh(Mesh::Load("builtin/cube"));
        renderer.Owner().SetPositionAndRotation(position, Euler(0, 30 * position.x, 0));
        renderer.Owner().SetLocalScale(scale);
        return renderer;
    };
    Graphics::Current().RenderPipeline->DynamicBatching = true;
    for (int i = 0; i < 4; ++i) part({i, 0, 20}, {1, 1, 1});
    part({-2, 0, 20}, {-1, 2, 1});  // mirrored
    part({-4, 0, 20}, {1, 1, 1}).Properties.SetColor(shader_property::kColor, Color{1, 0, 0, 1});
    part({-6, 0, 20}, {0, 0, 0});  // shrunk away, as a rifle's frame is while aiming

    // The merged five, the red one with its own color, and the one of zero scale, which stays out
    // of the merge but is still an item.
    ASSERT_EQ(Seen().Opaque.size(), 3u);
    const DrawItem& merged =
        *std::ranges::max_element(Seen().Opaque, {}, [](const DrawItem& item) { return item.Range.IndexCount; });
    ASSERT_EQ(merged.Range.IndexCount, 5 * 36u);
    const auto& indices = merged.Shape->Indices;
    for (size_t i = 0; i < merged.Range.IndexCount; i += 3) {
        const Vertex &a = merged.Shape->Vertices[indices[i]], &b = merged.Shape->Vertices[indices[i + 1]],
                     &c = merged.Shape->Vertices[indices[i + 2]];
        // The cross product of the edges must point the way of the normal. A mirroring scale
        // reverses the winding, so the merge has to swap the corners of that part.
        EXPECT_GT(glm::dot(Cross(b.Position - a.Position, c.Position - a.Position), a.Normal), 0) << "triangle " << i;
    }

    Graphics::Current().RenderPipeline->DynamicBatching = false;
    EXPECT_EQ(Seen().Opaque.size(), 7u);
}

TEST_F(Rendering, TheLevelOfDetailFollowsDistanceZoomAndQuality) {
    Assets::Put("test/tree.glb", TriangleFile(R"([{"children": [1, 2]}, {"name": "Tree_LOD0", "mesh": 0},
        {"name": "Tree_LOD1", "mesh": 0, "scale": [1, 1, 2]}])"));
    Object& tree = Make(R"(<Object position="0 0 40"><Model source="test/tree.glb"/></Object>)");
    const auto shownLevel = [&] {
        EXPECT_EQ(Seen().Opaque.size(), 1u);
        // Only Tree_LOD1 is stretched, to 2 along z, so the z of the matrix's third column tells
        // the level: 1 gives 0 and 2 gives 1.
        return RoundToInt(Seen().Opaque.at(0).World[2].z) - 1;
    };
    EXPECT_EQ(shownLevel(), 1);
    // A narrow view enlarges the tree as coming nearer would.
    Eye.FieldOfView = 5;
    EXPECT_EQ(shownLevel(), 0);
    // The limit lies beyond the last level, so the coarsest existing one is shown, not nothing.
    Graphics::Current().Quality.MaximumLodLevel = 3;
    EXPECT_EQ(shownLevel(), 1);
    tree.GetInChildren<LodGroup>()->ForceLod(0);
    EXPECT_EQ(shownLevel(), 0);
}

TEST_F(Rendering, AnEffectOutlastsItsChildrenAndThenRemovesItself) {
    const Handle<Object> effect = Make(R"(<Object>
        <ParticleSystem burst="5" lifetime="0.001" duration="0" destroyWhenDone="true"/>
        <Object name="Smoke"><ParticleSystem delay="0.5" duration="1" rate="10" lifetime="2"/></Object></Object>)");
    Step();
    EXPECT_EQ(effect->Require<ParticleSystem>().ParticleCount(), 5) << "a flash shorter than a frame is still drawn";
    StepSeconds(2);
    // Smoke emits from 0.5 to 1.5 seconds at 10 a second, and its first particle dies at 2.5, so
    // all are alive now. The last dies at 3.5, and only then may the root go, though its own burst
    // ended long before.
    EXPECT_NEAR(effect->Find("Smoke")->Require<ParticleSystem>().ParticleCount(), 10, 1);
    StepSeconds(2);
    EXPECT_FALSE(effect);
}

TEST_F(Rendering, AnEffectRunAheadHoldsStillUntilItIsPlayedAndThenGoesOnFromThere) {
    const Handle<Object> effect = Make(R"(<Object>
        <ParticleSystem playOnAwake="false" delay="0.9" duration="0.1" burst="4" lifetime="1"/>
        <Object name="Trail"><ParticleSystem playOnAwake="false" duration="1" rate="10" lifetime="5"/></Object></Object>)");
    auto& flash = effect->Require<ParticleSystem>();
    const auto& trail = effect->Find("Trail")->Require<ParticleSystem>();
    // The burst comes at 0.9, so its particles are 0.1 seconds old when the effect is held. Half a
    // second of play makes them 0.6 old, and a further 0.6 takes them past their lifetime of 1.
    flash.Simulate(1);
    EXPECT_EQ(flash.ParticleCount(), 4) << "the burst after its delay";
    EXPECT_NEAR(trail.ParticleCount(), 10, 1) << "its children too";
    StepSeconds(2);
    EXPECT_EQ(flash.ParticleCount(), 4) << "held: none ages";
    EXPECT_NEAR(trail.ParticleCount(), 10, 1);

    flash.Play();
    StepSeconds(0.5);
    EXPECT_EQ(flash.ParticleCount(), 4) << "it goes on, and does not burst again";
    StepSeconds(0.6);
    EXPECT_EQ(flash.ParticleCount(), 0);
}

}  // namespace
}  // namespace engine
