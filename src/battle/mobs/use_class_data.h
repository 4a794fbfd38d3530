#pragma once

#include "battle/layer.h"
#include "framework/util/bits.h"
#include "gamedata/design/type_info.h"

namespace battle {

using UseClassKind = TypeInfo::UseClassKind;

/// The timed action of the item in a mob's hand.
class UseClassData {
public:
    UseClassData() = default;
    explicit UseClassData(UseClassKind useClass) : Kind(useClass) { SetInit(true); }

    bool Init() const { return _flags[0]; }
    void SetInit(bool value) { _flags.Set(0, value); }
    bool HasActiveAction() const { return _flags[1]; }
    void SetHasActiveAction(bool value) { _flags.Set(1, value); }
    bool HaveUseInput() const { return _flags[2]; }
    void SetHaveUseInput(bool value) { _flags.Set(2, value); }

    void DoneCurrentAction();
    /// Back to idle, with the same item.
    void Clear();

    float UseClassActionDoneTime = 0;  // unscaled seconds
    float ActionCountdown = 0;         // seconds
    UseClassKind Kind = UseClassKind::None;

private:
    ByteFlags _flags;
};

}  // namespace battle
