#pragma once

#include "engine/math/math.h"

namespace engine {

class Texture;
template <class T>
class TypeBuilder;

/// A picture for the interface: an image, or a glyph of the icon font. A small value that may be empty.
class Sprite {
public:
    static void Describe(TypeBuilder<Sprite>& type);

    Sprite() = default;
    Sprite(std::nullptr_t) {}
    explicit Sprite(std::shared_ptr<const Texture> texture);
    /// `address` is an asset path ("ui/maps/cuba.png") or an icon's name: a picture under icons/ ("soft" or
    /// "resources/soft"), else the icon font's. An empty address gives the empty sprite; an unknown one throws.
    static Sprite Load(std::string_view address);
    /// The same, but an unknown address gives the empty sprite.
    static Sprite Find(std::string_view address);

    explicit operator bool() const { return _source != nullptr; }
    bool operator==(const Sprite&) const = default;

    std::string Address() const;
    /// In pixels of the image.
    Vec2 Size() const;
    /// A picture is shown whole: its rectangle is (0, 0) and its size, about this point, as shares of the size.
    static Vec2 Pivot() { return {0.5f, 0.5f}; }
    static constexpr float PixelsPerUnit() { return 100; }
    /// 0 for an image.
    char32_t Glyph() const;
    /// Decoded on first use. Null for a glyph.
    std::shared_ptr<const Texture> GetTexture() const;

private:
    struct Source;
    std::shared_ptr<Source> _source;
};

}  // namespace engine
