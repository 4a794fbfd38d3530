// Draws every map by day and by night from the cameras of its shoot points, off screen, and prints what a view costs
// as one line of JSON for each. With --pictures DIR it also saves the views of three groups, as seen and at 6x and
// 12x zoom, with a figure standing at every shoot point of the enemy, so that the pictures show whether one can be
// made out.

#include <chrono>
#include <fstream>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <pugixml.hpp>

#include "boot/register_types.h"
#include "engine/backend/backend.h"
#include "engine/platform/assets.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/model.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

constexpr std::string_view kMaps[] = {"practice", "cuba", "hotel", "airport"};
constexpr std::string_view kTimes[] = {"Day", "Night"};
constexpr int kPictureGroups[] = {1, 4, 6};  // red's: near and low, one level up, high at the back
constexpr float kFieldOfView = 60;           // the game's own
constexpr float kZooms[] = {1, 6, 12};       // as seen, and through the scope at its middle and its most
constexpr int kWarmUpFrames = 3;             // the first frame of a map draws its shadows
constexpr std::string_view kFigure = "models/hero.glb";

Vec3 ParseVector(const char* text) {
    Vec3 value(0);
    std::sscanf(text, "%f %f %f", &value.x, &value.y, &value.z);
    return value;
}

/// A view from behind a shoot point, as the player has it, and the group that the point belongs to.
struct ShootView {
    std::string Point;
    int Group = 0;
    Vec3 Position;
    Quat Rotation;
};

/// Rebuilds the objects of the map's server file as bare transforms, and takes the cameras of its shoot points and
/// blue's points, where a character stands while it aims out of its cover.
class ShootViews {
public:
    explicit ShootViews(std::string_view map) : _root(Object::Create("ShootViews")) {
        pugi::xml_document file;
        const std::string text = Assets::ReadText(fmt::format("maps/{}.xml", map));
        if (!file.load_buffer(text.data(), text.size())) throw std::runtime_error(fmt::format("maps/{} is bad", map));
        for (const pugi::xml_node object : file.child("Scene").children("Object")) Walk(object, _root, 0, "");
    }
    ~ShootViews() { _root.DestroyImmediate(); }

    std::vector<ShootView> Views;
    std::vector<std::pair<Vec3, Quat>> Enemies;

private:
    void Walk(const pugi::xml_node& node, Object& parent, int group, const std::string& point) {
        Object& object = Object::Create(node.attribute("name").as_string(), &parent);
        object.SetLocalPosition(ParseVector(node.attribute("position").as_string("0 0 0")));
        object.SetLocalRotation(Euler(ParseVector(node.attribute("rotation").as_string("0 0 0"))));
        if (const auto groupNode = node.child("ShootPointGroup")) group = groupNode.attribute("Number").as_int();
        const pugi::xml_node shootPoint = node.child("ShootPoint");
        const bool isPoint = bool(shootPoint);
        if (isPoint && shootPoint.attribute("_team").as_string() == std::string_view("Blue")) {
            Enemies.emplace_back(object.Position(), object.Rotation());
        }
        if (!point.empty() && object.Name() == "Camera") {
            Views.push_back({point, group, object.Position(), object.Rotation()});
        }
        for (const pugi::xml_node child : node.children("Object")) {
            Walk(child, object, group, isPoint ? object.Name() : point);
        }
    }

    Object& _root;
};

class MapBench final : public EngineTest {
public:
    MapBench(int framesPerView, std::string pictures) : _framesPerView(framesPerView), _pictures(std::move(pictures)) {
        boot::RegisterClientTypes(TypeRegistry::Current());          // for the parts of a map that belong to the game
        Graphics::Current().RenderPipeline->DynamicBatching = true;  // as every preset of the game's has it
    }

