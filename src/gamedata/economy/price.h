#pragma once

#include "gamedata/layer.h"

namespace gamedata {

enum class EResource : uint8_t {
    MoneySoft = 0,
    MoneyHard = 1,
    MoneyWexel = 2,
    PvpTickets = 8,
    PveEnergy = 9,
    PointsQuality = 10,
    PointsPerk = 11,
    CardsWeapon = 16,
    CardsSkin = 17,
    ConsumableMedKit = 20,
    ConsumablePiercingAmmo = 22,
    ConsumableDrones = 23,
    SkinWeapon = 30,
    SkinCharacter = 31,
    Xp = 40,
};

/// The resources that one can pay with, under the same codes.
enum class ECurrency : uint8_t {
    MoneySoft = 0,
    MoneyHard = 1,
    MoneyWexel = 2,
    PvpTickets = 8,
    PveEnergy = 9,
    PointsQuality = 10,
    PointsPerk = 11,
    CardsWeapon = 16,
    CardsSkin = 17,
};

constexpr EResource ToResource(ECurrency currency) {
    return static_cast<EResource>(currency);
}

namespace EResourceExtensions {
std::string GetLocalizationKey(EResource resource);
}

namespace ECurrencyExtensions {
std::string GetLocalizationKey(ECurrency currency);
/// Reads the short codes of the design tables ("S", "G", "CS"); anything else is soft money.
ECurrency Parse(std::string_view code);
}  // namespace ECurrencyExtensions

/// An amount of one currency.
struct Price {
    static void Describe(TypeBuilder<Price>& type);
    static Price Parse(std::string_view currency, std::string_view amount);

    constexpr Price() = default;
    constexpr Price(ECurrency currency, uint32_t amount) : Currency(currency), Amount(amount) {}
    constexpr Price(EResource resource, uint32_t amount) : Price(static_cast<ECurrency>(resource), amount) {}

    constexpr EResource Curr() const { return ToResource(Currency); }
    Price operator*(int factor) const;
    Price operator*(float factor) const;
    Price operator*(double factor) const;
    bool operator==(const Price&) const = default;
    std::string ToString() const;

    ECurrency Currency = ECurrency::MoneySoft;
    uint32_t Amount = 0;
};

/// Marks a price field for the design tools: only these currencies are offered for it.
struct PriceFilterAttribute {
    std::vector<ECurrency> Allowed;
};

}  // namespace gamedata
