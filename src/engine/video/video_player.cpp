/*
 * Plays a clip on a canvas that it creates for itself at the root of the scene. Play opens the
 * decoder, draws the first frame and builds the screen; Update then advances the clock, decodes
 * what is due and refits the picture; Stop takes the screen down. One texture is reused for all
 * frames of a run. The screen can vanish on its own, so its handles are tested before use.
 */
#include "engine/video/video_player.h"

#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/frame/time.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

// Anchors at the parent's corners with zero offsets make the object fill its parent.
RectTransform& Stretch(Object& object) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({0, 0}, {0, 0});
    return rect;
}

}  // namespace

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& type) {
    type.Field("clip", &VideoPlayer::Clip).Field("targetCamera", &VideoPlayer::TargetCamera);
}

void VideoPlayer::Play() {
    // Clears an earlier run first, so Play can also restart, and a missing clip leaves the player
    // stopped.
    Stop();
    if (!Clip) throw std::logic_error("A video player was started without a clip");
    _decoder = VideoDecoders::Open(Clip);
    _picture = std::make_shared<Texture>(Clip->Width(), Clip->Height());
    _picture->Name = Clip->Name;
    _picture->HasMipmaps = false;  // it changes with every frame
    _picture->Repeats = false;
    // Drawn before the screen exists, so it never shows an empty texture. The count of 1 agrees
    // with Update, which finds one frame due at time 0.
    _decoder->DecodeNext(_picture.get());
    _framesShown = 1;

    Object& screen = Object::Create("VideoScreen");
    _screen = &screen;
    screen.Add<Canvas>().SetSortingOrder(kSortingOrder);
    Object& backdrop = Object::Create("Backdrop", &screen);
    Stretch(backdrop);
    backdrop.Add<SolidImage>().SetColor(Color::Black());
    // The frame must be a direct child of the backdrop, because FitToCamera reaches the backdrop
    // as the image's parent.
    Object& frame = Object::Create("Frame", &backdrop);
    Stretch(frame);
    _image = &frame.Add<RawImage>();
    _image->SetTexture(_picture);
    FitToCamera();
    _isPlaying = true;
}

void VideoPlayer::Stop() {
    _isPlaying = false;
    _decoder.reset();
    if (_screen) _screen->Destroy();
    _screen = nullptr;
    _time = 0;
    _framesShown = 0;
}

void VideoPlayer::Update() {
    if (!_isPlaying) return;
    _time += Time::UnscaledDelta();
    // Frames that are overdue are decoded, as each depends on the one before, but only the last is drawn.
    const auto due = std::min(Clip->FrameCount(), static_cast<size_t>(std::floor(_time * Clip->FrameRate())) + 1);
    // At 30 frames a second and 0.11 seconds, floor(3.3) + 1 = 4 frames are due. If one was shown,
    // the second and third are decoded without a picture and the fourth is drawn. The limit to
    // FrameCount keeps the decoder from being asked for more than the clip has.
    for (; _framesShown < due; ++_framesShown) _decoder->DecodeNext(_framesShown + 1 == due ? _picture.get() : nullptr);
    if (_time >= Clip->Length()) _isPlaying = false;
    FitToCamera();
}

/// The camera's part of the screen, and in it the video at its own proportions, with black beside or above it.
void VideoPlayer::FitToCamera() {
    if (!_image) return;  // a scene load took the screen away
    RectTransform& backdrop = RectTransform::Of(*_image->Owner().Parent());
    const Rect view = TargetCamera ? TargetCamera->Viewport : Rect{0, 0, 1, 1};
    backdrop.SetAnchors({view.x, view.y}, {view.x + view.width, view.y + view.height});
    const Vec2 area = backdrop.Size();
    if (area.x <= 0 || area.y <= 0) return;
    const float aspect = static_cast<float>(Clip->Width()) / static_cast<float>(Clip->Height());
    // The wider area limits by height, the narrower by width. A 640 by 480 clip in an area of 1600
    // by 900 is shown at 1200 by 900, so the margin is 0.125 at the left and right and 0 above and
    // below.
    const Vec2 shown = area.x / area.y > aspect ? Vec2(area.y * aspect, area.y) : Vec2(area.x, area.x / aspect);
    const Vec2 margin = (Vec2(1) - shown / area) / 2.0f;
    RectTransform::Of(_image->Owner()).SetAnchors(margin, Vec2(1) - margin);
}

}  // namespace engine
