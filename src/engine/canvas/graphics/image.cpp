/*
 * Paints pictures, boxes and raw textures through the painter, and tells whether a pointer is on a
 * picture. Each Paint takes its colour from Shade and its place from the rectangle, puts them in a
 * brush and leaves the triangles to the painter. Painting and hit testing share PictureArea and
 * UvWithin, so an unsliced picture is hit where it is drawn.
 */
#include "engine/canvas/graphics/image.h"

#include "engine/types/type_builder.h"

namespace engine {
namespace {

/// Where `part` lies in a picture that is laid over `whole`.
Rect UvWithin(const Rect& whole, const Rect& part) {
    // Rectangles have y up but v runs down, so v is measured from the top edges: a part that
    // covers the upper half of `whole` gets v 0 and height 0.5.
    return {(part.x - whole.x) / whole.width, (whole.Max().y - part.Max().y) / whole.height, part.width / whole.width,
            part.height / whole.height};
}

}  // namespace

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::_sprite)
        .Field("fit", &Image::_fit)
        .Field("slice", &Image::_slice)
        .Field("radius", &Image::_radius)
        .Field("fill", &Image::_fill)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("fillReverse", &Image::_fillReverse)
        .Field("material", &Image::_material);
}

RoundedRect Image::Outline() const {
    return {.Area = Rectangle().GetRect(), .Radius = _radius, .Part = {_fill, _fillAmount, _fillReverse}};
}

Rect Image::PictureArea() const {
    const Rect rect = Rectangle().GetRect();
    if (_fit == EImageFit::Stretch) return rect;
    const Vec2 scales = rect.Size() / ShownSprite().Size();
    // A 50 by 50 picture in a 200 by 100 rectangle has scales 4 and 2. Contain takes 2 and lies
    // 100 by 100 in the middle; Cover takes 4 and reaches 50 past the top and the bottom.
    const float scale = _fit == EImageFit::Cover ? std::max(scales.x, scales.y) : std::min(scales.x, scales.y);
    const Vec2 reach = ShownSprite().Size() * scale / 2.0f;
    return Rect::FromCorners(rect.Center() - reach, rect.Center() + reach);
}

void Image::SetMaterialFloat(std::string_view name, float value) {
    const bool flare = _material == ECanvasMaterial::Flare;
    // The name is checked against the present material, so SetMaterial has to come first.
    if (name != (flare ? "_FlareAnimate" : "_EffectAmount")) {
        throw std::invalid_argument("the canvas material has no float " + std::string(name));
    }
    (flare ? _flareAnimate : _effectAmount) = Clamp01(value);
}

void Image::Paint(Painter& painter) const {
    const Sprite& sprite = ShownSprite();
    RoundedRect shape = Outline();
    // Checked before PictureArea and UvWithin, which divide by the sprite's and the picture's
    // size.
    if (!sprite || shape.Area.width <= 0 || shape.Area.height <= 0) return;
    Brush brush{.Tint = Shade(painter.State()), .Image = sprite.GetTexture(), .EffectAmount = _effectAmount};
    if (_material == ECanvasMaterial::Flare) brush.Flare = _flareAnimate;
    if (sprite.Glyph()) return painter.Picture(sprite, shape.Area, brush.Tint);
    if (_slice != Insets()) return PaintSliced(painter, brush);
    // Under Contain this shrinks the shape to the picture, so round corners and partial fills
    // follow the picture's edges. Under Cover the shape stays the rectangle and the uv picks the
    // middle: a 200 by 200 picture area over a height of 100 gives v 0.25 and height 0.5.
    shape.Area = Intersection(shape.Area, PictureArea());
    brush.Uv = UvWithin(PictureArea(), shape.Area);
    painter.Fill(shape, brush);
}

