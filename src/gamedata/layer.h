#pragma once

#include "framework/layer.h"

namespace engine {
template <class T>
class TypeBuilder;
struct MetaType;
}  // namespace engine

/// Design data, the records that all programs share, and their storages.
namespace gamedata {
using namespace framework;
}  // namespace gamedata
