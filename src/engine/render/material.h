#pragma once

#include <set>
#include <variant>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

/// The named properties that the surface shader reads. Any other name is kept as a value and has no effect.
namespace shader_property {
inline constexpr std::string_view kColor = "_Color";      // base colour
inline constexpr std::string_view kTexture = "_MainTex";  // base texture
inline constexpr std::string_view kEmission = "_EmissionColor";
// The hue of its colour replaces the lit surface's, which keeps its brightness, by the share that its alpha gives:
// a surface so recoloured reads in that hue whatever its own colours and light.
inline constexpr std::string_view kRecolour = "_Recolour";
inline constexpr std::string_view kBulletTexture = "_Albedo";           // replaces the base texture
inline constexpr std::string_view kSkinTexture = "Texture2D_DA92E8E0";  // replaces base texture and colour...
inline constexpr std::string_view kSkinEnabled = "Boolean_6E5ED13B";    // ...while this is not 0
inline constexpr std::string_view kGlowKeyword = "BOOLEAN_58F96C08_ON";
inline constexpr std::string_view kGlowColor = "Color_37F137";
inline constexpr std::string_view kGlowAmount = "Vector1_C9231836";
inline constexpr std::string_view kGlowTime = "Vector1_67D87D50";  // moves the glow's bands
}  // namespace shader_property

/// Values by name. On a renderer, they override those of its materials without copying them.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetInt(std::string_view name, int value) { Set(name, static_cast<float>(value)); }
    void SetColor(std::string_view name, Color value) { Set(name, value); }
    void SetVector(std::string_view name, Vec4 value) { Set(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) { Set(name, std::move(value)); }

    float GetFloat(std::string_view name, float fallback = 0) const { return Get(name, fallback); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Color GetColor(std::string_view name, Color fallback = {0, 0, 0, 0}) const { return Get(name, fallback); }
    Vec4 GetVector(std::string_view name) const { return Get(name, Vec4(0)); }
    std::shared_ptr<Texture> GetTexture(std::string_view name, std::shared_ptr<Texture> fallback = nullptr) const {
        return Get(name, std::move(fallback));
    }

    bool Has(std::string_view name) const { return _values.contains(name); }
    bool IsEmpty() const { return _values.empty(); }
    void Clear() { _values.clear(); }

private:
    using Value = std::variant<float, Color, Vec4, std::shared_ptr<Texture>>;

    void Set(std::string_view name, Value value);

    template <class T>
    T Get(std::string_view name, T fallback) const {
        const auto found = _values.find(name);
        const T* value = found == _values.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }

    std::map<std::string, Value, std::less<>> _values;
};

enum class BlendMode : uint8_t { Opaque, Cutout, Alpha, Additive };

/// The named properties of one draw call, resolved.
struct SurfaceLook {
    const Texture* Image = nullptr;
    Color Base;
    Color Emission;
    Color Glow;
    float GlowTime = 0;
    Color Recolour;  // alpha: its share
};

/// How a surface looks. Copy it to change one user's look alone.
class Material : public MaterialPropertyBlock {
public:
    static constexpr int kDefaultQueue = -1;

    /// White, opaque and lit.
    Material();
    /// `materials/x.xml`, or `models/x.glb#Name`. Shared with everyone else who asks for it; throws if there is none.
    static std::shared_ptr<Material> Load(std::string_view address);

    Color BaseColor() const { return GetColor(shader_property::kColor); }
    void SetBaseColor(Color value) { SetColor(shader_property::kColor, value); }
    std::shared_ptr<Texture> BaseTexture() const { return GetTexture(shader_property::kTexture); }
    void SetBaseTexture(std::shared_ptr<Texture> value) { SetTexture(shader_property::kTexture, std::move(value)); }

    void EnableKeyword(std::string_view keyword) { _keywords.emplace(keyword); }
    void DisableKeyword(std::string_view keyword) { _keywords.erase(std::string(keyword)); }
    bool IsKeywordEnabled(std::string_view keyword) const { return _keywords.contains(keyword); }

    bool IsTransparent() const { return Blend == BlendMode::Alpha || Blend == BlendMode::Additive; }

    SurfaceLook LookWith(const MaterialPropertyBlock* overrides) const;

    std::string Name;
    BlendMode Blend = BlendMode::Opaque;
    bool Unlit = false;
    bool DoubleSided = false;
    bool Fog = true;
    bool CastShadows = true;  // transparent surfaces never do
    bool IsDecal = false;     // wins the depth test against the surface that it lies on
    float Gloss = 0;          // 0 to 1: how much sun and sky it mirrors
    Vec2 Scroll{0, 0};        // texture coordinates a second
    /// Orders transparent surfaces before their distance does; the default counts as 3000.
    int RenderQueue = kDefaultQueue;

private:
    std::set<std::string, std::less<>> _keywords;
};

using MaterialList = std::vector<std::shared_ptr<Material>>;

}  // namespace engine