    void TestBody() override {
        Backend backend(WindowOptions{.Title = "map_bench", .Width = 1280, .Height = 720, .OffScreen = true});
        Camera& eye = Object::Create("Eye").Add<Camera>();
        eye.IsMain = true;
        for (const std::string_view map : kMaps) {
            const ShootViews views(map);
            for (const std::string_view time : kTimes) Measure(eye, map, time, views);
        }
    }

private:
    void Measure(Camera& eye, std::string_view map, std::string_view time, const ShootViews& shootViews) {
        const std::span<const ShootView> views = shootViews.Views;
        Scene& scenery = Scenes::Load(fmt::format("maps/{}.Env.{}", map, time), ELoadMode::Additive);
        Step();
        eye.FieldOfView = kFieldOfView;
        eye.Owner().SetPositionAndRotation(views.front().Position, views.front().Rotation);
        for (int i = 0; i < kWarmUpFrames; ++i) Graphics::CaptureScreen();

        int mostCalls = 0, mostTriangles = 0, frames = 0;
        double allCalls = 0, leastFps = 1e9;
        std::string busiest, slowest;
        std::chrono::duration<double> total{};
        for (const ShootView& view : views) {
            eye.Owner().SetPositionAndRotation(view.Position, view.Rotation);
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < _framesPerView; ++frame) {
                Graphics::CaptureScreen();  // reading the picture back makes the renderer finish it
                const RenderStats& stats = Graphics::Current().Stats;
                allCalls += stats.DrawCalls;
                if (stats.DrawCalls > mostCalls) busiest = view.Point;
                mostCalls = std::max(mostCalls, stats.DrawCalls);
                mostTriangles = std::max(mostTriangles, stats.Triangles);
            }
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            total += elapsed;
            frames += _framesPerView;
            if (_framesPerView / elapsed.count() < leastFps) slowest = view.Point;
            leastFps = std::min(leastFps, _framesPerView / elapsed.count());
            if (!_pictures.empty() && std::ranges::count(kPictureGroups, view.Group) > 0 &&
                view.Point.ends_with(".1")) {
                Save(eye, fmt::format("{}_{}_group{}", map, ToLower(time), view.Group), shootViews.Enemies);
            }
        }
        fmt::print(R"({{"map": "{}", "time": "{}", "views": {}, "draw_calls_max": {}, "draw_calls_mean": {:.0f}, )"
                   R"("busiest": "{}", "triangles_max": {}, "fps": {:.1f}, "fps_least": {:.1f}, "slowest": "{}"}})"
                   "\n",
                   map, time, views.size(), mostCalls, allCalls / frames, busiest, mostTriangles,
                   frames / total.count(), leastFps, slowest);
        std::fflush(stdout);
        Scenes::Unload(scenery);
        Step();
    }

    /// The figures stand only for the pictures, so that they cost nothing in the figures measured.
    void Save(Camera& eye, const std::string& name, std::span<const std::pair<Vec3, Quat>> enemies) {
        Object& figures = Object::Create("Enemies");
        for (const auto& [position, rotation] : enemies) {
            Object& figure = Object::Create("Enemy", &figures);
            figure.SetPositionAndRotation(position, rotation);
            figure.Add<Model>().Build(std::string(kFigure));
        }
        Step();  // for the skinned renderers to find their bones
        for (const float zoom : kZooms) {
            eye.FieldOfView = 2 * glm::degrees(std::atan(std::tan(glm::radians(kFieldOfView / 2)) / zoom));
            Graphics::CaptureScreen();  // a first frame for the level of detail to follow the zoom
            const Bytes png = Graphics::CaptureScreen()->EncodePng();
            std::ofstream(fmt::format("{}/{}_x{}.png", _pictures, name, static_cast<int>(zoom)), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        eye.FieldOfView = kFieldOfView;
        figures.DestroyImmediate();
    }

    int _framesPerView;
    std::string _pictures;
};

}  // namespace
}  // namespace engine

int main(int argc, char** argv) {
    try {
        CLI::App options("Draws every map from its shoot points and prints what a view costs");
        int framesPerView = 4;
        std::string pictures;
        options.add_option("--frames", framesPerView, "Frames drawn from each shoot point")->check(CLI::PositiveNumber);
        options.add_option("--pictures", pictures, "A folder to save the views of three groups in");
        CLI11_PARSE(options, argc, argv);

        engine::MapBench bench(framesPerView, pictures);
        bench.TestBody();
        return bench.Errors.Lines().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "map_bench: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
