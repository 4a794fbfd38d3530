#pragma once

// What every screen that sells gear needs.

#include "engine/tasks/task.h"
#include "framework/messages/api_response.h"
#include "gamedata/ids/entity_type.h"
#include "lobby_ui/layer.h"

namespace lobby_ui {

/// Lets one purchase through at a time, and takes the second half of a double click for no purchase: let through, it
/// paid twice for what the player asked for once.
class PurchaseGate {
public:
    bool IsOpen() const;
    /// Keeps the gate shut until the request is answered.
    Task<ApiResponse> Answer(Task<ApiResponse> request);
    /// The same; true for `Ok`.
    Task<bool> Pass(Task<ApiResponse> request);

private:
    float _opensAt = 0;  // on the unscaled clock
};

/// Tells the player which currency is short. There is no such popup in a battle.
void ShowNotEnoughMoney(Price price);
void ReportPurchase(std::string purchaseId, Price price, EntityType item);
/// `part` is the enumerator's name, in any case.
void ReportUpgrade(std::string purchaseId, Price price, EntityType item, std::string part, int partId, int level);

/// Rich text: the currency's icon, the gap, the amount.
std::string PriceTag(Price price, std::string_view gap = {});
std::string NameOf(EntityType item);
std::string DescriptionOf(EntityType item);

}  // namespace lobby_ui
