#pragma once

#include "engine/basics.h"

namespace engine {

/// A sound, as 16-bit samples.
struct AudioClip {
    /// Reads a WAV file of 16-bit PCM, mono or stereo. Throws on anything else.
    static AudioClip Parse(std::span<const uint8_t> file);
    /// The sound asset at `path`, shared with everyone else who asks for it. Throws if there is none.
    static std::shared_ptr<AudioClip> Load(std::string_view path);

    /// In seconds.
    float Length() const { return static_cast<float>(Samples.size()) / (Channels * SampleRate); }

    std::string Name;
    int Channels = 1;
    int SampleRate = 44100;
    std::vector<int16_t> Samples;  // the channels take turns
};

}  // namespace engine
