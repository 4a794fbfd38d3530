#pragma once

#include "gamedata/ids/entity_type.h"
#include "gamedata/matches/game_mode.h"

namespace gamedata {

class GDInfo;
struct MatchSetting;
struct ProbableBot;

/// The chosen match and variant. Only the choice is stored; what follows from it is cached from the design data.
class BattleMatchSetting {
public:
    using EPlayType = gamedata::EPlayType;
    using EPrivateMode = gamedata::EPrivateMode;

    struct CustomSettings {
        bool operator==(const CustomSettings&) const = default;
        /// The raw 32-bit form of the wire.
        uint32_t Serialize() const { return static_cast<uint32_t>(PlayType); }
        /// Only the low byte counts.
        static CustomSettings Deserialize(uint32_t raw) { return {static_cast<EPlayType>(raw & 0xFFu)}; }

        EPlayType PlayType = EPlayType::Default;
    };

    BattleMatchSetting() = default;
    /// Throws, as `Load` does, for an id that is no match and for a variant that the match does not have: a body from a
    /// peer may name either, and the cached figures would otherwise be read from a record that is not there.
    BattleMatchSetting(EntityType matchId, uint8_t settingIndex, EMapAppearance appearance,
                       EPrivateMode privateMode = EPrivateMode::Public, EPlayType playType = EPlayType::Default);

    EntityType MatchId() const { return _matchId; }
    EMapAppearance Appearance() const { return _appearance; }
    uint8_t SettingIndex() const { return _settingIndex; }
    EPrivateMode PrivateMode() const { return _privateMode; }
    CustomSettings Custom() const { return _custom; }
    EIntensity Intencity() const { return EIntensity::Skirmish; }
    EGameMode Mode() const { return _mode; }
    EntityType MapId() const { return _mapId; }
    uint16_t WinScore() const { return _winScore; }
    /// Seconds.
    uint16_t Duration() const { return _duration; }
    EPlayerCount Players() const { return _players; }
    EShootingLine LinesTeamR() const { return _linesTeamR; }
    EShootingLine LinesTeamB() const { return _linesTeamB; }
    EShootingLine LinesTeamLess() const { return _linesTeamR | _linesTeamB; }
    /// Seconds.
    RangeInt SpawnDelay() const { return _spawnDelay; }

    const MatchSetting& GetMatchSetting() const;
    /// The seats that are left for people once the easy bots have theirs.
    uint8_t PlayerSeatsCount() const;
    std::vector<ProbableBot> GetBotTypes(const GDInfo& gd, uint8_t playerLevel) const;

    template <class Serializer>
    void Save(Serializer& out) const {
        out.Align4();
        out.SetUInt32("PlayType", static_cast<uint32_t>(_custom.PlayType));
        out.SetUInt16("MatchId", _matchId.RawUid());
        out.SetByte("SettingIndex", _settingIndex);
        out.SetByte("Appearance", static_cast<uint8_t>(_appearance));
        out.SetByte("PrivateMode", static_cast<uint8_t>(_privateMode));
    }

    template <class Serializer>
    static BattleMatchSetting CreateAndLoad(Serializer& in) {
        in.Align4();
        const auto playType = static_cast<EPlayType>(in.GetUInt32("PlayType"));
        const EntityType matchId(in.GetUInt16("MatchId"));
        const uint8_t settingIndex = in.GetByte("SettingIndex");
        const auto appearance = static_cast<EMapAppearance>(in.GetByte("Appearance"));
        const auto privateMode = static_cast<EPrivateMode>(in.GetByte("PrivateMode"));
        return {matchId, settingIndex, appearance, privateMode, playType};
    }

    template <class Serializer>
    void Load(Serializer& in) {
        *this = CreateAndLoad(in);
    }

private:
    void RepairUnsetValues();

    EntityType _matchId;
    EMapAppearance _appearance = EMapAppearance::Day;
    uint8_t _settingIndex = 0;
    EPrivateMode _privateMode = EPrivateMode::Public;
    CustomSettings _custom;

    EGameMode _mode{};
    EntityType _mapId;
    uint16_t _winScore = 0;
    uint16_t _duration = 0;
    EPlayerCount _players{};
    EShootingLine _linesTeamR{};
    EShootingLine _linesTeamB{};
    RangeInt _spawnDelay;
};

}  // namespace gamedata
