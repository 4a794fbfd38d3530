/*
 * Maps resources and currencies to localization keys, reads prices from text and scales them.
 * Currency keys go through ToResource, so both enums must keep equal codes. Unreadable text yields
 * a default currency or amount, not an error.
 */
#include "gamedata/economy/price.h"

#include "engine/text/format.h"
#include "engine/text/parse.h"
#include "engine/types/type_builder.h"

namespace gamedata {

std::string EResourceExtensions::GetLocalizationKey(EResource resource) {
    switch (resource) {
        case EResource::MoneySoft: return "soft";
        case EResource::MoneyHard: return "hard";
        case EResource::MoneyWexel: return "wexel";
        case EResource::PvpTickets: return "pvpTickets";
        case EResource::PveEnergy: return "pveEnergy";
        case EResource::PointsQuality: return "quality";
        case EResource::PointsPerk: return "perk";
        // Resources without a key here, such as Xp or CardsWeapon, give an empty string.
        default: return {};
    }
}

std::string ECurrencyExtensions::GetLocalizationKey(ECurrency currency) {
    return EResourceExtensions::GetLocalizationKey(ToResource(currency));
}

ECurrency ECurrencyExtensions::Parse(std::string_view code) {
    if (code == "G") return ECurrency::MoneyHard;
    if (code == "W") return ECurrency::MoneyWexel;
    if (code == "Q") return ECurrency::PointsQuality;
    if (code == "P") return ECurrency::PointsPerk;
    if (code == "C") return ECurrency::CardsWeapon;
    if (code == "CS") return ECurrency::CardsSkin;
    return ECurrency::MoneySoft;
}

Price Price::Parse(std::string_view currency, std::string_view amount) {
    return {ECurrencyExtensions::Parse(currency), TryParse<uint32_t>(amount).value_or(0)};
}

Price Price::operator*(int factor) const {
    return {Currency, Amount * static_cast<uint32_t>(factor)};
}

Price Price::operator*(float factor) const {
    // A float holds whole numbers exactly only up to 16,777,216, so a larger amount may be rounded
    // before it is scaled. The fraction is dropped: 5 * 0.5f gives 2.
    return {Currency, Truncate<uint32_t>(static_cast<float>(Amount) * factor)};
}

Price Price::operator*(double factor) const {
    // A double holds every uint32_t amount exactly.
    return {Currency, Truncate<uint32_t>(Amount * factor)};
}

std::string Price::ToString() const {
    return Format("{0} {1}", Amount, EnumName(Currency));
}

}  // namespace gamedata
