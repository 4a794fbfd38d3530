/*
 * Carries out the steps of a tutorial: switching components and objects, lifting a widget, driving
 * the nearest sequencer, and turning, hitting or healing the local character. The actions do their
 * work in OnFire, while the condition actions only answer Condition and leave it to their base to
 * pass the run on. Those that change the battle write straight into the server's world, so they
 * have an effect only where that world can be reached from this process. The turn and the hit are
 * written to the client's world as well, so that the screen need not wait for the server.
 */
#include "pve/tutorial/quarn_actions.h"

#include "battle/mobs/mob_data.h"
#include "battle/players/player_data.h"
#include "battle/shooting/hit_events.h"
#include "battle/world/entities_world.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/types/type_builder.h"
#include "framework/util/math_utils.h"
#include "modes/session/game_mode_data.h"
#include "net/game/game.h"
#include "pve/tutorial/local_character.h"
#include "pve/tutorial/window_tutor_sequencer.h"
#include "scene/world/game_world_view.h"
#include "scene/world/input_systems.h"

namespace pve {
namespace {

constexpr Vec3 kFireOffset{0, 1.15f, 0};  // from a character's feet to its rifle
constexpr Vec3 kChestOffset{0, 1, 0};
constexpr Vec3 kHeadOffset{0, 1.6f, 0};

// Null when the object sits under no window tutorial; the sequencer actions then do nothing, and
// the named condition fails.
WindowTutorSequencer* NearestSequencer(const Object& object) {
    return object.GetInParent<WindowTutorSequencer>();
}

// Null without a world view, a client world or the system in it. The system belongs to the client
// world, so a pointer to it must not be relied on after that world has gone.
ComponentSystem* ClientInputSend() {
    const GameWorldView* world = GameWorldView::Current();
    EntityWorld* client = world ? world->ClientEntityManager().World() : nullptr;
    return client ? client->GetExistingSystem<Input_Send>() : nullptr;
}

}  // namespace

void QuarnAction_ActivateComponent::Describe(TypeBuilder<QuarnAction_ActivateComponent>& type) {
    type.Base<QuarnAction>()
        .Field("_component", &QuarnAction_ActivateComponent::_component)
        .Field("_enable", &QuarnAction_ActivateComponent::_enable);
}

void QuarnAction_ActivateComponent::OnFire() {
    if (_component) _component->SetEnabled(_enable);
}

void QuarnObjectAction::Describe(TypeBuilder<QuarnObjectAction>& type) {
    type.Base<QuarnAction>()
        .Field("_object", &QuarnObjectAction::_object)
        .Field("_enable", &QuarnObjectAction::_enable);
}

void QuarnAction_ActivateGo::Describe(TypeBuilder<QuarnAction_ActivateGo>& type) {
    type.Base<QuarnObjectAction>();
}

void QuarnAction_KeepGoActiveState::Describe(TypeBuilder<QuarnAction_KeepGoActiveState>& type) {
    type.Base<QuarnObjectAction>();
}

void QuarnAction_MoveUIWidgetOnTop::Describe(TypeBuilder<QuarnAction_MoveUIWidgetOnTop>& type) {
    type.Base<QuarnAction>().Field("_widget", &QuarnAction_MoveUIWidgetOnTop::_widget);
}

// Records the widget's own state before a lift can change it. Without _ownCanvas, OnDisable could
// not tell a canvas that came with the widget from one that OnFire added, and might destroy the
// wrong one.
void QuarnAction_MoveUIWidgetOnTop::Awake() {
    if (!_widget) return;
    _ownCanvas = _widget->Get<Canvas>() != nullptr;
    _ownLayer = _widget->Layer();
}

void QuarnAction_MoveUIWidgetOnTop::OnFire() {
    if (!_widget) return;
    // A second firing finds the canvas that the first one added, so nothing is added twice and
    // _raycaster keeps naming the one that OnDisable has to remove.
    _canvas = _widget->Get<Canvas>();
    if (!_canvas) {
        _canvas = &_widget->Add<Canvas>();
        _raycaster = &_widget->Add<GraphicRaycaster>();
    }
    _canvas->SetOverrideSorting(true);
    _canvas->SetSortingOrder(kOnTopOrder);
    _widget->SetLayerRecursively(kHintLayer);
    // Off and on again, so that the canvas takes the widget's part of the tree; a hidden widget is shown so.
    _widget->SetActive(false);
    _widget->SetActive(true);
}

void QuarnAction_MoveUIWidgetOnTop::OnDisable() {
    if (!_widget) return;
    _widget->SetLayerRecursively(_ownLayer);
    // Only a lift that was made is undone: switched off unfired, it cleared the sorting of a canvas it never touched.
    if (!_canvas) return;
    if (_ownCanvas) {
        _canvas->SetOverrideSorting(false);
    } else {
        _canvas->Destroy();
        if (_raycaster) _raycaster->Destroy();
    }
    // Forgotten, so that switching off again without a firing in between leaves the widget's
    // canvas alone.
    _canvas = nullptr;
    _raycaster = nullptr;
}

void QuarnAction_SequencerHideAllSequences::Describe(TypeBuilder<QuarnAction_SequencerHideAllSequences>& type) {
    type.Base<QuarnAction>();
}

void QuarnAction_SequencerHideAllSequences::OnFire() {
    if (WindowTutorSequencer* sequencer = NearestSequencer(Owner())) sequencer->HideSequences();
}

void QuarnAction_SequencerMarkStepFinished::Describe(TypeBuilder<QuarnAction_SequencerMarkStepFinished>& type) {
    type.Base<QuarnAction>().Field("_sequence", &QuarnAction_SequencerMarkStepFinished::_sequence);
}

void QuarnAction_SequencerMarkStepFinished::OnFire() {
    if (WindowTutorSequencer* sequencer = NearestSequencer(Owner())) sequencer->FinishStep(_sequence.Get());
}

void QuarnAction_SequencerShowNextSequence::Describe(TypeBuilder<QuarnAction_SequencerShowNextSequence>& type) {
    type.Base<QuarnAction>();
}

void QuarnAction_SequencerShowNextSequence::OnFire() {
    if (WindowTutorSequencer* sequencer = NearestSequencer(Owner())) sequencer->LaunchCurrentSequence();
}

void QuarnAction_AimAtEnemy::Describe(TypeBuilder<QuarnAction_AimAtEnemy>& type) {
    type.Base<QuarnAction>().Field("AimSpeed", &QuarnAction_AimAtEnemy::AimSpeed);
}

// Picks by angle, not by distance: an enemy 10 degrees off the forward direction and 50 away wins
// over one 20 degrees off and 5 away. Height is dropped from the direction to each mob, so that
// standing higher or lower does not count against an enemy. On a tie the first one enumerated
// stays.
std::optional<Vec3> QuarnAction_AimAtEnemy::NearestEnemy() {
    const MobData* own = LocalCharacter::Data();
    const GameWorldView* world = GameWorldView::Current();
    if (!own || !world) return std::nullopt;
    const SafeEntityManager client = world->ClientEntityManager();
    std::optional<Vec3> nearest;
    float smallest = kInfinity;
    for (const Entity mob : EntitiesWorld::EnumerateMobs(GameWorldView::LocalSessionId())) {
        const MobData* other = client.TryGetComponent<MobData>(mob);
        // The character shares its own team, so this test leaves it out along with its team-mates.
        if (!other || other->TeamId == own->TeamId) continue;
        Vec3 towards = other->Position - own->Position;
        towards.y = 0;
        const float angle = Angle(towards, own->Forward());
        if (angle < smallest) {
            smallest = angle;
            nearest = other->Position;
        }
    }
    return nearest;
}

void QuarnAction_AimAtEnemy::OnFire() {
    AimAtNearestEnemy(AimSpeed);
}

// The target is the place where the enemy stands now. It is passed on as a value, so the turn does
// not follow an enemy that moves off meanwhile.
void QuarnAction_AimAtEnemy::AimAtNearestEnemy(float aimSpeed) {
    const std::optional<Vec3> target = NearestEnemy();
    GameWorldView* world = GameWorldView::Current();
    if (!target || !world) return;
    // The turn runs on by itself, also when the action that began it is gone, for as long as the battle does.
    world->Spawn(Aim(PlayerId::GetHostId(world->LocalPlayerId()), *target, aimSpeed));
}

// Moves the server's character a step each frame and copies its angles to the client's, so both
// show the same turn. It ends when both angles have arrived, or when the world view or either
// character is missing. The parameters are taken by value because the coroutine outlives the call
// that started it.
Task<> QuarnAction_AimAtEnemy::Aim(PlayerId serverPlayer, Vec3 target, float aimSpeed) {
    ComponentSystem* input = ClientInputSend();
    if (input) input->SetEnabled(false);
    // However it ends, the player gets the rifle back.
    struct GiveBack {
        ComponentSystem* Input;
        ~GiveBack() {
            // The battle may have ended during the turn and taken the system with it, so the saved
            // pointer is used only while a fresh look-up still gives the same one.
            if (Input && ClientInputSend() == Input) Input->SetEnabled(true);
        }
    } giveBack{input};

    co_await NextFrame();
    const GameWorldView* world = GameWorldView::Current();
    if (!world) co_return;
    const SafeEntityManager server = world->ServerEntityManager();
    const SafeEntityManager client = world->ClientEntityManager();
    while (true) {
        // Fetched again after each wait, since the character may have gone between frames and an
        // older pointer would then dangle.
        MobData* serverMob = server.TryGetComponent<MobData>(EntitiesWorld::GetMobFromId(MobId(serverPlayer)));
        if (!serverMob) co_return;
        MobData* clientMob =
            client.TryGetComponent<MobData>(EntitiesWorld::GetMobFromId(MobId(PlayerId::GetClientId(serverPlayer))));
        if (!clientMob) co_return;

        // The line runs from the rifle to the enemy's chest. On level ground it drops from 1.15 to
        // 1, so at a distance of 10 the tilt is about 0.9 degrees. The body takes the turn about
        // the vertical axis, the head takes the tilt.
        const Vec3 firePoint = serverMob->Position + kFireOffset;
        const Vec3 angles = EulerAngles(LookRotation(target + kChestOffset - firePoint, kUp));
        // Scaled by the frame time, so the turn takes equally long at any frame rate: a speed of 5
        // and a frame of 0.02 seconds give 0.1 degrees, and 30 degrees take about 6 seconds. Body
        // and head each get the whole step.
        const float step = aimSpeed * Time::Delta();
        serverMob->BodyAngle = MoveTowardsAngle(serverMob->BodyAngle, angles.y, step);
        serverMob->HeadAngle = MoveTowardsAngle(serverMob->HeadAngle, angles.x, step);
        clientMob->BodyAngle = serverMob->BodyAngle;
        clientMob->HeadAngle = serverMob->HeadAngle;
        if (Approximately(serverMob->BodyAngle, angles.y) && Approximately(serverMob->HeadAngle, angles.x)) {
            co_return;
        }
        co_await NextFrame();
    }
}

void QuarnAction_HitGamerMob::Describe(TypeBuilder<QuarnAction_HitGamerMob>& type) {
    type.Base<QuarnAction>()
        .Field("Damage", &QuarnAction_HitGamerMob::Damage)
        .Field("DamagePercent", &QuarnAction_HitGamerMob::DamagePercent);
}

void QuarnAction_HitGamerMob::OnFire() {
    HitLocalCharacter(Damage, DamagePercent);
}

// Raises one hit in two worlds, the server's first. It does nothing without the server's side, but
// a missing client character only drops the second half.
void HitLocalCharacter(uint16_t damage, uint8_t damagePercent) {
    const std::optional<LocalCharacter::ServerSide> server = LocalCharacter::Server();
    const GameWorldView* world = GameWorldView::Current();
    if (!server || !world) return;
    const MobData& target = *server->Data;

    // Player 0 gets attacker 1 and player 1 gets attacker 0. For player 5 the difference is -4,
    // which the clamp raises to 0.
    const int attackerIndex = std::clamp(1 - server->Player.Player(), 0, 1);
    const MobId attacker(server->Session->SessionId(), attackerIndex);
    HitComponent hit;
    // Divided as a float, because 25 / 100 in integers would be 0. With 25 percent, a maximum
    // health of 200 and a damage of 10, the hit takes 60.
    hit.Damage = Truncate<uint16_t>(damagePercent / 100.0f * target.Stats.MaxHealth() + damage);
    hit.BodyParts = EBodyPart::Head;
    hit.Bullet = EBullet::Bullet;
    // Against the character's own facing, so the hit comes from the front.
    hit.Dir = -target.Forward();
    hit.Point = target.Position + kHeadOffset;
    hit.Item = target.GetItemInHand;
    hit.WeaponHeadDamageMult = 0;
    hit.Source = attacker;
    hit.TargetEntity = server->Mob;
    EntitiesWorld::Raise(server->Manager, hit);

    // The client shows the hit at once; the server's health follows with the next snapshot.
    const Entity clientMob = LocalCharacter::Mob();
    if (clientMob.IsNull()) return;
    // Ids and entities differ between the two worlds, so these two fields are replaced; the
    // damage, point and direction stay as worked out from the server's character.
    hit.Source = MobId::GetClientId(attacker);
    hit.TargetEntity = clientMob;
    EntitiesWorld::Raise(world->ClientEntityManager(), hit);
}

void QuarnAction_ChangeGamerMob::Describe(TypeBuilder<QuarnAction_ChangeGamerMob>& type) {
    type.Base<QuarnAction>().Field("ChangeHP", &QuarnAction_ChangeGamerMob::ChangeHP);
}

void QuarnAction_ChangeGamerMob::OnFire() {
    const std::optional<LocalCharacter::ServerSide> server = LocalCharacter::Server();
    if (!server) return;
    // Added in 64 bits and clamped before the cast, so that neither end wraps round: 100 with a
    // change of -150 gives 0, and a sum of 70000 gives 65535.
    const int64_t wanted = int64_t{server->Data->HitPoints()} + ChangeHP;
    server->Data->SetHitPoints(static_cast<uint16_t>(std::clamp<int64_t>(wanted, 0, UINT16_MAX)));
}

void QuarnConditionAction_OnboardingMatchIndex::Describe(TypeBuilder<QuarnConditionAction_OnboardingMatchIndex>& type) {
    type.Base<QuarnConditionAction>().Field("_onboardingMatchIndex",
                                            &QuarnConditionAction_OnboardingMatchIndex::_onboardingMatchIndex);
}

bool QuarnConditionAction_OnboardingMatchIndex::Condition() {
    return Game::ProfileCache().Stats().MatchPlayed() == _onboardingMatchIndex;
}

void QuarnConditionAction_PlayerLevel::Describe(TypeBuilder<QuarnConditionAction_PlayerLevel>& type) {
    type.Base<QuarnConditionAction>().Field("_playerLevel", &QuarnConditionAction_PlayerLevel::_playerLevel);
}

bool QuarnConditionAction_PlayerLevel::Condition() {
    return _playerLevel.ContainsInclusive(Game::ProfileCache().Stats().Level());
}

void QuarnConditionAction_SequencerOnTimeNamed::Describe(TypeBuilder<QuarnConditionAction_SequencerOnTimeNamed>& type) {
    type.Base<QuarnConditionAction>().Field("Name", &QuarnConditionAction_SequencerOnTimeNamed::Name);
}

// The test has a side effect: the call that passes also marks the name, and the next one with that
// name fails. The mark is kept by the sequencer, so two actions with the same Name under one
// sequencer share a single pass. Ask once for each firing, as the base's OnFire does.
bool QuarnConditionAction_SequencerOnTimeNamed::Condition() {
    WindowTutorSequencer* sequencer = NearestSequencer(Owner());
    if (!sequencer || sequencer->IsSubKeyShown(Name)) return false;
    sequencer->SetSubKeyShown(Name);
    return true;
}

}  // namespace pve
