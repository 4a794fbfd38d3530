/*
 * Turns one loot item into the values that a reward card binds to. Setup stores the item, extracts
 * the weapon, skin, equipment or box behind it according to its kind, and then rebinds, so the
 * bound getters read what was extracted. OpenInfo uses the same fields to choose the window that a
 * click leads to. The binder at the end feeds Setup from a packed integer instead of a direct
 * call.
 */
#include "lobby_ui/rewards/reward_view_model.h"

#include <algorithm>

#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design/gd_constants.h"
#include "gamedata/design_data.h"
#include "gamedata/gear/skin_info.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/rewards/reward_links.h"
#include "scene/game/game_view.h"

namespace lobby_ui {
namespace {

std::string RewardNameOf(EntityType type) {
    return net::Game::LocalizerFunc(type.LocalizeNameKey());
}

}  // namespace

void RewardViewModel::Describe(TypeBuilder<RewardViewModel>& type) {
    using Self = RewardViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Field("_bypassExtractingSimpleRewardLootbox", &Self::_bypassExtractingSimpleRewardLootbox)
        .Bindable("Product", [](const Self&) { return static_cast<int>(gamedata::GdConstants::EProduct::VOMK); })
        .Bindable("Type", [](const Self& self) { return self._lootItem.Reward; })
        .Bindable("IsRewardType", &Self::Is)
        .Bindable("Resource", [](const Self& self) { return self._lootItem.Resource(); })
        .Bindable("Value", [](const Self& self) { return ToText(self._lootItem.Value); })
        .Bindable("Count", [](const Self& self) { return ToText(self._lootItem.Value); })
        .Bindable("xCount", [](const Self& self) { return Format("x{0}", self._lootItem.Value); })
        .Bindable("NotUseXCount", &Self::NotUseXCount)
        .Bindable("ShowValue", &Self::ShowValue)
        .Bindable("WeaponName", [](const Self& self) { return RewardNameOf(self._extractedWeapon.Type()); })
        .Bindable("WeaponTier",
                  [](const Self& self) {
                      return std::string(EnumName(self._extractedWeapon.Type().RequiredInfo<ShootTypeInfo>().Tier));
                  })
        .Bindable("WeaponRendererImage", &Self::WeaponRendererImage)
        .Bindable("CardsCount", &Self::CardsCount)
        .Bindable("CardsStarUpPrice",
                  [](const Self& self) { return Price(ECurrency::CardsWeapon, self.CardsToUnlock()); })
        .Bindable("CardsPriceFormatted",
                  [](const Self& self) { return Format("{0}/{1}", self.CardsCount(), self.CardsToUnlock()); })
        .Bindable("CardsStarUpProgress", &Self::CardsStarUpProgress)
        .Bindable("IsEnoughCards", [](const Self& self) { return self.CardsCount() >= self.CardsToUnlock(); })
        .Bindable("EquipmentName", [](const Self& self) { return RewardNameOf(self._extractedEquipment); })
        .Bindable("EquipmentRendererImage", &Self::EquipmentRendererImage)
        .Bindable("EquipmentLevel", [](const Self& self) { return self._lootItem.Value; })
        .Bindable("SkinName", [](const Self& self) { return RewardNameOf(self.ExtractedSkin()); })
        .Bindable("SkinRendererImage", &Self::SkinRendererImage)
        .Bindable("SkinCardBody",
                  [](const Self& self) { return self.ExtractedSkin().IsSubCategory(ESkinCategory::Body); })
        .Bindable("LootboxName", [](const Self& self) { return RewardNameOf(self._lootItem.EntityType); })
        .Bindable("LootboxIconType",
                  [](const Self& self) { return self._lootItem.EntityType.RequiredInfo<LootBoxInfo>().Icon; })
        .Bindable("LootBoxIcon", &Self::LootBoxIcon)
        .Bindable("IsLobby", [](const Self&) { return IsInLobby(); })
        .Bindable("PackedReward", [](const Self& self) { return self._lootItem.Pack(); })
        .Callable("OpenInfo", &Self::OpenInfo);
}

// A card without skin info answers with an empty type, so the skin bindings need no null check of
// their own.
EntityType RewardViewModel::ExtractedSkin() const {
    return _extractedSkinInfo ? _extractedSkinInfo->Type() : EntityType();
}

// Each case fills only the field of its own kind and leaves the others as they stand, so read an
// extracted field only together with the kind it belongs to.
void RewardViewModel::Setup(LootItem entry) {
    _lootItem = entry;
    const PlayerProfile& player = net::Game::ProfileCache();
    switch (entry.Reward) {
        // Health stands as it is, as a resource does: the card's members serve it, and set up as an unsupported kind
        // it wrote an error for every level's health on the level path.
        case EReward::Resource:
        case EReward::HealthPoints: break;
        // The player's current tier takes part in the choice of the weapon, so the same item can
        // show another weapon to a player of another tier.
        case EReward::TempWeapon: _extractedWeapon = entry.ExtractTempWeapon(player.Stats().Tier()); break;
        case EReward::Lootbox:
            // A box with a sole content is replaced by that content: the nested call overwrites
            // the stored item and does the rebinding, hence the return. From then on the card has
            // the kind of the content, and a click no longer leads to the box's window.
            if (const auto content = SoleContentOf(entry)) return Setup(*content);
            _extractedLootReward = entry;
            break;
        case EReward::WeaponCard:
        // Cards name a weapon by its element, and the item shown is the one the player's arsenal
        // gives for it.
        case EReward::BonusWeapon: _extractedWeapon = player.Arsenal().GetWeaponItem(entry.EntityType.Element()); break;
        case EReward::SkinCard:
        case EReward::Skin: _extractedSkinInfo = dynamic_cast<const SkinInfo*>(entry.EntityType.Info()); break;
        // For a whole weapon the value is not an amount but the raw form of the weapon's data.
        case EReward::Weapon: _extractedWeapon = {entry.EntityType, WeaponData::FromRaw(entry.Value), false}; break;
        case EReward::Equipment: _extractedEquipment = entry.EntityType; break;
        // An unsupported kind is only logged; the item stays stored and the card is still rebound
        // with it.
        default: Debug::LogError("[RewardViewModel] - Setup: Unsupported LootItem state {0}", entry.ToString());
    }
    // Rebinding comes last, since the getters read the fields filled above.
    MakeBindReadyAndRebindAll();
}

// Gives nothing unless the scene has set the bypass flag, the entity really is a box, and that box
// opens immediately with a single type of reward.
std::optional<LootItem> RewardViewModel::SoleContentOf(LootItem box) const {
    const auto* info = box.EntityType.TypedInfo<LootBoxInfo>();
    if (!_bypassExtractingSimpleRewardLootbox || !info) return {};
    if (info->LootboxType != ELootboxType::ImmediatelyOpen || !info->IsSingleRewardType()) return {};
    LootItem content = info->FirstLootItem();
    // The low byte of the box's value is the number of boxes. Three boxes of 50 coins become one
    // card of 150, and a count of 0 is taken as 1 so that the content does not vanish.
    content.Value *= std::max<int>(1, static_cast<uint8_t>(box.Value));
    return content;
}

int RewardViewModel::CardsCount() const {
    // Counts the cards the player holds in the profile now, not those in the reward; without a
    // weapon it is 0.
    return _extractedWeapon.Exists() ? net::Game::ProfileCache().Arsenal().Weapon(_extractedWeapon.Index()).Cards() : 0;
}

int RewardViewModel::CardsToUnlock() const {
    const ShootTypeInfo* weapon = _extractedWeapon.Exists() ? _extractedWeapon.Info() : nullptr;
    return weapon ? weapon->CardsToUnlock() : 0;
}

float RewardViewModel::CardsStarUpProgress() const {
    const int needed = CardsToUnlock();
    // A rifle that needs no blueprints is not divided by: its bar would be filled by no number at all.
    return needed == 0 ? 0 : static_cast<float>(CardsCount()) / needed;
}

Sprite RewardViewModel::WeaponRendererImage() const {
    return UIInfo::Current().GetWeaponIcon(_extractedWeapon.Type(), TypeWeaponIcon::Renderer);
}

Sprite RewardViewModel::EquipmentRendererImage() const {
    // For equipment the value is the level, and its low byte picks the icon.
    return UIInfo::Current().GetEquipmentIcon(_extractedEquipment, static_cast<uint8_t>(_lootItem.Value));
}

Sprite RewardViewModel::SkinRendererImage() const {
    return UIInfo::Current().GetMobSkinIcon(ExtractedSkin());
}

Sprite RewardViewModel::LootBoxIcon() const {
    // Only Setup's box case fills this field, so a card that has never held a box stops here,
    // before RequiredInfo. A closed icon of the box's own goes before the shared one of its icon
    // type.
    if (_extractedLootReward.EntityType.IsNone()) return {};
    const auto& box = _extractedLootReward.EntityType.RequiredInfo<LootBoxInfo>();
    if (!box.CustomIconClosed.IsNone()) return Sprite::Load(box.CustomIconClosed.AddressableName());
    return UIInfo::Current().GetLootIcon(box.Icon);
}

void RewardViewModel::OpenInfo() {
    // Boxes are handled before the lobby check, so their window opens outside the lobby too, while
    // weapons open theirs only inside it. Resources, health, skins and equipment fall through and
    // a click on them does nothing.
    if (Is(EReward::Lootbox)) return OpenLootInfo(Owner(), _extractedLootReward);
    if (!IsInLobby()) return;
    if (Is(EReward::TempWeapon)) {
        // Until the loan is granted its value picks the rifle of the tier; the grant names the rifle and puts the
        // battles it drew in the value.
        if (_lootItem.EntityType.IsNone())
            PreviewOfferedTempWeapon(Owner(), _extractedWeapon);
        else
            PreviewTempWeapon(Owner(), {_extractedWeapon, _lootItem.Value});
    }
    if (Is(EReward::WeaponCard) || Is(EReward::Weapon) || Is(EReward::BonusWeapon))
        OpenWeapon(Owner(), _extractedWeapon);
}

void RewardViewModel_LootItemPackedBinder::Describe(TypeBuilder<RewardViewModel_LootItemPackedBinder>& type) {
    using Self = RewardViewModel_LootItemPackedBinder;
    type.Base<ABinder>().Field("AllowNull", &Self::AllowNull).Field("_rewardViewModel", &Self::_rewardViewModel);
}

void RewardViewModel_LootItemPackedBinder::Awake() {
    // The view model handle is dealt with before the base's Awake, since Bind uses it without a
    // check.
    OwnUnlessSet(_rewardViewModel);
    ValueBinder::Awake();
}

// The first bind and later ones are treated alike. An empty item never reaches Setup, so the card
// keeps what it showed before; AllowNull decides only whether that is logged as an error.
void RewardViewModel_LootItemPackedBinder::Bind(bool) {
    const LootItem entry = LootItem::UnPack(_getter());
    if (!entry.IsEmpty()) return _rewardViewModel->Setup(entry);
    if (AllowNull) return;
    Debug::LogError(
        "[RewardViewModel_LootItemPackedBinder] - Bind: Trying to bind Empty Rewards. It is not allowed by setup");
}

}  // namespace lobby_ui
