#pragma once

#include "lobby_ui/layer.h"

namespace lobby_ui {

/// The sections of the shop.
enum class EShopGroup : uint8_t { SpecialOffers, Arsenal, Skins, Consumables, Hard, Soft };

namespace EShopGroupExtensions {
/// The text key of a section's name; the empty text for a value outside the sections.
inline std::string GetNameLocalizationKey(EShopGroup section) {
    switch (section) {
        case EShopGroup::SpecialOffers: return "Common/Dict/SpecialOffer";
        case EShopGroup::Arsenal: return "Lobby/Main/BaseState/WeaponArsenal";
        case EShopGroup::Skins: return "Lobby/Main/BaseState/Customization";
        case EShopGroup::Consumables: return "Lobby/Arsenal/Consumables";
        case EShopGroup::Hard: return "Lobby/Bank/HardCurrency";
        case EShopGroup::Soft: return "Lobby/Bank/SoftCurrency";
    }
    return {};
}
}  // namespace EShopGroupExtensions

}  // namespace lobby_ui
