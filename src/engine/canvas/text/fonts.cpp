/*
 * Measures characters and renders them with FreeType into shared texture pages. Measuring takes
 * advances in ems from a face's own cache and leaves the atlas alone. Drawing looks a glyph up in
 * the image cache and, on a miss, renders it and packs it into the current page. Both choose the
 * face through FaceFor, so a character is measured and drawn with the same one. LibraryInUse is
 * where pages and cached images are dropped, and they must go together.
 */
#include "engine/canvas/text/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "engine/frame/runtime.h"
#include "engine/platform/assets.h"
#include "engine/render/texture.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

constexpr int kAtlasSide = 1024;
constexpr int kMaxAtlases = 6;  // resizing the window leaves many sizes behind; past this, start afresh
// Empty texels between neighbours keep filtering at one glyph's edge from picking up the next.
constexpr int kGlyphGap = 1;
constexpr int kSolidSide = 4;  // texels
constexpr int kFreeTypePixel = 64;

/// One font file, opened.
class Face : Pinned {
public:
    Face(FT_Library library, std::string_view path) : _file(Assets::Read(path)) {
        if (FT_New_Memory_Face(library, _file.data(), static_cast<FT_Long>(_file.size()), 0, &_face) != 0) {
            throw std::runtime_error(std::string(path) + " is no font");
        }
        // Unscaled metrics are in font units, so dividing by the units per em gives ems: 700 of
        // 1000 becomes 0.7.
        FT_Load_Char(_face, 'H', FT_LOAD_NO_SCALE);
        CapHeight = static_cast<float>(_face->glyph->metrics.height) / _face->units_per_EM;
    }
    ~Face() { FT_Done_Face(_face); }

    /// None when the face lacks the character.
    std::optional<float> Advance(char32_t character) {
        // A new entry starts as an empty optional, so a character that the face lacks is
        // remembered too and not looked up again.
        const auto [entry, isNew] = _advances.try_emplace(character);
        if (isNew && FT_Get_Char_Index(_face, character) != 0) {
            FT_Fixed advance = 0;
            FT_Get_Advance(_face, FT_Get_Char_Index(_face, character), FT_LOAD_NO_SCALE, &advance);
            entry->second = static_cast<float>(advance) / _face->units_per_EM;
        }
        return entry->second;
    }

    // The slot belongs to the face and the next load overwrites it, so its bitmap must be copied
    // out first. Null when loading or rendering fails.
    FT_GlyphSlot Render(char32_t character, int pixelSize, int phase, bool hinted) {
        FT_Set_Pixel_Sizes(_face, 0, pixelSize);
        if (FT_Load_Char(_face, character, hinted ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING) != 0) return nullptr;
        // Outlines are in 64ths of a pixel: phase 1 of 3 moves the glyph by 64 / 3 = 21 units,
        // about a third of a pixel.
        FT_Outline_Translate(&_face->glyph->outline, phase * kFreeTypePixel / Fonts::kPhases, 0);
        return FT_Render_Glyph(_face->glyph, FT_RENDER_MODE_NORMAL) == 0 ? _face->glyph : nullptr;
    }

    float CapHeight = 0;

private:
    // FreeType reads from these bytes without copying them, so they must live as long as the face.
    Bytes _file;
    FT_Face _face = nullptr;
    std::unordered_map<char32_t, std::optional<float>> _advances;
};

/// Packs glyph images into textures, shelf by shelf.
class GlyphAtlas {
public:
    int PageCount() const { return _pageCount; }

    GlyphImage Add(const FT_GlyphSlotRec& glyph) {
        const FT_Bitmap& bitmap = glyph.bitmap;
        const Vec2i size(bitmap.width, bitmap.rows);
        // A blank such as the space has no pixels and takes no room; its image has a null atlas.
        if (size.x == 0 || std::max(size.x, size.y) + 2 * kGlyphGap > kAtlasSide) return {};
        const Vec2i at = Reserve(size + kGlyphGap);
        const std::span<uint8_t> pixels = _page->EditPixels();
        for (int row = 0; row < size.y; ++row) {
            // Rows are stepped by pitch, which may differ from the width.
            std::copy_n(bitmap.buffer + row * bitmap.pitch, size.x, &pixels[(at.y + row) * kAtlasSide + at.x]);
        }
        // The top is counted up from the baseline: a top of 10 with 12 rows puts the bottom at -2,
        // below the line.
        const Vec2 corner(glyph.bitmap_left, glyph.bitmap_top - size.y);
        return {_page, Rect::FromCorners(corner, corner + Vec2(size)),
                Rect::FromCorners(Vec2(at) / float{kAtlasSide}, Vec2(at + size) / float{kAtlasSide})};
    }

    /// A spot of full coverage on the current page: shapes without an image drawn through it join the glyphs' batch.
    GlyphImage Solid() {
        if (!_page) NewPage();
        return {_page, {}, _solid};
    }

private:
    // Takes the next spot on the shelf, or starts a shelf under the tallest glyph so far. The size
    // already includes the gap to the right and below.
    Vec2i Reserve(Vec2i size) {
        if (_next.x + size.x > kAtlasSide) _next = {kGlyphGap, _shelfEnd};
        // NewPage calls back into Reserve for its solid block, so the first glyph of a page starts
        // right of that block, at x = 1 + 4 + 1 = 6.
        if (!_page || _next.y + size.y > kAtlasSide) NewPage();
        _shelfEnd = std::max(_shelfEnd, _next.y + size.y);
        return std::exchange(_next, _next + Vec2i(size.x, 0));
    }

