/*
 * Resolves an address to an image path or an icon glyph and hands out sprites that share one
 * record of the result. Load goes through Find and turns an unknown address into an exception.
 * Find keeps what it resolves in a cache, so equal addresses give sprites that compare equal, and
 * the texture waits until GetTexture or Size asks for it.
 */
#include "engine/canvas/graphics/sprite.h"

#include "engine/canvas/text/fonts.h"
#include "engine/platform/assets.h"
#include "engine/render/texture.h"
#include "engine/text/strings.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

constexpr float kIconGrid = 24;

/// Further names of icons, a line "alias name" for each.
std::map<std::string, std::string, std::less<>> ReadIconAliases() {
    constexpr std::string_view kFile = "icons/aliases.txt";
    std::map<std::string, std::string, std::less<>> aliases;
    for (const std::string& line : SplitLines(Assets::Exists(kFile) ? Assets::ReadText(kFile) : "")) {
        // A line of one word maps to itself. The first line for an alias wins, because emplace
        // keeps an existing key.
        aliases.emplace(Split(line, ' ').front(), Split(line, ' ').back());
    }
    return aliases;
}

struct SpriteCache {
    std::map<std::string, Sprite, std::less<>> ByAddress;
    std::map<std::string, std::string, std::less<>> IconAliases = ReadIconAliases();
    std::vector<std::string> IconFiles = Assets::List("icons/");
};

/// Empty when there is no such file.
std::string IconPath(const std::string& name) {
    const SpriteCache& cache = Service<SpriteCache>();
    const auto alias = cache.IconAliases.find(name);
    // The slash makes the name match whole parts of a path: "soft" finds
    // "icons/resources/soft.png" but not "icons/extrasoft.png". The first match in the list wins.
    const std::string ending = "/" + (alias == cache.IconAliases.end() ? name : alias->second) + ".png";
    for (const std::string& path : cache.IconFiles) {
        if (path.ends_with(ending)) return path;
    }
    return {};
}

}  // namespace

struct Sprite::Source {
    std::string Address;
    std::string Path;
    char32_t Glyph = 0;
    std::shared_ptr<const Texture> Image;
};

void Sprite::Describe(TypeBuilder<Sprite>& type) {
    type.Parser(&Load);
}

Sprite::Sprite(std::shared_ptr<const Texture> texture) {
    // The path stays empty, as there is nothing left for GetTexture to load.
    if (texture) _source = std::make_shared<Source>(Source{texture->Name, {}, 0, texture});
}

Sprite Sprite::Load(std::string_view address) {
    const Sprite sprite = Find(address);
    if (!sprite && !address.empty()) throw std::invalid_argument("no picture or icon is named " + std::string(address));
    return sprite;
}

Sprite Sprite::Find(std::string_view address) {
    if (address.empty()) return {};
    auto& cache = Service<SpriteCache>().ByAddress;
    if (const auto known = cache.find(address); known != cache.end()) return known->second;

    const std::string name(address);
    const std::string path = name.find('.') != name.npos ? name : IconPath(name);
    const bool isImage = !path.empty() && Assets::Exists(path);
    // An image wins over a glyph. A name with a dot that is no file still gets its try in the
    // font.
    const char32_t glyph = isImage ? 0 : Fonts::IconNamed(name);
    if (!isImage && !glyph) return {};
    // Misses have returned by now and leave no entry, so they are searched for again on the next
    // call.
    Sprite& sprite = cache[name];
    sprite._source = std::make_shared<Source>(Source{name, isImage ? path : "", glyph, nullptr});
    return sprite;
}

std::string Sprite::Address() const {
    return _source ? _source->Address : "";
}

Vec2 Sprite::Size() const {
    const std::shared_ptr<const Texture> texture = GetTexture();
    // Asking for the size of an image loads its texture.
    return texture ? Vec2(texture->Width(), texture->Height()) : Vec2(Glyph() ? kIconGrid : 0);
}

char32_t Sprite::Glyph() const {
    return _source ? _source->Glyph : 0;
}

std::shared_ptr<const Texture> Sprite::GetTexture() const {
    if (!_source) return nullptr;
    // The texture goes into the shared record, so one load serves every copy of the sprite.
    if (!_source->Image && !_source->Path.empty()) _source->Image = Texture::Load(_source->Path);
    return _source->Image;
}

}  // namespace engine
