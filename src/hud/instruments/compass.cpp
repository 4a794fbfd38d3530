/*
 * Places labels and marks on a strip by their angle from the view. Activate() matches a pool of
 * player marks to the online players by index, and Update() then turns the pawn's heading into
 * degrees and moves the cardinal points, the player marks and the quest mark. Both ways of placing
 * use the same scale, so a mark due north lies on the north label. Marks are hidden by scaling
 * them to zero.
 */
#include "hud/instruments/compass.h"

#include "battle/players/player_data.h"
#include "engine/types/type_builder.h"
#include "hud/screen/hud.h"
#include "scene/camera/player_controller.h"

namespace hud {
namespace {

constexpr float kHalfStrip = 90;  // degrees
constexpr float kDegreesPerHeadingStep = 360.0f / 255;

}  // namespace

void CompassMarker::Describe(TypeBuilder<CompassMarker>& type) {
    type.Field("_rectTransform", &CompassMarker::_rectTransform).Field("_icon", &CompassMarker::_icon);
}

void CompassMarker::UpdateAppearance(float scale, float alpha) {
    _icon->Owner().SetLocalScale(Vec3(scale));
    _icon->SetAlpha(alpha);
}

void CompassPanel::Describe(TypeBuilder<CompassPanel>& type) {
    type.Field("_parent", &CompassPanel::_parent)
        .Field("_hud", &CompassPanel::_hud)
        .Field("_gameWorld", &CompassPanel::_gameWorld)
        .Field("_north", &CompassPanel::_north)
        .Field("_east", &CompassPanel::_east)
        .Field("_south", &CompassPanel::_south)
        .Field("_west", &CompassPanel::_west)
        .Field("_spawn", &CompassPanel::_spawn)
        .Field("_portal", &CompassPanel::_portal)
        .Field("_quest", &CompassPanel::_quest)
        .Field("_playerViewerPrefab", &CompassPanel::_playerViewerPrefab)
        .Callable("Init", &CompassPanel::Init)
        .Callable("Activate", &CompassPanel::Activate);
}

// The three marks are optional. A hidden one keeps its object active, so Update() may go on moving
// it.
void CompassPanel::Init() {
    if (_spawn) _spawn->Show();
    if (_portal) _portal->Hide();
    if (_quest) _quest->Hide();
}

void CompassPanel::Activate(bool active) {
    if (active) {
        CheckPlayerViewers();
    } else {
        for (CompassPlayerViewer* viewer : _playerViewers) viewer->Hide();
        _nickShown = -1;
    }
    Owner().SetActive(active);
}

// The pool grows to the number of players and does not shrink; surplus marks are hidden for later
// use. Index i in one list belongs to index i in the other, which Update() and OnNicknameChanged()
// rely on.
void CompassPanel::CheckPlayerViewers() {
    while (_playerViewers.size() < _onlinePlayers.size()) {
        _playerViewers.emplace_back(_playerViewerPrefab.Instantiate(_parent).Require<CompassPlayerViewer>());
    }
    for (size_t index = 0; index < _playerViewers.size(); ++index) {
        if (index >= _onlinePlayers.size()) {
            _playerViewers[index]->Hide();
            continue;
        }
        _playerViewers[index]->Show();
        OnNicknameChanged(*_onlinePlayers[index]);
    }
}

void CompassPanel::OnNicknameChanged(const PlayerController& player) {
    const size_t index = std::find(_onlinePlayers.begin(), _onlinePlayers.end(), &player) - _onlinePlayers.begin();
    // A player who is not in the list gets an index equal to its size, and so fails this test, as
    // does one who has no mark yet.
    if (index < std::min(_onlinePlayers.size(), _playerViewers.size()))
        _playerViewers[index]->UpdateNick(player.PlayerData().Nickname());
}

void CompassPanel::Update() {
    if (!_hud->IsHasPawn()) return;
    const PlayerController& own = *_hud->Controller();
    // The controller keeps the heading with 255 to a full turn: taken as degrees, the strip lagged behind the view.
    _currentRotation = Repeat(own.Rotation() * kDegreesPerHeadingStep, 360);
    const float r = _currentRotation;
    // North is the one point that straddles the wrap: at a heading of 350 it lies 360 - 350 = 10
    // degrees to the right, and at 20 it lies 20 to the left.
    PlaceCardinalPoint(*_north, r > 270 || r < 90, (r > 270 ? 360 : 0) - r);
    PlaceCardinalPoint(*_east, r < 180, 90 - r);
    PlaceCardinalPoint(*_south, r > 90 && r < 270, 180 - r);
    PlaceCardinalPoint(*_west, r > 180, 270 - r);

    float nearest = kInfinity;
    for (size_t index = 0; index < std::min(_onlinePlayers.size(), _playerViewers.size()); ++index) {
        const Vec3 position = _onlinePlayers[index]->Position();
        const float distance = Length(Flat(position - own.Position()));
        _playerViewers[index]->UpdatePosition(PlaceOf(position));
        // At 500 metres the remoteness is 0.5, which gives a scale of 1.125 and an alpha of 0.75.
        _playerViewers[index]->UpdateAppearance(CalculateScale(distance), CalculateAlpha(distance));
        // On equal distances the earlier player stays the nearest.
        if (distance < nearest) {
            nearest = distance;
            _nickShown = static_cast<int>(index);
        }
    }
    if (_quest) _quest->UpdatePosition(PlaceOf(_questPos));
}

// DeltaAngle takes the short way round: a heading of 350 and a bearing of 10 differ by 20 degrees,
// which puts the mark a ninth of the strip's width right of the centre. A difference of 120 is
// clamped to the right end.
float CompassPanel::PlaceOf(float bearing) const {
    return Clamp(DeltaAngle(_currentRotation, bearing) / kHalfStrip, -1, 1) * _gameWorld->Width() / 2;
}

float CompassPanel::PlaceOf(Vec3 point) const {
    return PlaceOf(SignedAngle(kForward, Flat(point - _hud->Controller()->Position()), kUp));
}

// The scale is written just when it changes, and a hidden label is not moved. Half a turn spans
// the whole width, so 45 degrees is a quarter of it, as in PlaceOf().
void CompassPanel::PlaceCardinalPoint(RectTransform& label, bool shown, float degreesAhead) const {
    const Vec3 scale(shown ? 1 : 0);
    if (label.Owner().LocalScale() != scale) label.Owner().SetLocalScale(scale);
    if (shown) label.SetAnchoredPosition({degreesAhead / 180 * _gameWorld->Width(), 0});
}

}  // namespace hud
