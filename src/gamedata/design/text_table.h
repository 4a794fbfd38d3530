#pragma once

#include "gamedata/layer.h"

namespace gamedata {

/// Cells of a spreadsheet, from which designers fill some records.
using TextTable = std::vector<std::vector<std::string>>;

}  // namespace gamedata
