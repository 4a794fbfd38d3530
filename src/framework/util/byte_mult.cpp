/*
 * Turns a float into clamped tenths and describes the stored byte.
 */
#include "framework/util/byte_mult.h"

#include "engine/types/type_builder.h"
#include "framework/util/math_utils.h"

namespace framework {

void ByteMult::Describe(TypeBuilder<ByteMult>& type) {
    type.Named("Quarn.Utils.ByteMult").Field("_data", &ByteMult::_data);
}

// Clamped after rounding: 30 gives 300, stored as 255.
ByteMult::ByteMult(float value) : _data(MathUtils::ClampByte(RoundToInt(value * One._data))) {}

}  // namespace framework
