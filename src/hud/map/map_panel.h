#pragma once

#include "battle/ids/shoot_ids.h"
#include "gamedata/matches/game_mode.h"
#include "hud/layer.h"
#include "modes/session/game_mode_data.h"
#include "ui/binding/bindable_behaviour.h"

namespace battle {
class MobData;
class ShootPointGroup;
}  // namespace battle

namespace hud {

class Hud;
class MapButton;

/// The plan of one map, with a button for each group of shoot points. A click on a free one sends the pawn there.
class MapPanel final : public APropertyBindableBehaviour {
public:
    enum class MapButtonState : int32_t {
        None,  // not for this player
        MyPoint,
        OccupiedPoint,
        AllyPoint,  // has room
        EnemyPoint,
    };

    static void Describe(TypeBuilder<MapPanel>& type);

    bool UseForMap() const { return _useForMap; }
    bool Suits(const GameModeData& game) const;

    void Activate(Callback<> onClose);
    void Hide();
    bool IsHaveSelectedGroup() const;
    void GoToSelectedGroup();

    void Awake() override;
    void Update() override;

private:
    Object& ChooseLayout() const;
    void UpdateGroups();
    void Select(MapButton& button);

    bool _useForMap = false;  // and not for certain matches
    EntityType _suitableMapId;
    std::vector<EntityType> _suitableMatchId;
    EMapAppearance _suitableAppearance = EMapAppearance::Day;
    // Each holds buttons; those for the far lines are optional.
    Handle<Object> _tdmBluePositions, _tdmRedPositions, _dmPositions;
    Handle<Object> _tdmBluePositionsFar, _tdmRedPositionsFar, _dmPositionsFar;

    Handle<Hud> _hud;
    std::vector<Handle<MapButton>> _groups;
    Handle<MapButton> _selectedMapButton;
    Callback<> _onClose;
};

/// One group on the plan. The group's own component on the button's object names it.
class MapButton final : public APropertyBindableBehaviour {
public:
    using MapButtonState = MapPanel::MapButtonState;

    static void Describe(TypeBuilder<MapButton>& type);

    ShootGroupId Id() const;
    /// The map's group of this id.
    Handle<ShootPointGroup> Group() const { return _group; }
    MapButtonState ButtonState() const { return _state; }
    void Setup(MapButtonState state, const MapButton* selected, Callback<MapButton&> onClick);
    /// Counts only on a group that has room.
    void SelectClick();

    void Awake() override;
    void Update() override { RebindProperty({"State", "IsSelected"}); }

private:
    Handle<Object> _selectButton;
    Handle<ShootPointGroup> _group;

    MapButtonState _state = MapButtonState::None;
    bool _isSelected = false;
    Callback<MapButton&> _actionOnClick;
};

}  // namespace hud
