#pragma once

#include "engine/scene/component.h"
#include "engine/video/video_decoder.h"

namespace engine {

class Camera;
class Object;
class RawImage;
class Texture;

/// Plays a clip over the whole picture of its camera, as on the camera's near plane, by the unscaled clock. The
/// last frame stays until the player is stopped or destroyed. Without a camera it covers the screen.
class VideoPlayer final : public Component {
public:
    static void Describe(TypeBuilder<VideoPlayer>& type);
    /// Drawn above every interface.
    static constexpr int kSortingOrder = 30000;

    /// Prepares the clip and shows its first frame at once. Throws when it cannot be decoded here.
    void Play();
    void Stop();
    /// True from a successful Play until Stop.
    bool IsPrepared() const { return _decoder != nullptr; }
    /// False again once the last frame has had its time.
    bool IsPlaying() const { return _isPlaying; }
    /// Seconds into the clip.
    double Time() const { return _time; }
    /// The frame on view; none before Play.
    const std::shared_ptr<Texture>& Picture() const { return _picture; }

    void Update() override;
    void OnDestroy() override { Stop(); }

    std::shared_ptr<VideoClip> Clip;
    Handle<Camera> TargetCamera;

private:
    void FitToCamera();

    std::unique_ptr<VideoDecoder> _decoder;
    std::shared_ptr<Texture> _picture;
    Handle<Object> _screen;  // a canvas of its own, at the root
    Handle<RawImage> _image;
    size_t _framesShown = 0;
    double _time = 0;
    bool _isPlaying = false;
};

}  // namespace engine
