#pragma once

#include "engine/basics.h"

namespace engine {

/// A volume that a group of sources shares.
class AudioMixer {
public:
    static constexpr std::string_view kVolume = "Volume";  // decibels
    static constexpr float kSilence = -80;

    /// The mixer of that name, made on first use.
    static std::shared_ptr<AudioMixer> Load(std::string_view name);

    /// Returns false for any parameter but kVolume.
    bool SetFloat(std::string_view parameter, float value);
    std::optional<float> TryGetFloat(std::string_view parameter) const;
    /// The volume as a factor.
    float Gain() const;

private:
    float _decibels = 0;
};

}  // namespace engine