// Draws nine cells whose corners keep their size while the others stretch. The cells carry only an
// area, so radius and partial fill do not apply here.
void Image::PaintSliced(Painter& painter, Brush brush) const {
    const Rect rect = Rectangle().GetRect();
    const Vec2 size = ShownSprite().Size();
    const float xs[] = {rect.x, rect.x + _slice.Left, rect.Max().x - _slice.Right, rect.Max().x};
    // Listed from the top down to match v, which is why the loop takes ys[row + 1] as the lower
    // corner.
    const float ys[] = {rect.Max().y, rect.Max().y - _slice.Top, rect.y + _slice.Bottom, rect.y};
    const float us[] = {0, _slice.Left / size.x, 1 - _slice.Right / size.x, 1};
    const float vs[] = {0, _slice.Top / size.y, 1 - _slice.Bottom / size.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            brush.Uv = Rect::FromCorners({us[column], vs[row]}, {us[column + 1], vs[row + 1]});
            painter.Fill({.Area = Rect::FromCorners({xs[column], ys[row + 1]}, {xs[column + 1], ys[row]})}, brush);
        }
    }
}

bool Image::Covers(Vec2 local) const {
    const std::shared_ptr<const Texture> texture = _alphaHitThreshold > 0 ? ShownSprite().GetTexture() : nullptr;
    if (!texture || texture->Pixels().empty()) return true;
    if (!PictureArea().Contains(local)) return false;
    const Rect uv = UvWithin(PictureArea(), {local.x, local.y, 0, 0});
    // A point on the far edge gives a uv of 1, one past the last pixel, hence the clamp.
    const size_t x = Clamp(Truncate(uv.x * texture->Width()), 0, texture->Width() - 1);
    const size_t y = Clamp(Truncate(uv.y * texture->Height()), 0, texture->Height() - 1);
    const size_t channels = texture->Format() == TextureFormat::Rgba ? 4 : 1;
    // Reads the pixel's last channel, its alpha in Rgba: pixel 0 is byte 3 there, and byte 0 with
    // one channel.
    return texture->Pixels()[(y * texture->Width() + x + 1) * channels - 1] >= _alphaHitThreshold * 255;
}

void SolidImage::Describe(TypeBuilder<SolidImage>& type) {
    type.Base<Image>()
        .Named("Box")
        .Field("fadeTo", &SolidImage::_fadeTo)
        .Field("fadeAcross", &SolidImage::_fadeAcross)
        .Field("blur", &SolidImage::_blur)
        .Field("ring", &SolidImage::_ring)
        .Field("border", &SolidImage::_border)
        .Field("borderColor", &SolidImage::_borderColor)
        .Field("selectedBorderColor", &SolidImage::_selectedBorderColor)
        .Field("shadow", &SolidImage::_shadow)
        .Field("shadowColor", &SolidImage::_shadowColor);
}

void SolidImage::Paint(Painter& painter) const {
    RoundedRect shape = Outline();
    shape.Blur = _blur;
    Brush brush{.Tint = Shade(painter.State()), .FadesAcross = _fadeAcross};
    if (_fadeTo) brush.FadeTo = *_fadeTo + (brush.Tint - GetColor());  // both ends follow the control's state

    if (_shadow > 0) {
        // Drawn first so that the shape covers it. A shadow of 8 has a blur of 16, centred on the
        // edge, so it fades out 8 beyond the shape, and it is moved down by 2.
        RoundedRect shadow{.Area = shape.Area, .Radius = shape.Radius + _shadow / 2, .Blur = _shadow * 2};
        shadow.Area.y -= _shadow / 4;
        painter.Fill(shadow, {.Tint = _shadowColor.WithAlpha(_shadowColor.a * Alpha())});
    }
    _ring > 0 ? painter.Stroke(shape, _ring, brush) : painter.Fill(shape, brush);
    if (painter.State().Selected && _selectedBorderColor) {
        constexpr float kSelectedBorder = 2;
        // Selection shows a border of at least 2 even where the normal border is 0, which Stroke
        // would skip.
        painter.Stroke(shape, std::max(_border, kSelectedBorder), {.Tint = *_selectedBorderColor});
    } else {
        painter.Stroke(shape, _border, {.Tint = _borderColor});
    }
}

void RawImage::Describe(TypeBuilder<RawImage>& type) {
    type.Base<Graphic>()
        .Field("texture", &RawImage::_texture)
        .Field("uv", &RawImage::_uv)
        .Field("radius", &RawImage::_radius);
}

void RawImage::Paint(Painter& painter) const {
    if (!_texture) return;
    painter.Fill({.Area = Rectangle().GetRect(), .Radius = _radius},
                 {.Tint = Shade(painter.State()), .Image = _texture, .Uv = _uv});
}

}  // namespace engine
