#pragma once

#include "engine/video/video_decoder.h"

namespace engine {

/// Lets this run decode clips of VP8 frames. The back end calls it when it opens a picture; a test may call it alone.
void InstallVideoDecoding();

}  // namespace engine
