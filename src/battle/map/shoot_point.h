#pragma once

#include "battle/ids/shoot_ids.h"
#include "battle/map/shoot_point_type.h"
#include "battle/map/way_point.h"
#include "gamedata/matches/game_mode.h"

namespace battle {

class ShootingLine;

/// A place where one mob stands, aims and fires. Paths end here and never pass through.
class ShootPoint : public WayPoint {
public:
    using EType = EShootPointType;
    enum class ETeam : int32_t { Red, Blue };

    static void Describe(TypeBuilder<ShootPoint>& type);
    void Awake() override;

    ShootPointId Id() const { return _id; }
    void Init(ShootPointId id) { _id = id; }
    /// Takes over the horizontal look limits and the side.
    void CopyFrom(const ShootPoint& other);

    Vec3 ShootPosition() const { return Position(); }
    Quat Rotation() const { return Owner().Rotation(); }
    float YRotation() const { return EulerAngles(Rotation()).y; }
    Vec3 Forward() const { return Owner().Forward(); }
    EType Type() const { return _type; }
    bool IsBalkon() const { return _isBalkon; }
    bool ExcludeFromTeamlessMode() const { return _excludeFromTeamlessMode; }
    Handle<WayPoint> SpawnPoint() const { return _spawnPoint; }

    // How far, in degrees, the first-person look may turn from the point's facing.
    float MaxLeftAngle() const { return _maxLeftAngle; }
    float MaxRightAngle() const { return _maxRightAngle; }
    float MaxTopAngle() const { return _maxTopAngle; }
    float MaxBottomAngle() const { return _maxBottomAngle; }

    // The third-person camera's place and limits.
    Handle<Object> TpcTransform() const { return _tpcPosition; }
    Vec3 TpcPosition() const { return _tpcPosition->Position(); }
    Vec2 Max3RdCamHorizontalAngles() const { return _max3rdCamAngles; }
    float Max3rdCamTopAngle() const { return _max3rdCamTopAngle; }
    float Max3rdCamBottomAngle() const { return _max3rdCamBottomAngle; }

    std::string ToString() const override;

private:
    void CreateCoverCollider(Vec3 center, Vec3 size);

    EType _type = EType::Stand;
    float _maxLeftAngle = 90;
    float _maxRightAngle = 90;
    float _maxTopAngle = 60;
    float _maxBottomAngle = 60;
    ETeam _team = ETeam::Red;
    bool _isBalkon = false;
    bool _excludeFromTeamlessMode = false;
    Handle<WayPoint> _spawnPoint;
    bool _isCreateCollider = true;
    Handle<Object> _tpcPosition;
    Vec2 _max3rdCamAngles{90, 70};
    float _max3rdCamTopAngle = 60;
    float _max3rdCamBottomAngle = 60;
    ShootPointId _id;
};

/// One position on the map: up to four neighbouring shoot points, its children. Also a junction of the way graph.
class ShootPointGroup final : public WayPoint {
public:
    static constexpr int MaxShootPoints = ShootPointId::MaxIndex + 1;

    static void Describe(TypeBuilder<ShootPointGroup>& type);
    void Awake() override;

    ShootGroupId Id() const { return ShootGroupId(Number); }
    ShootPointId GetPointId(int pointIndex) const { return {Id(), pointIndex}; }
    Handle<battle::ShootingLine> ShootingLine() const { return _line; }

    int PositionsCount() const { return static_cast<int>(_points.size()); }
    ShootPoint& operator[](int index) const { return *_points.at(index); }
    auto begin() const { return _points.begin(); }
    auto end() const { return _points.end(); }

    uint8_t Number = 1;  // unique within the map

private:
    std::vector<Handle<ShootPoint>> _points;
    Handle<battle::ShootingLine> _line;
};

/// A row of groups, its children, on one side of the battlefield.
class ShootingLine final : public Component {
public:
    static void Describe(TypeBuilder<ShootingLine>& type);
    void Awake() override;

    bool IsAmong(EShootingLine lines) const { return (LineEnum & lines) != EShootingLine{}; }

    EShootingLine LineEnum{};  // exactly one flag
    bool CameraAlwaysBehindTheBack = false;
    std::vector<Handle<ShootPointGroup>> ShootPointGroups;
};

}  // namespace battle
