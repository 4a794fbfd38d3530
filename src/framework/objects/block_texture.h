#pragma once

#include "framework/layer.h"

namespace framework {

enum class EBlockFormat : uint8_t { RGBA32, ETC2_RGB, ETC2_RGBA8, ASTC_4x4, ASTC_8x8 };

/// The data of a block-compressed texture: all its mip levels, one behind the other.
struct BlockTexture {
    EBlockFormat Format = EBlockFormat::RGBA32;
    int MipCount = 0;
    bool IsReadable = true;
    Bytes Data;
};

/// Packs compressed textures into an atlas without decoding them.
struct Texture2DExtensions {
    struct AstcBlock {
        static const AstcBlock Black;
        static const AstcBlock White;

        uint64_t Val1 = 0;
        uint64_t Val2 = 0;
    };

    struct Area {
        int X = 0, Y = 0, Width = 0, Height = 0;
    };

    /// In pixels: `srcRect` is the source's size, `dstRect` the place in the atlas and the atlas's size.
    /// Logs the reason and answers false when it cannot.
    template <class Block>
    static bool CopyTo(const BlockTexture& src, std::vector<Block>& dst, Area srcRect, Area dstRect) {
        return CopyBlocks(src, std::as_writable_bytes(std::span(dst)), sizeof(Block), srcRect, dstRect);
    }

private:
    static bool CopyBlocks(const BlockTexture& src, std::span<std::byte> dst, size_t blockBytes, Area srcRect,
                           Area dstRect);
};

inline constexpr Texture2DExtensions::AstcBlock Texture2DExtensions::AstcBlock::Black{0xFFFF'FFFF'FFFF'FDFC,
                                                                                      0xFFFFull << 48};
inline constexpr Texture2DExtensions::AstcBlock Texture2DExtensions::AstcBlock::White{0xFFFF'FFFF'FFFF'FDFC,
                                                                                      UINT64_MAX};

}  // namespace framework
