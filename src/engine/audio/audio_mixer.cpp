/*
 * Holds one volume in decibels for all who load the same name, and converts it to the factor that
 * AudioSource::Heard multiplies by.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

#include "engine/platform/asset_cache.h"

namespace engine {

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view name) {
    return AssetCache<AudioMixer>::Get(name, [] { return std::make_shared<AudioMixer>(); });
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    if (parameter != kVolume) return false;
    _decibels = value;
    return true;
}

std::optional<float> AudioMixer::TryGetFloat(std::string_view parameter) const {
    return parameter == kVolume ? std::optional(_decibels) : std::nullopt;
}

float AudioMixer::Gain() const {
    // -20 decibels give 0.1 and 0 give 1. From kSilence downwards the result is exactly 0, not
    // 0.0001.
    return _decibels > kSilence ? std::pow(10.0f, _decibels / 20) : 0;
}

}  // namespace engine
