#pragma once

#include "lobby_ui/layer.h"
#include "ui/windows/ui_window.h"

namespace lobby_ui {

/// The player's battle statistics and public id, which the player may copy to give to others.
class StatisticsWindow final : public SimpleOpenUIWindow<StatisticsWindow> {
public:
    static void Describe(TypeBuilder<StatisticsWindow>& type);

    static std::string UserPublicId();
    static void PublicIdCopyToBuffer();
};

/// The player's rank and battle statistics.
class RanksWindow final : public SimpleOpenUIWindow<RanksWindow> {
public:
    static void Describe(TypeBuilder<RanksWindow>& type);
};

/// The medals of a career; its file says what they are.
class MedalsWindow final : public SimpleOpenUIWindow<MedalsWindow> {
public:
    static void Describe(TypeBuilder<MedalsWindow>& type);
};

/// The secrets hidden on the maps; its file says what they are.
class EasterEggsWindow final : public SimpleOpenUIWindow<EasterEggsWindow> {
public:
    static void Describe(TypeBuilder<EasterEggsWindow>& type);
};

}  // namespace lobby_ui
