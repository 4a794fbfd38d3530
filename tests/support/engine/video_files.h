#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// An IVF file of `frames` frames of one byte each, 16 pixels square, at `framesPerSecond`.
inline std::string IvfFile(int frames, int framesPerSecond, std::string_view codec = "TEST") {
    const auto little = [](uint64_t value, int size) {
        std::string bytes;
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
        return bytes;
    };
    std::string file = "DKIF" + little(0, 2) + little(32, 2) + std::string(codec) + little(16, 2) + little(16, 2) +
                       little(framesPerSecond, 4) + little(1, 4) + little(frames, 4) + little(0, 4);
    for (int frame = 0; frame < frames; ++frame) file += little(1, 4) + little(frame, 8) + '\x80';
    return file;
}

}  // namespace engine
