#pragma once

#include "engine/canvas/graphics/sprite.h"
#include "lobby_ui/shop/shop_group.h"
#include "pve/tutorial/window_tutor_sequencer.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/windows/ui_manager.h"

namespace lobby_ui {

class MetaGameView;

/// The strip across the top of a window: its title, who the player is and what they own, and the ways to the windows
/// that are always at hand. It follows the profile by itself.
class WindowHeaderViewModel final : public APropertyBindableBehaviour {
public:
    enum class EConnectionStatus : int32_t { Online, Offline, Maintenance, NoInternet, NeedUpdate };

    static void Describe(TypeBuilder<WindowHeaderViewModel>& type);
    /// "999", "1.5K", "10K".
    static std::string FormatOnlineCount(int onlineCount);

    /// The player's way through the current level, from 0 to 1; full at the last level.
    static float PlayerXpDeltaNorm();
    /// "2500/10000": the experience gained in the current level and what the level needs.
    static std::string PlayerXpText();

    /// A key under "WindowHeader/", or else the title itself.
    void SetHeader(std::string header);
    std::string Header() const;
    bool ShowWindowHeader() const { return !_header.empty(); }

    std::string PlayerName() const;
    Sprite PlayerIcon() const;
    Sprite PlayerTierIcon() const;
    int Level() const;
    float XpDeltaNorm() const;
    std::string XpText() const;
    int Rank() const;
    std::string RankName() const;
    Sprite RankIcon() const;
    float RankPointsDeltaNorm() const;
    std::string RankPointsText() const;
    bool FirstLaunch() const;
    bool HaveRank() const { return !FirstLaunch() && Rank() != 0; }
    int SoftMoney() const;
    int HardMoney() const;
    bool HasUnclaimedQuests() const;
    bool HasUnclaimedGoals() const { return UnclaimedGoalsCount() > 0; }
    int UnclaimedGoalsCount() const;

    bool IsOnDesktop() const;
    bool IsInBattle() const;
    bool OfflineMode() const;
    bool MaintenanceMode() const;
    EConnectionStatus ConnectionStatus() const;
    std::string TotalOnlineCount() const;
    std::string Status_VersionPid() const;
    std::string Status_Online() const;

    void GoBack();
    void OpenCheats();
    // These do nothing in a battle.
    void OpenSettings();
    void OpenBank() { OpenShop(EShopGroup::SpecialOffers); }
    void OpenShop(EShopGroup shopGroup);
    void OpenLeagueAndRanks();
    void OpenProfileWindow();
    void OpenTasks();
    void OpenContracts();
    /// Starts the window's lesson over, where the header has one.
    void ResetTutor();

    void Awake() override;

private:
    /// The nearest window manager above the header, found on first use and kept; null above none.
    UIManager* Manager() const;
    /// Null in a battle.
    MetaGameView* Lobby() const;

    std::string _header;
    Handle<pve::WindowTutorSequencer> _sequencer;  // may be absent
    mutable std::string _localizedHeader;          // the title as last read
    mutable Handle<UIManager> _manager;
};

}  // namespace lobby_ui
