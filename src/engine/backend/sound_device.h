#pragma once

#include "engine/audio/audio_source.h"

namespace engine {

/// Makes the voices heard, through OpenAL. Without a sound card it does nothing.
class SoundDevice final : public Trackable, Pinned {
public:
    SoundDevice();
    ~SoundDevice() override;

    /// Call once a frame, after everything has moved.
    void Update();
    int PlayingCount() const { return static_cast<int>(_channels.size()); }

private:
    struct Output;
    struct Channel {
        std::shared_ptr<const Voice> Playing;
        uint32_t Source;
    };

    void Add(const std::shared_ptr<const Voice>& voice);
    uint32_t BufferOf(const std::shared_ptr<const AudioClip>& clip);
    /// Returns false once the channel has fallen silent for good.
    static bool Follow(const Channel& channel);

    std::unique_ptr<Output> _output;
    std::vector<Channel> _channels;
    std::map<std::shared_ptr<const AudioClip>, uint32_t> _buffers;
};

}  // namespace engine
