/*
 * Presents one piece of equipment with its current, next and highest upgrades, and lets the player
 * upgrade or equip it. Setup copies the relevant upgrade records for the stored level and the
 * player's standing, and the bindings turn those copies into levels, locks, prices, gains and
 * bars. The ability to pay and the standing are still read live from the profile cache. Purchases
 * go through a gate, and a successful one is celebrated by a function that also serves other
 * windows.
 */
#include "lobby_ui/gear/equipment_view_model.h"

#include "engine/frame/time.h"
#include "engine/text/format.h"
#include "engine/types/type_builder.h"
#include "gamedata/design_data.h"
#include "lobby_ui/assets/ui_info.h"
#include "lobby_ui/shell/lobby_game.h"
#include "lobby_ui/weapons/weapon_view_model.h"
#include "lobby_ui/widgets/look_around.h"
#include "ui/widgets/custom_scroll_rect.h"

namespace lobby_ui {
namespace {

// A gain of 5 becomes +5, while 0 stays 0 and -3 keeps the minus sign of the number itself.
std::string SignedText(int difference) {
    return difference > 0 ? Format("+{0}", difference) : Format("{0}", difference);
}

// Level and rank travel together because some equipment is locked by one and some by the other, as
// LockOf shows.
LevelAndRank PlayerStanding() {
    return {PlayerLevel(), Game::ProfileCache().Stats().Rank()};
}

}  // namespace

// Call this only after a successful purchase has reached the cache: the level read here is taken
// as the one just bought, and it selects the price, the sound and the report.
void CelebrateWearUpgrade(const EquipmentInfo& info, const AudioItem& firstSound, const AudioItem& laterSound,
                          const Component& caller) {
    const EntityType wear = info.Type();
    const int level = Game::ProfileCache().Arsenal().Wear(wear);
    const Price price = info.GetUpgradePrice(level);
    (level == 1 ? firstSound : laterSound).PlayOneShot(&caller);
    // Reaching level 1 counts as buying the piece. From level 2 on it is reported as an upgrade,
    // with the piece's kind and the level reached.
    if (level == 1) return ReportPurchase("arsenal_buy_equipment", price, wear);
    ReportUpgrade("arsenal_upgrade_equipment", price, wear, EnumName(wear.GetSubCategory<EWear>()), wear.SubCategory(),
                  level);
}

// TypeName cuts the first five characters, the length of Armor, from the kind's name, so ArmorBelt
// is shown as Belt. IsBought and IsEquipped are true for every piece, whatever the cache holds.
void EquipmentViewModel::Describe(TypeBuilder<EquipmentViewModel>& type) {
    using Self = EquipmentViewModel;
    type.Base<APropertyBindableBehaviour>()
        .Field("_srollEquipment", &Self::_srollEquipment)
        .Field("_smoothSpeed", &Self::_smoothSpeed)
        .Field("_useOnly2D", &Self::_useOnly2D)
        .Field("_orbitDragPanel", &Self::_orbitDragPanel)
        .Field("_perkViewModel", &Self::_perkViewModel)
        .Field("_beltPerskViewModel", &Self::_beltPerskViewModel)
        .Field("OnBuySound", &Self::OnBuySound)
        .Field("OnEquipSound", &Self::OnEquipSound)
        .Field("OnUpgradeSound", &Self::OnUpgradeSound)
        .Bindable("Type", &Self::_equipment)
        .Bindable("TypeEquipment", &Self::Kind)
        .Bindable("TypeWearKind", &Self::Kind)
        .Bindable("TypeName", [](Self& self) { return EnumName(self.Kind()).substr(std::string_view("Armor").size()); })
        .Bindable("Name", [](Self& self) { return NameOf(self._equipment); })
        .Bindable("Description", [](Self& self) { return DescriptionOf(self._equipment); })
        .Bindable("CurrentEquipmentIcon", [](Self& self) { return self.IconAt(self._currentPiece); })
        .Bindable("NextEquipmentIcon", [](Self& self) { return self.IconAt(self._nextPiece); })
        .Bindable("IsPremium", [](Self& self) { return self.Info().UseMoneyHard(); })
        .Bindable("IsBought", [](Self&) { return true; })
        .Bindable("IsEquipped", [](Self&) { return true; })
        .Bindable("IsSelected", &Self::IsSelected)
        .Callable("SelectEquipment", [](Self& self) { self.OnSelectAction(self._equipment); })
        .Callable("BuyUpgrade", &Self::BuyUpgrade)
        .Callable("BuyUpgradeLocked", &Self::BuyUpgradeLocked)
        .Callable("EquipWear", &Self::EquipWear)
        .Callable("OpenLeaguesAndRanks", [](Self&) {});
    // The remaining properties go into the same builder, split by theme: levels, locks and prices
    // first, then the armour, ammo and medkit figures.
    DescribeLevels(type);
    DescribeFigures(type);
}

// Levels count from 0, and the properties ending in ViewValue add 1 for display, so level 0 reads
// as 1. The access locks are offered both as plain numbers and as rank icons, the next upgrade's
// and the next locked one's separately.
void EquipmentViewModel::DescribeLevels(TypeBuilder<EquipmentViewModel>& type) {
    using Self = const EquipmentViewModel;
    type.Bindable("UpgradeCount", [](Self& self) { return self.Info().UpgradeCount(); })
        .Bindable("CurrentLevel", [](Self& self) { return self._currentPiece.UpgradeLevel(); })
        .Bindable("CurrentLevelViewValue", [](Self& self) { return self._currentPiece.UpgradeLevel() + 1; })
        .Bindable("MaxUnlockedLevel", [](Self& self) { return self._maxUnlockedPiece.UpgradeLevel(); })
        .Bindable("MaxUnlockedLevelViewValue", [](Self& self) { return self._maxUnlockedPiece.UpgradeLevel() + 1; })
        .Bindable("IsArmorMaxLevel", &Self::IsArmorMaxLevel)
        .Bindable("IsBoughtAndNotMaxed", [](Self& self) { return !self.IsArmorMaxLevel(); })
        .Bindable("LockBuyByRankOrLevel", [](Self&) { return false; })
        .Bindable("AccessLock", [](Self& self) { return self._nextPiece.AccessLock; })
        .Bindable("AccessRankImage",
                  [](Self& self) { return UIInfo::Current().GetRankIcon(self._nextPiece.AccessLock); })
        .Bindable("NextLockedLevelAccessLock", [](Self& self) { return self._nextLockedPiece.AccessLock; })
        .Bindable("NextLockedLevelAccessRankImage",
                  [](Self& self) { return UIInfo::Current().GetRankIcon(self._nextLockedPiece.AccessLock); })
        .Bindable("ArmorNextPrice", [](Self& self) { return self._nextPiece.Price; })
        .Bindable("ResourceType", [](Self& self) { return UIInfo::Current().GetResourceIcon(self.NextPrice().Curr()); })
        .Bindable("LockPrice", [](Self& self) { return PriceParams(self.NextPrice()); })
        .Bindable("CurrentAction", &Self::CurrentAction)
        .Bindable("UpgradeBodyLockedBy", &Self::UpgradeBodyLockedBy)
        .Bindable("MaxLockedLevelLockBy", &Self::MaxLockedLevelLockBy)
        .Bindable("IsLockByPrice", [](Self& self) { return self.UpgradeBodyLockedBy() == EProductLockedBy::Price; });
}

void EquipmentViewModel::DescribeFigures(TypeBuilder<EquipmentViewModel>& type) {
    using Self = const EquipmentViewModel;
    // Pointers to members let one piece of code serve all three figures. They are static constants
    // so that they can be template arguments and be used in the lambdas without a capture.
    static constexpr Figure kArmor = &UpgradeInfo::Armor, kAmmo = &UpgradeInfo::Ammo, kMedkits = &UpgradeInfo::Medkits;
    const auto armor = [](Self& self) { return self._currentPiece.Armor; };
    // Shared by two properties that show the same armour gain under different names.
    const auto armorGainText = [](Self& self) { return SignedText(self.Gain<kArmor>()); };
    // The bars differ in their two ends. With armour 20 now and 25 at the next level, UpgradeProp
    // runs from 20 to 25, while PureArmorProp runs from 20 to 20 and so shows no change. ArmorProp
    // starts from the armour of the worn piece instead.
    type.Bindable("CurrentArmorValue", armor)
        .Bindable("CurrOrFirstArmorValue", armor)
        .Bindable("CurrentAmmoCount", [](Self& self) { return self._currentPiece.Ammo; })
        .Bindable("CurrentMedkitCount", [](Self& self) { return self._currentPiece.Medkits; })
        .Bindable("NextArmorValue", [](Self& self) { return self._nextPiece.Armor; })
        .Bindable("NextAmmoValue", [](Self& self) { return self._nextPiece.Ammo; })
        .Bindable("NextMedkitValue", [](Self& self) { return self._nextPiece.Medkits; })
        .Bindable("MaxAmmoValue", [](Self& self) { return self._maxPiece.Ammo; })
        .Bindable("MaxMedkitsValue", [](Self& self) { return self._maxPiece.Medkits; })
        .Bindable("DeltaArmorValue", &Self::Gain<kArmor>)
        .Bindable("DeltaAmmoValue", &Self::Gain<kAmmo>)
        .Bindable("DeltaMedkitsValue", &Self::Gain<kMedkits>)
        .Bindable("EquippedDeltaArmorValueBelt", &Self::Gain<kArmor>)
        .Bindable("EquippedDeltaAmmoValue", &Self::Gain<kAmmo>)
        .Bindable("EquippedDeltaMedValue", &Self::Gain<kMedkits>)
        .Bindable("EquippedDeltaArmorValue", &Self::GainOverEquipped)
        .Bindable("FormattedDeltaArmorValue", armorGainText)
        .Bindable("FormattedEquippedDeltaArmorValueBelt", armorGainText)
        .Bindable("FormattedEquippedDeltaArmorValue", [](Self& self) { return SignedText(self.GainOverEquipped()); })
        .Bindable("FormattedEquippedDeltaAmmoValue", [](Self& self) { return SignedText(self.Gain<kAmmo>()); })
        .Bindable("FormattedEquippedDeltaMedValue", [](Self& self) { return SignedText(self.Gain<kMedkits>()); })
        .Bindable("PureArmorProp",
                  [](Self& self) { return self.Bar(kArmor, self._currentPiece.Armor, self._currentPiece); })
        .Bindable("PureAmmoProp",
                  [](Self& self) { return self.Bar(kAmmo, self._currentPiece.Ammo, self._currentPiece); })
        .Bindable("PureMedkitsProp",
                  [](Self& self) { return self.Bar(kMedkits, self._currentPiece.Medkits, self._currentPiece); })
        .Bindable("ArmorProp",
                  [](Self& self) { return self.Bar(kArmor, self.EquippedEquipmentArmor(), self._currentPiece); })
        .Bindable("UpgradeProp",
                  [](Self& self) { return self.Bar(kArmor, self._currentPiece.Armor, self._nextPiece); });
}

// The upgrade records are copies made here, so after a level changes this has to run again before
// the card can show it.
void EquipmentViewModel::Setup(EntityType equipment) {
    _equipment = equipment;
    _equipmentInfo = dynamic_cast<const EquipmentInfo*>(equipment.Info());
    const EquipmentInfo& info = Info();
    const int level = Game::ProfileCache().Arsenal().Wear(equipment);
    // A level already owned counts as unlocked even if the standing alone would not open it. With
    // a stored level of 3 and a standing that opens 2, the result is 3, and the next locked piece
    // is looked up at 4.
    const int unlocked = std::max(level, info.GetMaxUnlockedUpgradeInfo(PlayerStanding()).UpgradeLevel());
    _currentPiece = info.GetUpgradeInfo(level);
    _nextPiece = info.GetUpgradeInfo(level + 1);
    _maxPiece = info.Upgrades().back();
    _maxUnlockedPiece = info.GetUpgradeInfo(unlocked);
    _nextLockedPiece = info.GetUpgradeInfo(unlocked + 1);

    if (_perkViewModel) {
        // A perk can be absent in two ways, as no type at all or as the empty perk. Either one
        // clears the perk view and hides its object.
        const bool hasPerk = !info.Perk1.IsNone() && info.Perk1 != EntityType::EmptyPerk;
        _perkViewModel->Setup(hasPerk ? info.Perk1.TypedInfo<BuffSettings>() : nullptr);
        _perkViewModel->Owner().SetActive(hasPerk);
    }
    // The belt's perks depend on the level, so that view gets the current upgrade and not the
    // piece.
    if (_beltPerskViewModel) _beltPerskViewModel->Setup(_currentPiece);
    // This comes last because the bindings read the records chosen above.
    MakeBindReadyAndRebindAll();
}

// Only the one property is rebound, which spares a full refresh when the selection moves between
// cards.
void EquipmentViewModel::UpdateSelected(EntityType selectedItem) {
    IsSelected = _equipment == selectedItem;
    RebindProperty("IsSelected");
}

// Setup does not load the model; the caller asks for it here. The drag panel has to be assigned,
// as its transform is used without a check.
Task<> EquipmentViewModel::Load3DModel() {
    return LoadDisplayModel(_equipment, _orbitDragPanel->OrbitTransform());
}

void EquipmentViewModel::ResetWeapon3DRotation() {
    if (_orbitDragPanel) _orbitDragPanel->ResetRotationToDefault();
}

// Eases the scroll position towards 0 unless the player is dragging. Each frame covers a share of
// what is left: at a speed of 5 and a frame of 0.02 seconds the share is 0.1, so 1 becomes 0.9 and
// then 0.81.
void EquipmentViewModel::Update() {
    if (!_srollEquipment || _srollEquipment->IsDragging()) return;
    _srollEquipment->SetVerticalNormalizedPosition(
        Lerp(_srollEquipment->VerticalNormalizedPosition(), 0.0f, _smoothSpeed * Time::Delta()));
}

EquipmentViewModel::EProductAction EquipmentViewModel::CurrentAction() const {
    // The top level is handled first, since there is then no further upgrade whose lock or price
    // could matter.
    if (IsArmorMaxLevel()) return EProductAction::Maxed;
    const bool canBuy =
        LockOf(_nextPiece) == EProductLockedBy::Price && Game::ProfileCache().Resources().CanPayPrice(NextPrice());
    return canBuy ? EProductAction::Upgrade : EProductAction::UpgradeLock;
}

EquipmentViewModel::EProductLockedBy EquipmentViewModel::UpgradeBodyLockedBy() const {
    return IsArmorMaxLevel() ? EProductLockedBy::Maxed : LockOf(_nextPiece);
}

EquipmentViewModel::EProductLockedBy EquipmentViewModel::MaxLockedLevelLockBy() const {
    // If the player's standing already opens that piece, nothing is left to unlock and the answer
    // is Maxed.
    return Info().IsLocked(_nextLockedPiece.UpgradeLevel(), PlayerStanding()) ? LockOf(_nextLockedPiece)
                                                                              : EProductLockedBy::Maxed;
}

// Price here means that the standing is no obstacle, not that money is short. With an access lock
// of 5, a player of level 5 gets Price and one of level 4 gets Level; equipment locked by rank
// compares the rank in the same way.
EquipmentViewModel::EProductLockedBy EquipmentViewModel::LockOf(const UpgradeInfo& upgrade) const {
    const LevelAndRank player = PlayerStanding();
    if (Info().IsRanks()) return player.rank < upgrade.AccessLock ? EProductLockedBy::Rank : EProductLockedBy::Price;
    return player.level < upgrade.AccessLock ? EProductLockedBy::Level : EProductLockedBy::Price;
}

Sprite EquipmentViewModel::IconAt(const UpgradeInfo& upgrade) const {
    // Belts have no icon per level, so an empty sprite is returned before any lookup.
    if (Kind() == EWear::ArmorBelt) return {};
    return UIInfo::Current().GetEquipmentIcon(_equipment, static_cast<uint8_t>(upgrade.UpgradeLevel()));
}

// Reads one figure of the piece worn in this slot, at that piece's own stored level, which may
// differ from the piece on the card.
int EquipmentViewModel::EquippedEquipment(Figure figure) const {
    const EntityType worn = Game::ProfileCache().Characters().GetEquippedWearItem(Kind());
    // An element of 0 stands for an empty slot, which contributes nothing; asking for its record
    // would be pointless.
    if (worn.Element() == 0) return 0;
    return worn.RequiredInfo<EquipmentInfo>().GetUpgradeInfo(Game::ProfileCache().Arsenal().Wear(worn)).*figure;
}

// The bar's own maximum is the figure at this piece's last level. For armour the global maximum is
// instead the highest of the whole kind: if this piece ends at 60 and the kind at 80, the two are
// 60 and 80, while for ammo or medkits both stay at the piece's own.
DeltaProp EquipmentViewModel::Bar(Figure figure, int from, const UpgradeInfo& to) const {
    DeltaProp bar(static_cast<float>(from), static_cast<float>(to.*figure));
    bar.GlobalMaximum = bar.MaxValue = static_cast<float>(_maxPiece.*figure);
    if (figure == &UpgradeInfo::Armor)
        bar.GlobalMaximum = static_cast<float>(GDInfo::Current().Equipment().MaxArmor(Kind()));
    return bar;
}

Task<> EquipmentViewModel::BuyUpgrade() {
    // The record is fetched before the await, so the celebration is about the piece that was paid
    // for even if the card shows another by then.
    const EquipmentInfo& info = Info();
    if (!_gate.IsOpen()) co_return;
    // A refused or failed purchase ends here with no sound and no report.
    if (co_await _gate.Pass(Game::ProfileApi().BuyWear(_equipment)))
        CelebrateWearUpgrade(info, OnBuySound, OnUpgradeSound, *this);
}

void EquipmentViewModel::BuyUpgradeLocked() {
    // Only a lock by price leads to the popup; a missing level or rank, or a finished piece,
    // cannot be solved with money. A purchase awaiting its reply also keeps it closed.
    if (_gate.IsOpen() && UpgradeBodyLockedBy() == EProductLockedBy::Price) ShowNotEnoughMoney(NextPrice());
}

// Equipping costs nothing and does not pass the purchase gate. The sound waits for the reply, so a
// refusal stays silent.
Task<> EquipmentViewModel::EquipWear() {
    const ApiResponse response = co_await Game::ProfileApi().EquipWear(_equipment);
    if (response.IsOk()) OnEquipSound.PlayOneShot(this);
}

}  // namespace lobby_ui
