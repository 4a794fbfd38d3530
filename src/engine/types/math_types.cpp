// The text forms of vectors, rotations and colours.

#include "engine/platform/assets.h"
#include "engine/scene/instantiate.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

// Takes either `count` numbers or a single one that fills all components: "2" gives (2, 2, 2). An
// empty text has no words and throws, so the modulo below is not reached with zero.
template <int count>
glm::vec<count, float> ParseVector(std::string_view text) {
    const std::vector<std::string> words = SplitAny(text, " ,\t\r\n", ESplit::SkipEmpty);
    if (words.size() != 1 && words.size() != count) {
        throw std::invalid_argument("\"" + std::string(text) + "\" is not " + std::to_string(count) + " numbers");
    }
    glm::vec<count, float> vector;
    for (int i = 0; i < count; ++i) vector[i] = Parse<float>(words[i % words.size()]);
    return vector;
}

/// The game's named colours.
struct Palette {
    struct Entry {
        static void Describe(TypeBuilder<Entry>& type) {
            type.Field("name", &Entry::Name).Field("value", &Entry::Value);
        }
        std::string Name;
        std::string Value;
    };

    static void Describe(TypeBuilder<Palette>& type) { type.Field("Colors", &Palette::Colors); }

    // The three built-in names come first, so palette entries cannot redefine them. The record is
    // loaded at the first other name and kept in `Colors` for later lookups. An unknown name gives
    // none, which ParseColor turns into an exception.
    std::optional<Color> Find(std::string_view name) {
        if (name == "white") return Color::White();
        if (name == "black") return Color::Black();
        if (name == "clear") return Color::Clear();
        if (Colors.empty() && Assets::Exists("ui/palette.xml")) LoadRecord("ui/palette", ValueOf(*this));
        for (const Entry& entry : Colors) {
            if (entry.Name == name) return ParseAs<Color>(entry.Value);
        }
        return std::nullopt;
    }

    std::vector<Entry> Colors;
};

// Accepts three or four numbers, or a name or # code with an optional alpha after it, as in "white
// 0.5". The number of words decides which form is read.
Color ParseColor(std::string_view text) {
    // Words are parted by white space alone, while ParseVector also splits at commas. "1, 0, 0"
    // makes three words and is read as numbers, but "1,0,0" is one word and is looked up as a
    // name.
    const std::vector<std::string> words = SplitAny(text, kWhiteSpace, ESplit::SkipEmpty);
    if (words.size() == 3 || words.size() == 4) {
        // Three numbers leave alpha at 1.
        const Vec4 channels = words.size() == 3 ? Vec4(ParseVector<3>(text), 1) : ParseVector<4>(text);
        return {channels.x, channels.y, channels.z, channels.w};
    }
    std::optional<Color> color;
    if (words.size() == 1 || words.size() == 2) {
        color = words[0].starts_with('#') ? Color::FromHex(words[0]) : Service<Palette>().Find(words[0]);
    }
    if (!color) throw std::invalid_argument("\"" + std::string(text) + "\" is no colour");
    return words.size() == 2 ? color->WithAlpha(Parse<float>(words[1])) : *color;
}

}  // namespace

void Describe(TypeBuilder<Vec2>& type) {
    type.Named("Engine.Vector2").Field("x", &Vec2::x).Field("y", &Vec2::y).Parser(&ParseVector<2>);
}

void Describe(TypeBuilder<Vec2i>& type) {
    type.Named("Engine.Vector2Int").Field("x", &Vec2i::x).Field("y", &Vec2i::y);
    // Read as floats and then converted, which drops the fraction: "1.9 2" gives (1, 2).
    type.Parser([](std::string_view text) { return Vec2i(ParseVector<2>(text)); });
}

void Describe(TypeBuilder<Bounds>& type) {
    type.Named("Engine.Bounds").Field("Center", &Bounds::Center).Field("Extents", &Bounds::Extents);
}

void Describe(TypeBuilder<Vec3>& type) {
    type.Named("Engine.Vector3").Field("x", &Vec3::x).Field("y", &Vec3::y).Field("z", &Vec3::z).Parser(&ParseVector<3>);
}

void Describe(TypeBuilder<Vec4>& type) {
    type.Named("Engine.Vector4").Parser(&ParseVector<4>);
    type.Field("x", &Vec4::x).Field("y", &Vec4::y).Field("z", &Vec4::z).Field("w", &Vec4::w);
}

void Describe(TypeBuilder<Quat>& type) {
    // The text holds three Euler angles, not the four components of the quaternion. A single
    // number stands for all three angles.
    type.Parser([](std::string_view text) { return Euler(ParseVector<3>(text)); });
}

void Describe(TypeBuilder<Rect>& type) {
    // Four numbers fill the members in their declared order; a single number fills all four.
    type.Parser([](std::string_view text) {
        const Vec4 numbers = ParseVector<4>(text);
        return Rect{numbers.x, numbers.y, numbers.z, numbers.w};
    });
}

void Describe(TypeBuilder<Color>& type) {
    type.Named("Engine.Color").Parser(&ParseColor);
    type.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
}

}  // namespace engine
