#pragma once

#include "gamedata/gear/skin_info.h"
#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace lobby_ui {

/// In variant mode only the skin itself counts, otherwise any variant of its base.
bool IsSkinWorn(EntityType skin, bool isSubVariantMod);
/// "3/10": the uses that are left of a skin that wears out.
std::string SkinUsesText(EntityType skin);

/// One card of the skins window's list.
class SkinScrollButton final : public APropertyBindableBehaviour {
public:
    enum class ButtonState : int32_t { BuySkin, EquipSkin, Equipped, LockByLevel, LockByRank };

    static void Describe(TypeBuilder<SkinScrollButton>& type);

    SkinScrollButton() { MakeBindUnready(); }

    void Setup(EntityType skin, bool isSubVariantMod, bool isFirstTimeSelect);
    void UpdateSelected(EntityType selectedSkin);
    EntityType Skin() const { return _skin; }
    ButtonState MainState() const;
    bool IsEquipped() const { return !IsFirstTimeSelect && IsSkinWorn(_skin, _isSubVariantMod); }
    /// The choice to wear no hat or no glasses.
    bool IsNone() const;
    void SkinSelect();

    Callback<EntityType> OnSelectAction;
    bool IsFirstTimeSelect = false;

private:
    /// Throws before the first set-up.
    const SkinInfo& Info() const { return _skinInfo ? *_skinInfo : _skin.RequiredInfo<SkinInfo>(); }

    EntityType _skin;
    const SkinInfo* _skinInfo = nullptr;  // of _skin
    bool _isSelected = false;
    bool _isSubVariantMod = false;
};

}  // namespace lobby_ui
