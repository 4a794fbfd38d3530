#pragma once

#include "gamedata/matches/match_info.h"
#include "gamedata/records/battle_data.h"
#include "gamedata/storage/battle_storage.h"
#include "lobby_service/matchmaker/running_match.h"

namespace lobby_service {

/// One match in the match maker's care: its seats, players and times. A private room is stored as this record.
class Match {
public:
    struct Player {
        using EState = RunningMatch::Player::EState;

        BattlePlayerData Data;
        EState IsReady = EState::NotReady;
    };

    Match() = default;
    Match(uint32_t sessionId, const BattleMatchSetting& settings, RangeInt tier, uint8_t tierIndex,
          EPrivateMode privateMode);

    const BattleData& GetBattleData() const { return _data; }
    EntityType MatchId() const { return _data.MatchId(); }
    EntityType MapId() const { return _data.MatchSetting.MapId(); }
    BattleMatchSetting::CustomSettings CustomSettings() const { return _data.MatchSetting.Custom(); }
    uint8_t Level() const { return Players.empty() ? 0 : Players.front().Data.Level; }
    int SeatsLeft() const { return TotalPlayersCount - static_cast<int>(Players.size()); }
    RunningMatch ToListing() const;

    float JoinSecondsLeft() const;
    float StartingSecondsLeft() const;
    bool JoinClosed() const { return JoinSecondsLeft() == 0; }
    bool SessionStarted() const { return State > EMatchState::Starting; }
    bool SessionEnded() const { return SessionStarted() && DateTime::UtcNow() > SessionEndTime; }
    bool EligibleToEnterWoSeats() const { return !JoinClosed() && !SessionEnded(); }
    bool EligibleToEnter() const { return EligibleToEnterWoSeats() && SeatsLeft() > 0; }
    /// Below a whole second players are told the battle's port, so the match runs then too: one sent to a battle whose
    /// record is not yet written would be turned away.
    bool IsCountdownOver() const { return StartingSecondsLeft() < 1; }

    /// Only while preparing. Who no longer has a seat is removed.
    void ChangeSettings(const BattleMatchSetting& settings);
    /// Begins the countdown, and says whether it did. Its owner runs the match when that is over: a match is a copy
    /// read from the store that all hosts share, and a task of its own would run a copy that the request drops.
    bool Starting(TimeSpan startingTime);
    void Run(IBattleStorage& storage);
    void Close();
    /// What tells the battle server who may join, and when the match ends.
    const BattleData& BattleRecord();
    void StoreBattleData(IBattleStorage& storage) { storage.SetMatchData(BattleRecord()); }
    /// Puts back the state and times that are kept beside the record rather than in it.
    void Restore(EMatchState state, DateTime start, DateTime close, DateTime end);

    void AddPlayer(BattlePlayerData playerData);
    void RemovePlayer(PublicId publicId);
    bool IsAdmin(PublicId pid) const { return !Players.empty() && Players.front().Data.PublicId == pid; }
    bool IsPlayerPresent(PublicId pid) const;
    /// Null for a stranger. Throws for the id 0 and for a match without players.
    Player* GetPlayer(PublicId publicId);

    void Save(ISerializer& out) const;
    void Load(ISerializer& in);

    uint32_t SessionId = 0;
    RangeInt Tier;  // the player levels of its variant
    TimeSpan Duration;
    uint8_t TotalPlayersCount = 0;
    EPrivateMode PrivateMode = EPrivateMode::Public;
    EMatchState State = EMatchState::Prepare;
    DateTime SessionStartTime;
    DateTime SessionCloseTime;
    DateTime SessionEndTime;
    std::vector<Player> Players;  // in order of arrival; the first is the admin

private:
    static void Fields(auto io, auto& self);
    void StartAt(DateTime start);

    BattleData _data;
};

/// The key of the public pool.
struct MatchSettings {
    bool operator==(const MatchSettings&) const = default;
    int GetHashCode() const { return Match.GetHashCode() * 397 ^ Tier; }

    EntityType Match;
    int32_t Tier = 0;  // the players' level
};

/// Day or night for one match, by player level.
struct MatchTierAppearance {
    static MatchTierAppearance MakeDay(const MatchInfo& matchInfo);
    /// Night, but for the variants that are played by day only.
    static MatchTierAppearance MakeNight(const MatchInfo& matchInfo);
    EMapAppearance GetAppearance(int level, EMapAppearance defaultAppearance) const;

    EntityType Match;
    std::vector<std::pair<RangeInt, EMapAppearance>> TierAppearance;
};

}  // namespace lobby_service
