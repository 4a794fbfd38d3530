#pragma once

#include "engine/basics.h"
#include "ui/layer.h"

namespace ui {

/// Builds every scene and template whose asset path begins with `prefix`, without waking it, together with the
/// templates that its fields name. Returns a line for each unknown component, field, reference, asset, member, command
/// and text key. A file that another one uses is judged only there, where its view model is above it.
/// Binders report through the log, so clear the fixture's `Errors` afterwards:
///     EXPECT_THAT(FindContentFaults("ui/shop/"), IsEmpty());
///     Errors.Take("");
std::vector<std::string> FindContentFaults(std::string_view prefix = {});

}  // namespace ui
