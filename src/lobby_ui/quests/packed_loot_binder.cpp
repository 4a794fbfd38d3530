/*
 * Turns a reward packed into a 64-bit number into a picture and a line of text. Each bind unpacks
 * the number again, picks the sprite by the kind of reward, and writes a count, the text of a loan
 * or an empty string, so no text of an earlier reward stays on the widget.
 */
#include "lobby_ui/quests/packed_loot_binder.h"

#include "engine/text/format.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "net/game/game.h"

namespace lobby_ui {

Sprite PictureOfLoot(LootItem item) {
    const UIInfo& icons = UIInfo::Current();
    switch (item.Reward) {
        case EReward::None: return {};
        case EReward::Resource:
        case EReward::MatchResource: return icons.GetResourceIcon(item.Resource());
        case EReward::Lootbox: return icons.GetLootIcon(item.EntityType.RequiredInfo<LootBoxInfo>().Icon);
        case EReward::Weapon:
        case EReward::BonusWeapon: return icons.GetWeaponIcon(item.EntityType, TypeWeaponIcon::Renderer);
        case EReward::WeaponCard: return icons.GetResourceIcon(EResource::CardsWeapon);
        case EReward::SkinCard: return icons.GetResourceIcon(EResource::CardsSkin);
        case EReward::Skin: return icons.GetMobSkinIcon(item.EntityType);
        // For equipment Value goes to the icon lookup as a byte, and Bind prints no amount for it.
        case EReward::Equipment: return icons.GetEquipmentIcon(item.EntityType, static_cast<uint8_t>(item.Value));
        case EReward::HealthPoints: return Sprite::Load("health");
        case EReward::TempWeapon: return Sprite::Load("rifle");
    }
    // A kind without a case above ends here and gets the empty sprite, as None does.
    return {};
}

void PackedLootBinder::Describe(TypeBuilder<PackedLootBinder>& type) {
    type.Base<ABinder>().Field("_image", &PackedLootBinder::_image).Field("_amount", &PackedLootBinder::_amount);
}

void PackedLootBinder::Bind(bool) {
    const LootItem item = LootItem::UnPack(_getter());
    // Value is printed as an amount for these four kinds alone; a weapon or a skin shows its
    // picture with an empty text.
    const bool counted = item.Reward == EReward::Resource || item.Reward == EReward::MatchResource ||
                         item.Reward == EReward::WeaponCard || item.Reward == EReward::SkinCard;
    _image->SetSprite(PictureOfLoot(item));
    if (item.Reward == EReward::TempWeapon) {
        // The loan of a box or a day is one rifle of the player's tier, which the picture alone does not tell apart.
        const WeaponItem rifle = item.ExtractTempWeapon(net::Game::ProfileCache().Stats().Tier());
        // The return matters: a loan is not counted, so the last line would replace this text with
        // an empty one.
        return _amount->SetText(Format(net::Game::LocalizerFunc("Rewards/LoanOf"),
                                       net::Game::LocalizerFunc(rifle.Type().LocalizeNameKey())));
    }
    _amount->SetText(counted ? Format("{0:N0}", item.Value) : "");
}

}  // namespace lobby_ui
