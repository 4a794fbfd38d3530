#pragma once

#include "battle/ids/shoot_ids.h"
#include "engine/math/math.h"
#include "framework/util/bits.h"

namespace battle {

/// One tick's orders for a mob, from its player or its bot.
class InputData {
public:
    bool Reload() const { return _flagSet1[0]; }
    void SetReload(bool value) { _flagSet1.Set(0, value); }
    bool OpenModeScores() const { return _flagSet1[1]; }
    void SetOpenModeScores(bool value) { _flagSet1.Set(1, value); }
    bool Pause() const { return _flagSet1[3]; }
    void SetPause(bool value) { _flagSet1.Set(3, value); }
    bool GoLeft() const { return _flagSet1[6]; }
    void SetGoLeft(bool value) { _flagSet1.Set(6, value); }
    bool GoRight() const { return _flagSet1[7]; }
    void SetGoRight(bool value) { _flagSet1.Set(7, value); }

    bool InAim() const { return _flagSet2[0]; }
    void SetInAim(bool value) { _flagSet2.Set(0, value); }
    bool UseState() const { return _flagSet2[1]; }
    void SetUseState(bool value) { _flagSet2.Set(1, value); }
    bool ServerMakeShoot() const { return _flagSet2[2]; }
    void SetServerMakeShoot(bool value) { _flagSet2.Set(2, value); }
    bool ToggleCover() const { return _flagSet2[3]; }
    void SetToggleCover(bool value) { _flagSet2.Set(3, value); }
    bool UseConsumable1() const { return _flagSet2[4]; }
    void SetUseConsumable1(bool value) { _flagSet2.Set(4, value); }
    bool UseConsumable2() const { return _flagSet2[5]; }
    void SetUseConsumable2(bool value) { _flagSet2.Set(5, value); }
    bool UseConsumable3() const { return _flagSet2[6]; }
    void SetUseConsumable3(bool value) { _flagSet2.Set(6, value); }
    bool ServerReloading() const { return _flagSet2[7]; }
    void SetServerReloading(bool value) { _flagSet2.Set(7, value); }

    bool UsePerk1() const { return _flagSet3[0]; }
    void SetUsePerk1(bool value) { _flagSet3.Set(0, value); }
    bool UsePerk2() const { return _flagSet3[1]; }
    void SetUsePerk2(bool value) { _flagSet3.Set(1, value); }
    bool UsePerk3() const { return _flagSet3[2]; }
    void SetUsePerk3(bool value) { _flagSet3.Set(2, value); }
    bool UseDrone() const { return _flagSet3[3]; }
    void SetUseDrone(bool value) { _flagSet3.Set(3, value); }
    bool OutAim() const { return _flagSet3[4]; }
    void SetOutAim(bool value) { _flagSet3.Set(4, value); }
    bool FakeShot() const { return _flagSet3[5]; }
    void SetFakeShot(bool value) { _flagSet3.Set(5, value); }

    // The flags as they cross the wire.
    ByteFlags FlagSet1() const { return _flagSet1; }
    void SetFlagSet1(ByteFlags flags) { _flagSet1 = flags; }
    ByteFlags FlagSet2() const { return _flagSet2; }
    void SetFlagSet2(ByteFlags flags) { _flagSet2 = flags; }
    ByteFlags FlagSet3() const { return _flagSet3; }
    void SetFlagSet3(ByteFlags flags) { _flagSet3 = flags; }

    Vec2 Look;             // client only
    float ClientTime = 0;  // the session's play time as the shooter saw it
    Vec3 FireDirection;    // zero when there is none
    ShootGroupId GoToGroupPoint;

private:
    ByteFlags _flagSet1;
    ByteFlags _flagSet2;
    ByteFlags _flagSet3;

public:
    float ZoomDelta = 0;  // client only
    // Server only: for how many more ticks a shot that came while the mob was busy waits for it. Shots come reliably,
    // so after a loss they arrive late and close together.
    uint8_t ShotWaitTicks = 0;
};

}  // namespace battle
