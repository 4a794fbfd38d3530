/*
 * Copies a block-compressed texture, mip level by mip level, into the block array of an atlas.
 * Pixel rects become block rects, and each level's rows are checked against both buffers and then
 * copied as raw bytes. Source rows are read one behind the other, while destination rows land
 * inside the atlas level. A refusal is logged and ends the copy, and levels before it stay
 * written.
 */
#include "framework/objects/block_texture.h"

#include "engine/types/type_builder.h"
#include "framework/log/debug.h"

namespace framework {
namespace {

using Area = Texture2DExtensions::Area;

// Sizes stop at 1 because a small mip still takes a whole block: a width of 5 goes 5, 2, 1, 1.
// Positions may reach 0.
Area Divided(Area area, int by) {
    return {area.X / by, area.Y / by, std::max(area.Width / by, 1), std::max(area.Height / by, 1)};
}

bool Refuse(std::string_view reason, const auto&... args) {
    Debug::LogError(reason, args...);
    return false;
}

}  // namespace

bool Texture2DExtensions::CopyBlocks(const BlockTexture& src, std::span<std::byte> dst, size_t blockBytes, Area srcRect,
                                     Area dstRect) {
    if (!src.IsReadable) return Refuse("Source is not readable");
    if (src.Format == EBlockFormat::RGBA32)
        return Refuse("Source format \"{0}\" is not supported", EnumName(src.Format));

    const int blockPixels = src.Format == EBlockFormat::ASTC_8x8 ? 8 : 4;
    Area from = Divided(srcRect, blockPixels);
    Area to = Divided(dstRect, blockPixels);
    size_t read = 0;        // bytes
    size_t levelStart = 0;  // blocks
    for (int level = 0; level < src.MipCount; ++level) {
        if (from.Width < 1 || from.Height < 1) return Refuse("Incorrect src rect");
        if (to.Width < 1 || to.Height < 1) return Refuse("Incorrect dst rect");
        const size_t rowBytes = from.Width * blockBytes;
        // A rectangle past the source's data, or a position before the destination's start, would read or write
        // outside the memory given.
        if (read + rowBytes * from.Height > src.Data.size()) return Refuse("Incorrect src rect");
        if (to.X < 0 || to.Y < 0) return Refuse("Incorrect dst rect");
        // With a level 64 blocks wide and X 2, Y 1, row 0 starts at block levelStart + 2 + 64.
        const auto rowStart = [&](size_t row) { return (levelStart + to.X + (to.Y + row) * to.Width) * blockBytes; };
        if (rowStart(from.Height - 1) + rowBytes > dst.size()) {
            return Refuse("Can not place src into dst. Not enought dst size");
        }
        for (int row = 0; row < from.Height; ++row, read += rowBytes) {
            std::memcpy(&dst[rowStart(row)], &src.Data[read], rowBytes);
        }
        // The next level begins behind the whole atlas level, not behind the part just copied.
        levelStart += static_cast<size_t>(to.Width) * to.Height;
        from = Divided(from, 2);
        to = Divided(to, 2);
    }
    return true;
}

}  // namespace framework
