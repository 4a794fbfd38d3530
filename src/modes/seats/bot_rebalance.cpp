// Bots get their levels before the humans have arrived. This evens the teams out afterwards.

#include "battle/bots/bot_data.h"
#include "battle/world/entities_world.h"
#include "engine/random.h"
#include "framework/log/debug.h"
#include "gamedata/matches/match_info.h"
#include "modes/seats/bot_seats.h"
#include "modes/session/game_mode_data.h"

namespace modes {
namespace {

/// One team's humans, and the levels that its bots are to get.
class TeamLevels {
public:
    void Count(int level) {
        ++_humans;
        _sum += level;
    }
    int Sum() const { return _sum; }
    int Average() const { return _humans == 0 ? 0 : _sum / _humans; }

    /// Shares what the team lacks of that average among its other seats.
    void AimAt(int average, int seats) {
        const int freeSeats = seats - _humans;
        _baseLevel = (seats * average - _sum) / std::max(1, freeSeats);
        _pairedLeft = freeSeats / 2 * 2;
    }

    /// Bots come in pairs, one as far above the base level as the other is below, until the even part of the free
    /// seats is used up; the level is then cut into the bots' range.
    int NextBotLevel() {
        constexpr int kMaxOffset = 2;
        if (_pairedLeft == 0) {
            _offset = 0;
        } else if (_pairedLeft % 2 != 0) {
            _offset = -_offset;
        } else {
            _offset = Random::Range(-kMaxOffset, kMaxOffset + 1);
        }
        _pairedLeft = std::max(_pairedLeft - 1, 0);
        return Clamp(_baseLevel + _offset, 1, BotData::kMaxLevel);
    }

private:
    int _humans = 0;
    int _sum = 0;
    int _baseLevel = 0;
    int _pairedLeft = 0;
    int _offset = 0;
};

/// A living mob keeps its stats; the seat's next one has the new level.
void Relevel(PlayerData& player, int level, WeaponItem weapon, const BattleMatchSetting& setting) {
    PlayerData fresh = BotSeats::CreateBotPlayer(player.Id, player.TeamId, level, player.NameString(), weapon,
                                                 player.Consumables, player.Skin);
    fresh.LastShootPoint = player.LastShootPoint;
    fresh.BotEntity = player.BotEntity;
    // A fresh record would give a last-stand bot that is out of lives, or has finished, its place in the match back.
    fresh.TotalDeaths = player.TotalDeaths;
    fresh.SetIsFinisher(player.IsFinisher());
    // And it would make every easy bot a full one a few seconds into each team match, when the rebalance comes.
    if (BotSeats::IsEasySeat(setting, player.Id.Player())) BotSeats::Weaken(fresh, setting);
    player = std::move(fresh);
    Debug::Log("[GM_Session] - GameLoop: BotRebalance: Team: {0} newLevel: {1}", player.TeamId, level);
}

}  // namespace

void BotSeats::RebalanceBots(GameModeData& session, const SafeEntityManager& manager,
                             const std::function<void(Entity seat)>& rebuilt) {
    std::array<TeamLevels, 2> teams;
    std::vector<Entity> bots;
    const EntitiesWorld::Seats seats = EntitiesWorld::EnumeratePlayers(session.SessionId());
    for (const Entity seat : seats) {
        auto& player = manager.GetComponentData<PlayerData>(seat);
        // In a test without humans, the first seat stands in for one.
        const bool isStandIn = session.BotRebalanceLevel != 0 && seat == seats[0];
        if (isStandIn) player.Level = session.BotRebalanceLevel;
        if (isStandIn || player.IsRealGamer()) {
            teams[player.TeamId != 0].Count(player.Level);
        } else {
            bots.push_back(seat);
        }
    }

    const int average = teams[teams[0].Sum() > teams[1].Sum() ? 0 : 1].Average();
    for (TeamLevels& team : teams) team.AimAt(average, GetPlayerCount(session.Settings().Players()) / 2);

    const auto& match = session.MatchId().RequiredInfo<MatchInfo>();
    const Weapons weapons = PrepareWeaponsList(session.Settings().GetMatchSetting().PlayerMinMaxLevel.Average());
    for (const Entity seat : bots) {
        auto& player = manager.GetComponentData<PlayerData>(seat);
        const int level = teams[player.TeamId != 0].NextBotLevel();
        Relevel(player, level, GenerateWeapon(level, weapons, match), session.Settings());
        if (auto* bot = manager.TryGetComponent<BotData>(player.BotEntity)) bot->Level = level;
        rebuilt(seat);
    }
}

}  // namespace modes
