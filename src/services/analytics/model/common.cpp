/*
 * Fills a reward record for the reports, giving each one built from arguments a fresh key that its
 * copies keep.
 */
#include "services/analytics/model/common.h"

#include "engine/types/type_builder.h"

namespace services::HarrowlogDataModel {

Lootbox::Reward::Reward(Guid instanceKey, Guid eventKey, Guid sessionKey, Guid advertId, EntityType entity,
                        int32_t amount)
    : InstanceKey(instanceKey),
      EventKey(eventKey),
      SessionKey(sessionKey),
      AdvertisingId(advertId),
      RewardKey(Guid::NewGuid()),
      Amount(amount) {
    // For None the entity texts stay null and EntityId 0, but the keys and Amount are already set.
    if (entity == EntityType::None) return;
    Category = EnumName(entity.Category());
    Subcategory = entity.GetSubcategoryString();
    EntityId = entity.RawUid();
    EntityName = entity.ToStringEx();
}

}  // namespace services::HarrowlogDataModel