    // Only the current page is held here; earlier ones live on through the images that share them.
    // The cursor must be reset before Reserve reads it.
    void NewPage() {
        _page = std::make_shared<Texture>(kAtlasSide, kAtlasSide, TextureFormat::Alpha);
        _page->HasMipmaps = false;
        ++_pageCount;
        _next = Vec2i(kGlyphGap);
        _shelfEnd = 0;
        const Vec2i at = Reserve(Vec2i(kSolidSide + kGlyphGap));
        const std::span<uint8_t> pixels = _page->EditPixels();
        for (int row = 0; row < kSolidSide; ++row) {
            std::fill_n(&pixels[(at.y + row) * kAtlasSide + at.x], kSolidSide, UINT8_MAX);
        }
        // Its middle, where filtering sees nothing but the block.
        const Vec2 middle = (Vec2(at) + kSolidSide / 2.0f) / float{kAtlasSide};
        _solid = Rect::FromCorners(middle, middle);
    }

    std::shared_ptr<Texture> _page;
    Rect _solid;
    int _pageCount = 0;
    Vec2i _next;
    int _shelfEnd = 0;
};

class FontLibrary : Pinned {
public:
    FontLibrary() { FT_Init_FreeType(&_library); }
    ~FontLibrary() {
        // Faces must close before the library does, because FT_Done_FreeType frees those still
        // open. The member itself would be destroyed only after this body.
        _faces = {};
        FT_Done_FreeType(_library);
    }

    Face& Open(EFont font) {
        constexpr std::string_view kFiles[] = {"fonts/body.otf", "fonts/strong.otf", "fonts/heading.ttf", "",
                                               "fonts/icons.ttf"};
        // The table follows the order of EFont. Figure is turned into Heading first, so its own
        // slot is not read.
        const auto index = static_cast<size_t>(font == EFont::Figure ? EFont::Heading : font);
        if (!_faces.at(index)) _faces[index] = std::make_unique<Face>(_library, kFiles[index]);
        return *_faces[index];
    }
    // Body is the last resort and may lack the character as well; Fonts::Advance then uses a fixed
    // width.
    Face& FaceFor(EFont font, char32_t character) {
        return Open(font).Advance(character) ? Open(font) : Open(EFont::Body);
    }

    GlyphAtlas Atlas;
    std::unordered_map<uint64_t, GlyphImage> Images;

private:
    FT_Library _library = nullptr;
    std::array<std::unique_ptr<Face>, 5> _faces;
};

struct IconNames {
    IconNames() {
        for (const std::string& line : SplitLines(Assets::ReadText("fonts/icons.txt"))) {
            // A line holds a name, a blank and a hexadecimal code: "gear f013" maps "gear" to
            // 0xF013.
            const size_t blank = line.find(' ');
            Codes.emplace(line.substr(0, blank), std::stoul(line.substr(blank + 1), nullptr, 16));
        }
    }

    std::map<std::string, char32_t, std::less<>> Codes;
};

// The count is checked before a page is used, so the seventh page is still filled and the call
// after it starts afresh. Textures already handed out survive through their shared pointers, but
// references into Images do not.
FontLibrary& LibraryInUse() {
    auto& library = Service<FontLibrary>();
    if (library.Atlas.PageCount() > kMaxAtlases) {
        library.Atlas = {};
        library.Images.clear();
    }
    return library;
}

}  // namespace

float Fonts::Advance(EFont font, char32_t character) {
    constexpr float kMissingGlyph = 0.7f;
    return Service<FontLibrary>().FaceFor(font, character).Advance(character).value_or(kMissingGlyph);
}

GlyphImage Fonts::Solid() {
    return LibraryInUse().Atlas.Solid();
}

float Fonts::CapHeight(EFont font) {
    return Service<FontLibrary>().Open(font).CapHeight;
}

char32_t Fonts::IconNamed(std::string_view name) {
    const auto& codes = Service<IconNames>().Codes;
    const auto found = codes.find(name);
    return found == codes.end() ? 0 : found->second;
}

const GlyphImage& Fonts::Image(EFont font, char32_t character, int pixelSize, int phase) {
    auto& library = LibraryInUse();
    // The upper bound of 512 also keeps the size within its 16 bits of the key.
    pixelSize = Clamp(pixelSize, 1, kAtlasSide / 2);
    // From the top: character, size, font, phase. 'A' at 24 pixels in Strong with phase 2 gives
    // 0x4100180102.
    const uint64_t key = uint64_t{character} << 32 | pixelSize << 16 | static_cast<int>(font) << 8 | phase;
    const auto [entry, isNew] = library.Images.try_emplace(key);
    // A blank or failed glyph keeps its empty entry, so it is not rendered again until the cache
    // is cleared.
    if (isNew) {
        const FT_GlyphSlot glyph =
            library.FaceFor(font, character).Render(character, pixelSize, phase, font != EFont::Icons);
        if (glyph) entry->second = library.Atlas.Add(*glyph);
    }
    return entry->second;
}

}  // namespace engine
