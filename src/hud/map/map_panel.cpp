/*
 * Shows one map layout and turns clicks on its buttons into move orders for the local character.
 * Activate picks the layout and collects its buttons; UpdateGroups then takes a fresh census of
 * the occupied points at intervals and hands the buttons their state, the selection and the click
 * callback. A click comes back through Select to GoToSelectedGroup, which sends the order and
 * closes the panel. Activate has to come first, since it sets the HUD, the buttons and the close
 * callback that the rest relies on.
 */
#include "hud/map/map_panel.h"

#include "battle/map/map.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "battle/movement/point_occupancy.h"
#include "core/entities/entity_extensions.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/frame/time.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "hud/input/hud_input_controller.h"
#include "hud/screen/hud.h"
#include "hud/screen/local_battle.h"
#include "scene/camera/player_controller.h"

namespace hud {
namespace {

// One bit in common with this mask is enough to give a teamless match the far layout.
constexpr EShootingLine kFarLines{0xF0F0};
constexpr int kFramesPerGroupUpdate = 10;

/// Who holds the groups, as one character sees it.
class GroupCensus {
public:
    GroupCensus(const MobData& mob, const MoveData& move)
        : _isTeamLess(IsTeamLess(LocalGame().Mode())),
          _team(mob.TeamId),
          _session(mob.Id().SessionId()),
          _current(move.ShootPointId.Group()),
          _occupied(PointOccupancy::Points::Rent(PointOccupancy::kListRoom)) {
        // Read once per census, so that the buttons of one refresh are judged by the same list of
        // points.
        PointOccupancy::GetOccupiedPoints(_team, _session, true, _occupied);
    }

    // The order of the tests matters: the character's own group is MyPoint even when it is full.
    // With teams, a group of 3 positions is still AllyPoint with 2 taken and becomes OccupiedPoint
    // with 3. In a teamless mode a single taken point already makes it None.
    MapPanel::MapButtonState StateOf(ShootGroupId id) const {
        using enum MapPanel::MapButtonState;
        // Teams are numbered 0 and 1, so 1 - _team is the other side; it is looked up only in
        // modes that have teams.
        if (!Belongs(id, _team)) return !_isTeamLess && Belongs(id, 1 - _team) ? EnemyPoint : None;
        if (id == _current) return MyPoint;
        const auto taken =
            std::count_if(_occupied.begin(), _occupied.end(), [id](ShootPointId point) { return point.Group() == id; });
        if (_isTeamLess) return taken == 0 ? AllyPoint : None;
        return taken >= Map::Current().GetShootGroup(id)->PositionsCount() ? OccupiedPoint : AllyPoint;
    }

private:
    bool Belongs(ShootGroupId id, uint8_t team) const {
        const Map::Groups& groups = Map::Current().GetTeamPoints(team, _session);
        return std::any_of(groups.begin(), groups.end(), [id](const auto& group) { return group->Id() == id; });
    }

