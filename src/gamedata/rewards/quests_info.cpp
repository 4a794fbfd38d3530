/*
 * Answers which contracts, conditions and rewards the quest settings hold, and repairs those
 * settings. Conditions live in three packs, one for each quest group, but are looked up by uid
 * across all of them, so a uid must be unique over the packs and not only within one. OnValidate
 * establishes this and keeps 0 for "no condition", which the lookups use to report a miss.
 */
#include "gamedata/rewards/quests_info.h"

#include <set>

#include "engine/text/strings.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "framework/util/math_utils.h"
#include "framework/util/random_manager.h"

namespace gamedata {

namespace {

constexpr size_t kMostRewardLineSteps = 10;

}  // namespace

std::string QuestCondition::LocalizationKey() const {
    return IsBlank(_localizationKey) ? EBattleConditionExt::GetLocalisationKey(BattleScoreType, EntityType::None)
                                     : _localizationKey;
}

const QuestCondition& ContractsPack::GetCondition(uint16_t uid) const {
    // Static, so that the reference returned for an unknown uid stays valid after the call.
    static const QuestCondition none;
    const auto found =
        std::find_if(_conditions.begin(), _conditions.end(), [&](auto& each) { return each.Uid == uid; });
    return found == _conditions.end() ? none : *found;
}

bool QuestsInfo::CheckQuestsEnable(uint32_t matchesPlayed, int playerLevel) const {
    // cmp_greater_equal compares by value: a plain >= would turn a limit of -1 into 4294967295 and
    // keep quests closed.
    return std::cmp_greater_equal(matchesPlayed, _enableOnMatchCount) && playerLevel >= _enableOnLevel;
}

const ContractsPack& QuestsInfo::GetContractPack(EQuestGroup group) const {
    switch (group) {
        case EQuestGroup::Cuba: return _contractsEasyCuba;
        case EQuestGroup::Hotel: return _contractsMidHotel;
        case EQuestGroup::Airport: return _contractsHardAirport;
    }
    throw std::out_of_range("group");
}

const QuestCondition& QuestsInfo::GetCondition(uint16_t uid) const {
    for (const ContractsPack* pack : {&_contractsEasyCuba, &_contractsMidHotel}) {
        // Uid 0 marks a miss, so the search goes on. The last pack's answer is returned either
        // way.
        if (const QuestCondition& condition = pack->GetCondition(uid); condition.Uid != 0) return condition;
    }
    return _contractsHardAirport.GetCondition(uid);
}

uint16_t QuestsInfo::GetRandomConditionUid(EQuestGroup group, EQuestComplexity complexity) const {
    const std::vector<QuestCondition>& conditions = GetContractPack(group).Conditions();
    const auto fits = [&](const QuestCondition& condition) {
        return condition.Complexity == complexity && !condition.Disabled;
    };
    // Drawing until a condition fits would never end for a pack without one.
    if (std::none_of(conditions.begin(), conditions.end(), fits)) {
        Debug::LogError("[QuestsInfo] - GetRandomConditionUid: {0} has no enabled {1} condition", EnumName(group),
                        EnumName(complexity));
        return 0;
    }
    // Draws from the whole pack and drops what does not fit, so no filtered copy is needed.
    for (;;) {
        const QuestCondition& drawn = conditions[RandomManager::Next(static_cast<int>(conditions.size()))];
        if (fits(drawn)) return drawn.Uid;
    }
}

LootItem QuestsInfo::GetRewardByComplexity(EQuestComplexity complexity) const {
    switch (complexity) {
        case EQuestComplexity::Easy: return _contractsEasyLoot;
        case EQuestComplexity::Middle: return _contractsMiddleLoot;
        case EQuestComplexity::Hard: return _contractsHardLoot;
    }
    throw std::out_of_range("complexity");
}

void QuestsInfo::OnValidate() {
    // RewardLineMaxScore reads the last step with at(), which throws on an empty line, hence the
    // lower bound of 1.
    _rewardLine = ValidationUtils::LimitArray(std::move(_rewardLine), 1, kMostRewardLineSteps);

    std::vector<uint16_t*> uids;
    // All uids are gathered before any is changed, so that a new one cannot clash with a condition
    // that comes later. 0 is in the set from the start and is never handed out.
    std::set<uint16_t> taken{0};
    for (ContractsPack* pack : {&_contractsEasyCuba, &_contractsMidHotel, &_contractsHardAirport}) {
        for (QuestCondition& condition : pack->_conditions) {
            uids.push_back(&condition.Uid);
            taken.insert(condition.Uid);
        }
    }
    std::set<uint16_t> met{0};
    // The first holder of a uid keeps it; 0 and repeats get a free one. With the counter at 0,
    // uids 5, 0, 6 become 5, 7, 6: the second tries 6, finds it taken by the third and moves on.
    for (uint16_t* uid : uids) {
        if (met.contains(*uid)) {
            *uid = _minPackConditionUid;
            while (!taken.insert(*uid).second) ++*uid;
        }
        met.insert(*uid);
        // Max keeps the counter from falling back when a later condition has a smaller uid.
        _minPackConditionUid = std::max<uint16_t>(_minPackConditionUid, *uid + 1);
    }
}

void QuestsInfo::Internal::FillRawData(QuestsInfo&, const TextTable&) {
    Debug::LogError("[Internal] - FillRawData: \tNew structure dont have import YET");
}

}  // namespace gamedata
