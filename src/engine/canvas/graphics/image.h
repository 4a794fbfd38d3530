#pragma once

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/graphics/painter.h"

namespace engine {

enum class EImageFit : uint8_t {
    Contain,  // the whole picture, undistorted
    Cover,    // the whole rectangle, undistorted
    Stretch,
};

/// What draws an image's picture, and the one float that each reads.
enum class ECanvasMaterial : uint8_t {
    Default,  // "_EffectAmount": a flash over the picture, 0 to 1
    Flare,    // "_FlareAnimate": a glint that swells, turns and dies away as it runs from 0 to 1; at 0 it is not seen
};

/// A picture or an icon, tinted. Without a sprite it draws nothing.
class Image : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& type);

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
    /// Shown in place of the sprite while it is set.
    const Sprite& OverrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(Sprite sprite) { _overrideSprite = std::move(sprite); }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    /// Pointers pass through where the picture is less opaque than this.
    void SetAlphaHitThreshold(float threshold) { _alphaHitThreshold = threshold; }
    ECanvasMaterial Material() const { return _material; }
    void SetMaterial(ECanvasMaterial material) { _material = material; }
    /// The one float of the image's material (see `ECanvasMaterial` and `DrawBatch`). Any other name throws.
    void SetMaterialFloat(std::string_view name, float value);
    float EffectAmount() const { return _effectAmount; }
    float FlareAnimate() const { return _flareAnimate; }

    void Paint(Painter& painter) const override;
    bool Covers(Vec2 local) const override;

protected:
    RoundedRect Outline() const;

private:
    const Sprite& ShownSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }
    /// Where the whole picture lies; under `Cover` that is more than the rectangle.
    Rect PictureArea() const;
    void PaintSliced(Painter& painter, Brush brush) const;

    Sprite _sprite;
    Sprite _overrideSprite;
    EImageFit _fit = EImageFit::Contain;
    Insets _slice;  // pixels at the picture's edges that are not stretched
    float _radius = 0;
    EFillMethod _fill = EFillMethod::None;
    float _fillAmount = 1;
    bool _fillReverse = false;
    float _alphaHitThreshold = 0;
    ECanvasMaterial _material = ECanvasMaterial::Default;
    float _effectAmount = 0;
    float _flareAnimate = 0;
};

/// <Box>: a plain rectangle, pill, circle or ring, with an optional border, gradient and shadow.
class SolidImage final : public Image {
public:
    static void Describe(TypeBuilder<SolidImage>& type);

    void SetBorderColor(Color color) { _borderColor = color; }
    void Paint(Painter& painter) const override;

private:
    std::optional<Color> _fadeTo;  // at the bottom
    bool _fadeAcross = false;      // at the right instead
    float _blur = 0;
    float _ring = 0;  // draws only an outline this wide, in the own colour
    float _border = 0;
    Color _borderColor = Color::White();
    std::optional<Color> _selectedBorderColor;
    float _shadow = 0;  // how far it reaches
    Color _shadowColor{0, 0, 0, 0.45f};
};

/// Shows a texture that code makes or a camera draws into, stretched over the rectangle.
class RawImage : public Graphic {
public:
    static void Describe(TypeBuilder<RawImage>& type);

    const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<const Texture> texture) { _texture = std::move(texture); }
    /// The part that is shown, from the top left corner.
    const Rect& UvRect() const { return _uv; }
    void SetUvRect(const Rect& uv) { _uv = uv; }

    void Paint(Painter& painter) const override;

private:
    std::shared_ptr<const Texture> _texture;
    Rect _uv{0, 0, 1, 1};
    float _radius = 0;
};

}  // namespace engine