    bool _isTeamLess;
    uint8_t _team;
    uint16_t _session;
    ShootGroupId _current;
    PointOccupancy::Points _occupied;
};

}  // namespace

void MapPanel::Describe(TypeBuilder<MapPanel>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_useForMap", &MapPanel::_useForMap)
        .Field("_suitableMapId", &MapPanel::_suitableMapId)
        .Field("_suitableMatchId", &MapPanel::_suitableMatchId)
        .Field("_suitableAppearance", &MapPanel::_suitableAppearance)
        .Field("_tdmBluePositions", &MapPanel::_tdmBluePositions)
        .Field("_tdmRedPositions", &MapPanel::_tdmRedPositions)
        .Field("_dmPositions", &MapPanel::_dmPositions)
        .Field("_tdmBluePositionsFar", &MapPanel::_tdmBluePositionsFar)
        .Field("_tdmRedPositionsFar", &MapPanel::_tdmRedPositionsFar)
        .Field("_dmPositionsFar", &MapPanel::_dmPositionsFar)
        .Bindable("IsHaveSelectedGroup", &MapPanel::IsHaveSelectedGroup)
        .Bindable("ShowGoToSelectedGroupButton", [] { return false; })
        .Callable("Close", &MapPanel::Hide)
        .Callable("GoToSelectedGroup", &MapPanel::GoToSelectedGroup);
}

// The appearance has to match in either case. After that a panel goes by its map or by its list of
// matches, never by both, and an empty list suits no match.
bool MapPanel::Suits(const GameModeData& game) const {
    if (game.Appearance() != _suitableAppearance) return false;
    if (_useForMap) return game.MapId() == _suitableMapId;
    return std::find(_suitableMatchId.begin(), _suitableMatchId.end(), game.MatchId()) != _suitableMatchId.end();
}

void MapPanel::Awake() {
    LocalWorld().MobDied.Connect(this, [this](Entity victim, Entity, const MobDeathEvent&) {
        if (victim == LocalWorld().LocalPlayer()) Hide();
    });
}

void MapPanel::Activate(Callback<> onClose) {
    _hud = Owner().GetInParent<Hud>();
    _onClose = std::move(onClose);
    _selectedMapButton = nullptr;
    Object& layout = ChooseLayout();
    for (Object* each : {_tdmBluePositions, _tdmRedPositions, _dmPositions, _tdmBluePositionsFar, _tdmRedPositionsFar,
                         _dmPositionsFar}) {
        // Switches off a layout left on by an earlier opening; fields without an object are
        // skipped.
        if (each) each->SetActive(each == &layout);
    }
    Owner().SetActive(true);
    const std::vector<MapButton*> buttons = layout.GetAllInChildren<MapButton>();
    _groups.assign(buttons.begin(), buttons.end());
    // Fills in the buttons at once, as the next refresh from Update may be several frames away.
    UpdateGroups();
}

// The near layout has to be set for each side that can be played, as it is also the fallback when
// a far one is wanted but missing.
Object& MapPanel::ChooseLayout() const {
    const auto choose = [](bool isFar, const Handle<Object>& near, const Handle<Object>& far) -> Object& {
        return far && isFar ? *far : *near;
    };
    const auto any = [](EShootingLine lines, EShootingLine of) { return (lines & of) != EShootingLine{}; };
    const BattleMatchSetting& match = LocalGame().Settings();
    if (IsTeamLess(match.Mode())) return choose(any(match.LinesTeamLess(), kFarLines), _dmPositions, _dmPositionsFar);
    if (LocalWorld().LocalPlayerTeam() == 0)
        return choose(any(match.LinesTeamR(), EShootingLine::RFar), _tdmRedPositions, _tdmRedPositionsFar);
    return choose(match.LinesTeamB() >= EShootingLine::B04, _tdmBluePositions, _tdmBluePositionsFar);
}

// The close button, a move order, the player's death and the view's own Hide all end here, so the
// owner hears of each through the callback.
void MapPanel::Hide() {
    Owner().SetActive(false);
    _onClose();
}

void MapPanel::Update() {
    if (Time::FrameCount() % kFramesPerGroupUpdate == 0) UpdateGroups();
    RebindProperty("IsHaveSelectedGroup");
}

void MapPanel::UpdateGroups() {
    const MobData* mob = _hud ? _hud->Pawn() : nullptr;
    // Without a character there is nobody to take the census for, and the buttons keep their last
    // state.
    if (!mob) return;
    const GroupCensus census(*mob, GetComponent<MoveData>(_hud->Controller()->Pawn()));
    for (MapButton* button : _groups)
        button->Setup(census.StateOf(button->Id()), _selectedMapButton, {this, &MapPanel::Select});
    // Checked after Setup has renewed the states: if teammates have just filled the selected
    // group, it turns OccupiedPoint and the selection is dropped.
    if (_selectedMapButton && _selectedMapButton->ButtonState() != MapButtonState::AllyPoint)
        _selectedMapButton = nullptr;
}

void MapPanel::Select(MapButton& button) {
    _selectedMapButton = button;
    // The states on show can be some frames old, so they are renewed before the order is sent. If
    // the group is no longer free, this clears the selection and GoToSelectedGroup does nothing.
    UpdateGroups();
    GoToSelectedGroup();
}

bool MapPanel::IsHaveSelectedGroup() const {
    return _selectedMapButton && !_selectedMapButton->Id().IsUndefined();
}

void MapPanel::GoToSelectedGroup() {
    if (!IsHaveSelectedGroup()) return;
    _hud->Input().GoToPoint(_selectedMapButton->Id());
    Hide();
}

void MapButton::Describe(TypeBuilder<MapButton>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_selectButton", &MapButton::_selectButton)
        .Bindable("State", &MapButton::_state)
        .Bindable("IsSelected", &MapButton::_isSelected)
        .Callable("SelectClick", &MapButton::SelectClick);
}

// The id comes from the ShootPointGroup on the same object; without one the result is a default
// id.
ShootGroupId MapButton::Id() const {
    const ShootPointGroup* own = Owner().Get<ShootPointGroup>();
    return own ? own->Id() : ShootGroupId();
}

void MapButton::Awake() {
    // The layout may hold a button for a group that this map lacks; it is switched off and _group
    // stays unset.
    if (!Map::Current().HasShootGroup(Id())) {
        Owner().SetActive(false);
        return Debug::LogError("[MapButton] - Awake: Shoot group id {0} is not found on game map, disable map button",
                               Id());
    }
    _group = Map::Current().GetShootGroup(Id());
}

void MapButton::Setup(MapButtonState state, const MapButton* selected, Callback<MapButton&> onClick) {
    _state = state;
    // Compared by id rather than by address, so two buttons for the same group would both show as
    // selected.
    _isSelected = selected && selected->Id() == Id();
    _actionOnClick = std::move(onClick);
    RebindAll();
}

void MapButton::SelectClick() {
    // Clicks on the player's own, full, enemy or unavailable groups are ignored here, before the
    // panel hears of them.
    if (_state == MapButtonState::AllyPoint) _actionOnClick(*this);
}

}  // namespace hud
