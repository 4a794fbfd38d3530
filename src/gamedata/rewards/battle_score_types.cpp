/*
 * Evaluates the filters that decide whether an event counts, and looks up counting rules by id.
 * Lookups go through an index that `Init` builds from `ScoreTypes`, so it must run after the table
 * is filled and again after entries change.
 */
#include "gamedata/rewards/battle_score_types.h"

#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/design/gd_info.h"

namespace gamedata {

namespace {

constexpr size_t kInitialCapacity = 128;

// The tests split the codes at 25, 50 and 100, so 24 is a world property, 53 a battle end one and
// whatever remains a hit one.
std::string PropName(const FilterByProp& filter) {
    if (filter.IsWorldProp()) return EnumName(static_cast<EWorldProps>(filter.Prop));
    if (filter.IsMiscActionProp()) return EnumName(static_cast<EMiscActionProps>(filter.Prop));
    if (filter.IsBattleEndProp()) return EnumName(static_cast<EBattleEndProps>(filter.Prop));
    return EnumName(static_cast<EHitProps>(filter.Prop));
}

}  // namespace

std::string BattleScoreTypeId::ToString() const {
    try {
        // The lookup throws for an id outside the table; catching it keeps the text usable for
        // such ids.
        return GDInfo::Current().BattleScoreTypes().GetConditionNameById(Id);
    } catch (const std::exception&) {
        return std::to_string(Id);
    }
}

bool FilterByProp::Passes(int actual) const {
    switch (Comparator) {
        case EComparator::Equals: return actual == Value;
        case EComparator::NotEquals: return actual != Value;
        case EComparator::Greater: return actual > Value;
        case EComparator::Less: return actual < Value;
        // `UseScore` lands here, as does a code without an enumerator.
        default: return true;
    }
}

bool FilterByProp::Passes(int actual, int& score) const {
    // With a score of 2 and an actual value of 5, `UseScore` leaves 7 and passes. Other
    // comparators leave the score alone.
    if (Comparator == EComparator::UseScore) score += actual;
    return Passes(actual);
}

std::string FilterByProp::ToString() const {
    return Format("Filter: {0} {1} {2}", PropName(*this), EnumName(Comparator), Value);
}

std::string BattleScoreType::ToString() const {
    return Format("{0} reset on:{1} filters[{2}]", EnumName(Event), EnumName(ResetEvent), Filters.size());
}

void BattleScoreTypes::Init() {
    _idToIndex.clear();
    _idToIndex.reserve(kInitialCapacity);
    for (size_t index = 0; index < ScoreTypes.size(); ++index) {
        const uint8_t id = ScoreTypes[index].Id;
        // Two entries under one id would have goals of the one counted by the other's rule.
        if (!_idToIndex.emplace(id, index).second)
            throw std::runtime_error(Format("Two score types have the id {0}", id));
    }
}

const BattleScoreTypeInfo* BattleScoreTypes::TryGet(uint8_t id) const {
    const auto found = _idToIndex.find(id);
    return found == _idToIndex.end() ? nullptr : &ScoreTypes.at(found->second);
}

}  // namespace gamedata
