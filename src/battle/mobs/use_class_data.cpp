/*
 * Ends or resets the timed action of a held item.
 */
#include "battle/mobs/use_class_data.h"

#include "engine/frame/time.h"

namespace battle {

void UseClassData::DoneCurrentAction() {
    UseClassActionDoneTime = Time::UnscaledNow();
    ActionCountdown = 0;
    SetHasActiveAction(false);
}

void UseClassData::Clear() {
    UseClassActionDoneTime = 0;
    ActionCountdown = 0;
    // This drops the Init flag too, while Kind stays.
    _flags = {};
}

}  // namespace battle
