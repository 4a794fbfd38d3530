/*
 * Turns a HUD layout into JSON text and back. One table of controls drives the type description,
 * the writer and the reader, so a control missing from it is neither stored nor restored. The
 * table's names are also the JSON keys: after a rename, the place stored under the old name is no
 * longer found and the fallback's is used.
 */
#include "core/settings/hud_positions.h"

#include <nlohmann/json.hpp>

#include "engine/types/type_builder.h"

namespace core {
namespace {

// The order must match the Vec4's indices, since axis 0 is written as x and axis 3 as w.
constexpr std::array kAxisNames{"x", "y", "z", "w"};

}  // namespace

void HUDPositions::Describe(TypeBuilder<HUDPositions>& type) {
    for (const Control& control : Controls()) type.Field(control.Name, control.Place);
}

std::span<const HUDPositions::Control> HUDPositions::Controls() {
    static constexpr Control kControls[] = {
        {"FireButton", &HUDPositions::FireButton},     {"AimButton", &HUDPositions::AimButton},
        {"ReloadButton", &HUDPositions::ReloadButton}, {"ExplosiveAmmoButton", &HUDPositions::ExplosiveAmmoButton},
        {"MedkitButton", &HUDPositions::MedkitButton}, {"NanobotsButton", &HUDPositions::NanobotsButton},
        {"DroneButton", &HUDPositions::DroneButton},   {"CoverButton", &HUDPositions::CoverButton},
        {"MoveLeft", &HUDPositions::MoveLeft},         {"MoveRight", &HUDPositions::MoveRight},
        {"ActivePerk1", &HUDPositions::ActivePerk1},   {"ActivePerk2", &HUDPositions::ActivePerk2},
        {"ActivePerk3", &HUDPositions::ActivePerk3},   {"Wind", &HUDPositions::Wind},
        {"ZoomSlider", &HUDPositions::ZoomSlider},     {"OpenMapButton", &HUDPositions::OpenMapButton},
    };
    return kControls;
}

std::string HUDPositions::ToJson() const {
    // The ordered variant keeps the keys in the order of the table instead of sorting them by
    // name.
    nlohmann::ordered_json json;
    for (const Control& control : Controls()) {
        for (int axis = 0; axis < Vec4::length(); ++axis) {
            json[std::string(control.Name)][kAxisNames[axis]] = (this->*control.Place)[axis];
        }
    }
    return json.dump();
}

HUDPositions HUDPositions::FromJson(std::string_view text, const HUDPositions& fallback) {
    // With exceptions turned off, empty or broken text yields a discarded value. Its find returns
    // end(), so each control keeps the fallback's place.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    HUDPositions layout = fallback;
    for (const Control& control : Controls()) {
        const auto stored = json.find(std::string(control.Name));
        for (int axis = 0; stored != json.end() && axis < Vec4::length(); ++axis) {
            const auto number = stored->find(kAxisNames[axis]);
            // Each axis is checked alone: {"FireButton":{"x":10,"y":"a"}} sets x to 10 and leaves
            // y, z and w as in the fallback.
            if (number != stored->end() && number->is_number()) (layout.*control.Place)[axis] = number->get<float>();
        }
    }
    return layout;
}

}  // namespace core
