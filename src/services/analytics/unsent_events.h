#pragma once

// Events that the analytics service knows and that no screen reports at present.

#include "services/analytics/analytics.h"

namespace services {

/// What is kept of a contract between its start and its later events.
struct AnalyticsQuestData {
    std::array<BattleScoreTypeId, 3> Conditions{};
    std::array<EQuestComplexity, 3> Complexities{};
};

namespace Analytics {

void LoginPlatform(Platform platform, const LoginResult& loginResult);
void BabyStep(int step, const std::string& stepName, bool cancelTutorial);
void EquipmentUpdate(EntityType equipment, uint16_t equipLevel, report::OptionalText battleKey);
void UIPlaces(const std::string& uiPlaceName);
void UIPlacesClosed();
/// Sent only inside a place.
void UIAction(const std::string& uiActionName);
void CustomEvent(const std::string& eventName, report::OptionalText battleKey);
void ContractStart(const AnalyticsQuestData& analyticsQuestData, EQuestGroup group, uint8_t index);
void ContractTaken(report::ContractTakenPackage package);
void PerkReset(report::PerkResetPackage package);

}  // namespace Analytics
}  // namespace services
