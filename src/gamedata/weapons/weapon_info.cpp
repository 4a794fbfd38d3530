/*
 * Does the arithmetic on upgrade rows, converts between shot interval and rate of fire, walks a
 * rifle's perks and normalises its tables. Level lookups rely on OnValidate having run, since it
 * gives both tables a row 0.
 */
#include "gamedata/weapons/weapon_info.h"

#include "gamedata/design/clamped_at.h"

namespace gamedata {

namespace {

UpgradeLevelInfo CombineStats(const UpgradeLevelInfo& a, const UpgradeLevelInfo& b, int sign) {
    UpgradeLevelInfo result;
    const auto combine = [&](auto... stat) { ((result.*stat = a.*stat + sign * b.*stat), ...); };
    using Row = UpgradeLevelInfo;
    combine(&Row::Damage, &Row::BulletSpeed, &Row::UseTime, &Row::BoltTime, &Row::Capacity, &Row::ReloadTime,
            &Row::ZoomMax, &Row::RecoilDecrease, &Row::Shake);
    return result;
}

}  // namespace

UpgradeLevelInfo UpgradeLevelInfo::operator+(const UpgradeLevelInfo& other) const {
    return CombineStats(*this, other, 1);
}

// The result is this row minus `other`: Damage 120 against 100 gives 20.
UpgradeLevelInfo UpgradeLevelInfo::GetDeltaToOtherInfo(const UpgradeLevelInfo& other) const {
    return CombineStats(*this, other, -1);
}

const UpgradeLevelInfo& ShootTypeInfo::SafeLevelInfo::operator[](int level) const {
    return ClampedAt(_rows, level);
}

uint16_t ShootTypeInfo::RateOfFire() const {
    return UseTime == 0 ? 0 : Truncate<uint16_t>(1000.0f / UseTime * 60);
}

// The inverse of RateOfFire: 120 shots per minute are 2 a second, so UseTime becomes 500 ms. Zero
// maps to zero both ways, which avoids a division by zero.
void ShootTypeInfo::SetRateOfFire(uint16_t shotsPerMinute) {
    UseTime = shotsPerMinute == 0 ? 0 : Truncate<uint16_t>(1000 / (shotsPerMinute / 60.0f));
}

bool ShootTypeInfo::PerksEnumerator::MoveNext() {
    while (_slot < 2) {
        // The slot advances before the check, so a skipped perk is not read again.
        _current =
            _slot++ == 0 ? PerkAtLevel{_info->Perk1, _info->Perk1Level} : PerkAtLevel{_info->Perk2, _info->Perk2Level};
        if (!_current.first.IsNone() && _current.second != BuffLevel::Off) return true;
    }
    return false;
}

void ShootTypeInfo::OnValidate() {
    Name = TypeInfo::Name();
    for (std::vector<UpgradeLevelInfo>* table : {&_bodyLevels, &_moduleLevels}) {
        if (table->empty()) table->emplace_back();
        // Row 0 is zeroed whatever the data held, so a module at level 0 adds nothing to the body.
        table->front() = {};
    }
}

}  // namespace gamedata
