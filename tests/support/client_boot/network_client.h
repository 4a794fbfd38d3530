#pragma once

#include <optional>

#include "battle/ids/mob_id.h"
#include "battle/ids/shoot_ids.h"
#include "engine/entities/entity.h"
#include "support/client_boot/offline_game.h"

namespace hud {
class Hud;
}  // namespace hud
namespace scene {
class MobView;
class PlayerController;
}  // namespace scene

namespace boot {

/// The real client, booted to the lobby, which joins battles of a real battle server over real UDP.
class NetworkClient : public OfflineGame {
public:
    static constexpr uint32_t kSession = 7;   // of the match that the tests put into the server's storage
    static constexpr double kPatience = 120;  // real seconds for what a loaded machine may take

    NetworkClient();

    static const MatchInfo& TheMatch() { return kTeamMatch.RequiredInfo<MatchInfo>(); }
    /// Goes into that seat's battle on the server at that port, with the key that the tests' match records give the
    /// local player unless another is named.
    static void Join(uint16_t port, EntityType match = kTeamMatch, std::optional<Guid> joinKey = std::nullopt,
                     uint32_t session = kSession);
    static PlayerController* Player();

    /// Comes out of cover, aims, and fires now and then: at the target's neck while it is shown, as the HUD's fire
    /// button would with that aim, and else wherever it looks. One that stays in the fight also reloads when the
    /// magazine is empty, and when its shots leave the target's health as it was, it runs to the next post.
    void PlayAMoment(const MobView* target = nullptr);
    /// For a player that must land a hit however long it takes; one that counts its shots against the server's keeps
    /// to its post and its rounds.
    bool StaysInTheFight = false;

    /// The view of that player's mob, as this client shows it.
    static const MobView* ViewOf(PublicId player);
    static std::optional<MobId> MobOf(PublicId player);
    static bool ShowsAShotOf(MobId mob);

private:
    /// Whether the target's health has dropped, or another mob stands in for it, since this last asked.
    bool HasHitSinceLastShot(const MobView& target);

    int _frames = 0;
    Entity _aimedAt;
    uint16_t _aimedHealth = 0;
    int _missesInARow = 0;
    ShootPointId _postBeforeRunning;
    bool _runsRight = true;
};

/// What the HUD of this client is told of hits between its player and another. The HUD is made anew for each battle,
/// so call `Listen` every frame.
class HitsBetween : Pinned {
public:
    HitsBetween(PublicId own, PublicId other) : _own(own), _other(other) {}

    void Listen();
    bool HasHitTheOther() const { return _hasHitTheOther; }
    bool WasHitByTheOther() const { return _wasHitByTheOther; }
    /// The hits of its own player on anyone.
    int OwnHitsShown() const { return _ownHitsShown; }

private:
    PublicId _own;
    PublicId _other;
    const hud::Hud* _heard = nullptr;
    bool _hasHitTheOther = false;
    bool _wasHitByTheOther = false;
    int _ownHitsShown = 0;
};

}  // namespace boot
