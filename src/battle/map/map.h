#pragma once

#include "battle/hit_boxes/museum.h"
#include "battle/hit_boxes/physics.h"
#include "battle/map/shoot_point.h"
#include "framework/audio/audio_item.h"
#include "gamedata/matches/battle_match_setting.h"

namespace battle {

/// The root of a map scene: its shooting lines, winds and ambience, and the hit boxes of everybody on it.
/// One map serves every session of the process, the client's too.
class Map final : public Component {
public:
    using Groups = std::vector<Handle<ShootPointGroup>>;

    static void Describe(TypeBuilder<Map>& type);
    /// The map of the battle world; throws while there is none.
    static Map& Current();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool HasShootGroup(ShootGroupId id) const { return _shootingGroupsCache.contains(id); }
    // Null for an undefined id. An id that the map does not hold throws.
    Handle<ShootPointGroup> GetShootGroup(ShootGroupId id) const;
    Handle<ShootPoint> GetShootPoint(ShootPointId id) const;

    // The groups on which a team may stand. Without teams that is both sides, less what is held back from such modes.
    const Groups& GetTeamPoints(uint8_t team, uint16_t sessionId);
    const Groups& GetTeamPoints(uint8_t team, bool isTeamLess, EShootingLine linesR, EShootingLine linesB);
    const Groups& GetTeamPoints(EShootingLine lines, bool isTeamless);

    simple_cast::Physics& Physics() { return _physics; }
    battle::Museum& Museum() { return _museum; }

    Vec3 GetRandomWindDir() const;
    bool HasWater() const { return _hasWater; }
    bool PlanarReflections() const { return _planarReflections; }
    Vec3 StartSpectatorPosition() const { return _spectatorPosition->Position(); }
    Quat StartSpectatorRotation() const { return _spectatorPosition->Rotation(); }
    /// The match with which the scene is started directly.
    BattleMatchSetting EditorBattleVariant() const { return _battleVariant; }

    void SetMapAmbientAudio(bool state);
    /// Hands over to the player's camera, and starts the ambience.
    void DisableMapCamera();

private:
    void Prepare();
    void ReportDuplicateGroups() const;
    Task<> Register();

    bool _hasWater = false;
    Handle<Object> _linesRoot;
    Handle<Object> _windDirection1;
    Handle<Object> _windDirection2;
    Handle<Object> _windDirection3;
    Handle<Object> _windDirection4;
    Handle<Object> _spectatorPosition;
    bool _planarReflections = false;
    AudioItem _ambientAudio;
    BattleMatchSetting _battleVariant;

    std::vector<Handle<ShootingLine>> _allLines;
    bool _isPrepared = false;
    std::map<std::pair<EShootingLine, bool>, Groups> _shootingLinesCache;  // by mask and team-less flag
    std::unordered_map<ShootGroupId, Handle<ShootPointGroup>> _shootingGroupsCache;
    simple_cast::Physics _physics;
    battle::Museum _museum;
};

}  // namespace battle
