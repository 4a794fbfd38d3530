/*
 * Reads materials from XML and resolves their named values into the look of one draw call. Load
 * sends .glb addresses to the model loader and others through a cache to the XML reader, which
 * applies one attribute at a time to a default material. LookWith takes each value from the
 * override block or the material, then lets the special textures and the glow change the result in
 * a fixed order.
 */
#include "engine/render/material.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/platform/asset_cache.h"
#include "engine/platform/assets.h"
#include "engine/render/model_asset.h"
#include "engine/text/parse.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

constexpr float kDefaultGlowAmount = 0.8f;

void ReadMaterialAttribute(Material& material, std::string_view name, std::string_view value) {
    static constexpr std::array<std::pair<std::string_view, bool Material::*>, 4> kFlags{
        {{"unlit", &Material::Unlit},
         {"doubleSided", &Material::DoubleSided},
         {"fog", &Material::Fog},
         {"castShadows", &Material::CastShadows}}};
    for (const auto& [flagName, flag] : kFlags) {
        if (name != flagName) continue;
        material.*flag = Parse<bool>(value);
        return;
    }
    if (name == "color") {
        material.SetBaseColor(ParseAs<Color>(value));
    } else if (name == "emissive") {
        material.SetColor(shader_property::kEmission, ParseAs<Color>(value));
    } else if (name == "texture") {
        material.SetBaseTexture(Texture::Load(value));
    } else if (name == "blend") {
        material.Blend = ParseAs<BlendMode>(value);
    } else if (name == "gloss") {
        material.Gloss = Parse<float>(value);
    } else if (name == "scroll") {
        material.Scroll = ParseAs<Vec2>(value);
    } else if (const auto number = TryParse<float>(value)) {
        // Names not handled above are stored as they stand: as a number if the value parses as
        // one, otherwise as a colour.
        material.SetFloat(name, *number);
    } else {
        material.SetColor(name, ParseAs<Color>(value));
    }
}

std::shared_ptr<Material> ReadMaterialFile(std::string_view path) {
    const std::string text = Assets::ReadText(path);
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size()) || !document.child("Material")) {
        throw FileError(fmt::format("{}: not a well-formed <Material>", path));
    }
    auto material = std::make_shared<Material>();
    material->Name = Files::StemOf(path);
    for (const auto& attribute : document.child("Material").attributes()) {
        try {
            ReadMaterialAttribute(*material, attribute.name(), attribute.value());
        } catch (const std::exception& error) {
            // Rethrown with the path and attribute, which the parsers of single values do not
            // know.
            throw FileError(fmt::format("{}: {}: {}", path, attribute.name(), error.what()));
        }
    }
    return material;
}

}  // namespace

void MaterialPropertyBlock::Set(std::string_view name, Value value) {
    _values.insert_or_assign(std::string(name), std::move(value));
}

Material::Material() {
    SetBaseColor(Color::White());
    SetFloat(shader_property::kGlowAmount, kDefaultGlowAmount);
}

std::shared_ptr<Material> Material::Load(std::string_view address) {
    // Searched for, not matched at the end, since `#Name` may follow the extension.
    if (Files::NameOf(address).find(".glb") != std::string::npos) return LoadModelMaterial(address);
    const std::string path = std::string(address) + (address.ends_with(".xml") ? "" : ".xml");
    // The extension is added before the lookup, so `materials/x` and `materials/x.xml` share one
    // entry.
    return AssetCache<Material>::Get(path, [&] { return ReadMaterialFile(path); });
}

SurfaceLook Material::LookWith(const MaterialPropertyBlock* overrides) const {
    using namespace shader_property;
    const auto holder = [&](std::string_view name) -> const MaterialPropertyBlock& {
        // Chosen name by name, so a block with one value leaves the rest to the material. Has
        // ignores the type: an override of another type still hides the material's value, and the
        // getter returns its fallback.
        return overrides && overrides->Has(name) ? *overrides : *this;
    };
    const auto color = [&](std::string_view name) { return holder(name).GetColor(name); };
    const auto number = [&](std::string_view name) { return holder(name).GetFloat(name); };
    // A borrowed pointer: the look must not outlive the block's or material's hold on the texture.
    const auto texture = [&](std::string_view name) { return holder(name).GetTexture(name).get(); };

    SurfaceLook look{
        .Image = texture(kTexture), .Base = color(kColor), .Emission = color(kEmission), .Recolour = color(kRecolour)};
    if (const Texture* bullet = texture(kBulletTexture)) look.Image = bullet;
    // Comes after the bullet texture, so an enabled skin wins over it. The skin also drops the
    // base colour but keeps its alpha, so fading still works.
    if (number(kSkinEnabled) != 0 && texture(kSkinTexture)) {
        look.Image = texture(kSkinTexture);
        look.Base = Color::White().WithAlpha(look.Base.a);
    }
    // Keywords belong to the material, so an override block can tune the glow but not switch it
    // on.
    if (IsKeywordEnabled(kGlowKeyword)) {
        look.Glow = color(kGlowColor) * number(kGlowAmount);
        look.GlowTime = number(kGlowTime);
    }
    return look;
}

}  // namespace engine
