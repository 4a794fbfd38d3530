/*
 * Loads and swaps a character's meshes, hat and glasses, and lays effects over its materials:
 * chameleon, healing glow, hit flash. A change of skin records what all the slots should wear,
 * then fills them in turn, checking after each wait that the request still holds. Start notes the
 * renderers and their materials, and effects are undone by putting those back. LateUpdate compares
 * the character's data with what was last seen and starts or ends effects; hits and death arrive
 * as events of the view. Glow and flash share the body renderer, so neither may end while the
 * other is lit.
 */
#include "scene/mobs/mob_view_skin.h"

#include "battle/map/surface.h"
#include "battle/mobs/mob_data.h"
#include "battle/movement/move_data.h"
#include "core/bundles/asset_refs.h"
#include "core/entities/entity_extensions.h"
#include "core/settings/game_settings.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/render/effects/particle_system.h"
#include "engine/types/type_builder.h"
#include "framework/log/debug.h"
#include "gamedata/design/gd_info.h"
#include "gamedata/settings/battle_info.h"
#include "modes/session/game_mode_data.h"
#include "scene/mobs/mob_view.h"
#include "scene/views/item_views.h"
#include "scene/world/game_world_view.h"

namespace scene {
namespace {

// Seconds of the healing glow.
constexpr float kGlowFlash = 0.5f;
// Seconds in which the glow sinks from full to half strength.
constexpr float kGlowSettles = 1;
// Seconds from the start of the medkit until the fade may begin, opening included: 0.5 of flash
// and 1 of settling leave about 0.5 at half strength, and with the fade the whole lasts some 2.5.
constexpr float kMedkitGlows = 2;
// Seconds in which the last half of the strength goes to nothing.
constexpr float kGlowFades = 0.5f;

constexpr float kBodyHitLosesHat = 0.1f;  // a chance
constexpr int kHatScatter = 25;           // degrees to either side
constexpr float kHatLies = 10;            // seconds

void ReportUnknownSkin(EntityType skin) {
    Debug::LogError("[MobViewSkin] - ApplySkin: there is no view of the skin {0}", skin);
}

}  // namespace

void MobViewSkin::Describe(TypeBuilder<MobViewSkin>& type) {
    // The names are plain strings, so renaming a member does not rename its entry here. Working
    // state, such as the slots and the running effects, is left out.
    type.Field("_bodyRenderer", &MobViewSkin::_bodyRenderer)
        .Field("_headRenderer", &MobViewSkin::_headRenderer)
        .Field("_glovesRenderer", &MobViewSkin::_glovesRenderer)
        .Field("_headBone", &MobViewSkin::_headBone)
        .Field("_chameleonPerkMat", &MobViewSkin::_chameleonPerkMat)
        .Field("_bodyHealParticles", &MobViewSkin::_bodyHealParticles)
        .Field("_healColor", &MobViewSkin::_healColor)
        .Field("_hatImpulse", &MobViewSkin::_hatImpulse)
        .Field("_explodeHeadChance", &MobViewSkin::_explodeHeadChance)
        .Field("_explodeHeadBloodPrefab", &MobViewSkin::_explodeHeadBloodPrefab)
        .Field("_explodeHeadStreamPrefab", &MobViewSkin::_explodeHeadStreamPrefab);
}

Task<> MobViewSkin::ApplySkinData(MobViewSkinData skin) {
    _skinData = skin;
    return ApplySkin();
}

// The slots are loaded and worn one after another, and a slot that fails leaves the later ones as they were.
Task<> MobViewSkin::ApplySkin() {
    // All five wishes are written before the first wait. An earlier call that is still loading
    // then sees at its next check that its skin is out of date, whichever slot it has reached.
    _bodySkin.Wanted = _skinData.BodySkinEntityType();
    _headSkin.Wanted = _skinData.HeadSkinEntityType();
    _glovesSkin.Wanted = _skinData.GlovesSkinEntityType();
    _hatSkin.Wanted = _skinData.HatSkinEntityType();
    _glassesSkin.Wanted = _skinData.GlassesSkinEntityType();

    const auto* view = Owner().Get<MobView>();
    if (view && view->IsHands()) {
        // Hands have no head, hat or glasses to dress, so just two slots are filled, with the
        // View1 meshes. Each load is started in the argument, when the slot's turn comes, and so
        // compares with what is worn at that moment.
        co_await WearMesh(_bodySkin, _bodyRenderer, StartMeshLoad(_bodySkin, ViewVariant::View1));
        co_await WearMesh(_glovesSkin, _glovesRenderer, StartMeshLoad(_glovesSkin, ViewVariant::View1));
        co_return;
    }
    co_await WearMesh(_bodySkin, _bodyRenderer, StartMeshLoad(_bodySkin, ViewVariant::View3));
    co_await WearMesh(_headSkin, _headRenderer, StartMeshLoad(_headSkin, ViewVariant::View3));
    co_await WearMesh(_glovesSkin, _glovesRenderer, StartMeshLoad(_glovesSkin, ViewVariant::View3));
    co_await WearPiece(_hatSkin, _currentHat, StartPieceLoad(_hatSkin));
    co_await WearPiece(_glassesSkin, _currentGlasses, StartPieceLoad(_glassesSkin));
}

// The result has three forms: no tasks and IsKnown true when the skin is already worn, IsKnown
// false when there is no mesh record for it, and otherwise both tasks. WearMesh tells them apart
// in that order.
MobViewSkin::MeshLoad MobViewSkin::StartMeshLoad(const Slot& slot, ViewVariant variant) const {
    MeshLoad load{.Skin = slot.Wanted};
    if (load.Skin == slot.Worn) return load;
    const auto record = ItemViews::Current().GetSkinRendererData<SkinMeshAndMatInfoData>(load.Skin, variant);
    load.IsKnown = !record.Mesh.IsNone();
    if (!load.IsKnown) return load;
    load.Mesh = LoadAssetTyped<Mesh>(record.Mesh);
    load.Material = LoadAssetTyped<Material>(record.Material);
    return load;
}

MobViewSkin::PieceLoad MobViewSkin::StartPieceLoad(const Slot& slot) const {
    PieceLoad load{.Skin = slot.Wanted};
    // Element 0 stands for a bare slot, which has nothing to load; WearPiece then just takes the
    // old piece off.
    if (load.Skin != slot.Worn && load.Skin.Element() != 0) {
        load.Piece = ItemViews::Current().GetEntityViewPrefab(load.Skin, ViewVariant::Default);
    }
    return load;
}

void MobViewSkin::ChangeMeshAndMat(SkinnedMeshRenderer& targetRenderer, std::shared_ptr<Mesh> mesh,
                                   std::shared_ptr<Material> material) {
    // Switched back on only if it was on: a hidden character would otherwise show itself on a change of skin.
    const bool wasEnabled = targetRenderer.Enabled();
    targetRenderer.SetEnabled(false);
    targetRenderer.SetSharedMesh(std::move(mesh));
    targetRenderer.SetSharedMaterial(std::move(material));
    targetRenderer.SetEnabled(wasEnabled);
}

// The load is taken by value, so its tasks live as long as this coroutine. The slot is a reference
// into the component and may be touched after a wait only once the component is known to exist.
Task<> MobViewSkin::WearMesh(Slot& slot, Handle<SkinnedMeshRenderer> renderer, MeshLoad load) {
    const EntityType skin = load.Skin;
    if (skin == slot.Worn) co_return;
    if (!load.IsKnown) co_return ReportUnknownSkin(skin);
    if (!load.Mesh) co_return;  // it was worn when the set came, and a later set has changed it since

    const Handle<MobViewSkin> self = this;
    const auto mesh = co_await *load.Mesh;
    const auto material = co_await *load.Material;
    // Throwing rather than returning also ends ApplySkin, which would otherwise go on to the next
    // slot of a component that is gone.
    if (!self) throw Cancelled();
    // If skin A is asked for and then B while A loads, Wanted is B when A arrives; A is dropped
    // here and the call for B dresses the slot.
    if (slot.Wanted != skin) co_return;
    if (!mesh || !material) throw std::runtime_error(Format("The skin {0} could not be loaded", skin));

    ChangeMeshAndMat(*renderer, mesh, material);
    // Noted only once worn: a slot noted before a load that failed would be skipped by every retry of that skin.
    slot.Worn = skin;
}

// Glasses come off at once; a hat stays on until the next one has come.
Task<> MobViewSkin::WearPiece(Slot& slot, Handle<Object>& current, PieceLoad load) {
    const EntityType skin = load.Skin;
    if (skin == slot.Worn) co_return;
    // The slot is told by its address, since hat and glasses share this method. Worn is cleared
    // together with the object, so that a load that fails or is overtaken does not leave the slot
    // claiming glasses that are no longer there.
    if (&slot == &_glassesSkin && current) {
        current->DestroyImmediate();
        slot.Worn = EntityType::None;
    }

    ObjectTemplate piece;
    if (skin.Element() != 0) {
        if (!load.Piece) co_return;  // it was worn when the set came, and a later set has changed it since
        const Handle<MobViewSkin> self = this;
        piece = co_await *load.Piece;
        if (!self) throw Cancelled();
        if (slot.Wanted != skin) co_return;
    }
    // Reached with a loaded piece, with an empty one, or with a wish for a bare slot; in all three
    // the old piece goes.
    if (current) current->DestroyImmediate();
    // A load that brought an empty template is noted as None instead of the skin, so that asking
    // for the same skin again tries the load again. A bare slot is noted as asked.
    slot.Worn = piece || skin.Element() == 0 ? skin : EntityType::None;
    if (piece) {
        current = piece.Instantiate(_headBone);
        // Zeroed so that the piece sits exactly on the bone, whatever offset its template was
        // saved with.
        current->SetLocalPosition({});
        current->SetLocalRotation({});
    }
}

void MobViewSkin::SetAnimatorGlovesSkinState(bool value) {
    if (auto* animator = Owner().Get<Animator>()) animator->SetBool(_animSkinGloves, value);
}

// Without a MobView nothing is connected, and Start and LateUpdate do nothing either;
// ApplySkinData still works, and dresses such a figure as a full body.
void MobViewSkin::Awake() {
    _mobView = Owner().Get<MobView>();
    if (!_mobView) return;
    _mobView->OnHitHappened.Connect(this, &MobViewSkin::Highlight);
    _mobView->OnMobDeath.Connect(this, &MobViewSkin::OnMobDeath);
    // A run cuts the flash short; one already lit stays until the next restore of the materials.
    _mobView->OnMobStateChange.Connect(this, [this](const MobData& mob, const MoveData&) {
        if (mob.States.MobState() == Mob::EState::Run) _highlightCoroutine.Stop();
    });
}

// The lobby's hero has no mob, and is left as it is.
void MobViewSkin::Start() {
    const auto* mob = _mobView ? TryGetComponent<MobData>(_mobView->Entity()) : nullptr;
    if (!mob) return;
    // Taken before the first UpdateHealing. Left at 0, a character that starts with 100 health
    // would seem to have been healed by 100 and would glow.
    _oldHealth = mob->Health();
    // The list that hiding, ApplyCustomMaterial and RestoreDefaultMaterials work from. Particle
    // renderers stay out of it, as do renderers added to the character later.
    for (Renderer* renderer : Owner().GetAllInChildren<Renderer>()) {
        const bool isSolid = dynamic_cast<MeshRenderer*>(renderer) || dynamic_cast<SkinnedMeshRenderer*>(renderer);
        if (isSolid) _defaultSkin.emplace_back(renderer, renderer->SharedMaterials());
    }
    // Begins hidden; LateUpdate finds the difference and switches the renderers on once the
    // character may be seen.
    MakeInvisible();
}

// Late, so that a character that passes through a door is hidden in the very frame in which it jumps.
void MobViewSkin::LateUpdate() {
    if (!_mobView) return;
    const auto* move = TryGetComponent<MoveData>(_mobView->Entity());
    // Hands are always shown, and so is a character without movement data.
    const bool visible = _mobView->IsHands() || !move || move->IsVisible();
    if (visible != _mobView->IsVisible) SetVisible(visible);

    const auto* mob = TryGetComponent<MobData>(_mobView->Entity());
    // Skipped while the character is hidden: the last state is kept, and a perk that changed
    // meanwhile is caught up with when the character shows again.
    if (mob && visible) UpdateChameleon(*mob);
    if (mob && _mobView->IsLocalPlayersOwn()) UpdateHealing(*mob);
}

void MobViewSkin::OnDisable() {
    // Must be asked before the Stop, after which a glow cut short can't be told from one that had
    // ended. The |= keeps an earlier yes until UpdateHealing has used it.
    _restoreFXWasInterrupted |= !_restoreFXCoroutine.IsDone();
    // The restore below takes the chameleon's material off, and a figure switched on again would show unhidden.
    _restoreFXCoroutine.Stop();
    _highlightCoroutine.Stop();
    // With the state false, the next UpdateChameleon that finds the perk still active takes it for
    // a change and puts the material on again.
    _chameleonState = false;
    RestoreDefaultMaterials();
}

void MobViewSkin::SetVisible(bool visible) {
    // This flag is what LateUpdate compares with, so it has to change together with the renderers.
    if (_mobView) _mobView->IsVisible = visible;
    for (const auto& [renderer, materials] : _defaultSkin) {
        if (renderer) renderer->SetEnabled(visible);
    }
}

void MobViewSkin::ApplyCustomMaterial(const std::shared_ptr<Material>& skinMaterial) {
    for (const auto& [renderer, materials] : _defaultSkin) {
        if (!renderer) continue;
        if (materials.size() == 1) {
            renderer->SetSharedMaterial(skinMaterial);
        } else {
            // One copy for each material the renderer has now: with three, the list holds the same
            // material three times, and no part of the mesh keeps its old look.
            renderer->SetSharedMaterials(MaterialList(renderer->SharedMaterials().size(), skinMaterial));
        }
    }
}

void MobViewSkin::RestoreDefaultMaterials() {
    for (const auto& [renderer, materials] : _defaultSkin) {
        if (!renderer) continue;
        renderer->SetSharedMaterials(materials);
        // Drops the colour, strength and time that BeginGlow and SetGlow laid over the material;
        // left in place, they would go on overriding the restored one.
        renderer->Properties.Clear();
    }
}

void MobViewSkin::UpdateChameleon(const MobData& mob) {
    const bool isOn = !_mobView->IsHands() && mob.Stats.ActivePerk() == BuffKind::Active_Chameleon;
    // Stores the new state and compares it with the old in one step, so materials are touched only
    // in the frame in which the perk goes on or off.
    if (isOn == std::exchange(_chameleonState, isOn)) return;
    // A glow or a flash still lit on the chameleon's material would show the figure that it hides.
    _restoreFXCoroutine.Stop();
    _highlightCoroutine.Stop();
    // Needed both ways: on the way out it brings the usual look back, and on the way in it clears
    // the glow's properties before the new material goes on.
    RestoreDefaultMaterials();
    if (isOn) ApplyCustomMaterial(_chameleonPerkMat);
}

void MobViewSkin::UpdateHealing(const MobData& mob) {
    // Returns before the notes at the end are updated. Health that rises from 60 to 80 under the
    // chameleon is therefore still seen as a rise once the chameleon ends, and the glow starts
    // then.
    if (_chameleonState) return;
    const bool usesMedkit = mob.Stats.ActiveDefenceConsumable() == BuffKind::Medkit;
    // Only the moment the medkit comes into use counts; while it stays in use, a rise of health is
    // handled by the branch below.
    if (usesMedkit && !_medikitState) {
        _highlightCoroutine.Stop();
        _restoreFXCoroutine =
            ProcessConsumableFx([end = Time::Now() + kMedkitGlows] { return Time::Now() >= end; }, false);
    } else if (mob.Health() > _oldHealth && _restoreFXCoroutine.IsDone()) {
        // Looks the patient up anew at each call instead of keeping a pointer, since the entity
        // may be gone frames later, which also ends the glow. Otherwise it lasts until health is
        // full: a rise from 60 to 61 of 100 glows until 100.
        const auto isHealed = [entity = _mobView->Entity()] {
            const auto* patient = TryGetComponent<MobData>(entity);
            return !patient || patient->Health() == patient->Stats.MaxHealth();
        };
        // A flash that ended while the glow runs would restore the materials and put the glow out.
        _highlightCoroutine.Stop();
        // A glow that was cut off when the component was disabled resumes at half strength,
        // without a second flash and burst of particles.
        _restoreFXCoroutine = ProcessConsumableFx(isHealed, _restoreFXWasInterrupted);
    }
    _medikitState = usesMedkit;
    _oldHealth = mob.Health();
    // The mark lasts for one pass: if health has not risen by then, the next glow opens in full.
    _restoreFXWasInterrupted = false;
}

// Sets no strength: the healing glow drives it through SetGlow, while the hit flash leaves it as
// it stands.
void MobViewSkin::BeginGlow(Color color) {
    _bodyRenderer->OwnMaterial().EnableKeyword(shader_property::kGlowKeyword);
    _bodyRenderer->Properties.SetColor(GlowColorProperty, color);
}

void MobViewSkin::SetGlow(float amount) {
    constexpr float kPatternPeriod = 10;  // seconds
    _bodyRenderer->Properties.SetFloat(GlowAmountProperty, amount);
    // The pattern's time advances by 1 in ten seconds, so at 25 seconds it is 2.5.
    _bodyRenderer->Properties.SetFloat(GlowAnimateTimeProperty, Time::Now() / kPatternPeriod);
}

// Sets the first value but stops short of the last: 0.5 seconds in frames of 0.125 give the shares
// 0, 0.25, 0.5 and 0.75. The caller's next step has to take over from there.
Task<> MobViewSkin::FadeGlow(float from, float to, float seconds) {
    for (float elapsed = 0; elapsed < seconds; elapsed += Time::Delta()) {
        SetGlow(Lerp(from, to, elapsed / seconds));
        co_await NextFrame();
    }
}

Task<> MobViewSkin::ProcessConsumableFx(std::function<bool()> stopCondition, bool skipStartFx) {
    BeginGlow(_healColor);
    // Full strength is read from the material, and the later phases scale with it: 0.8 there means
    // a glow that sinks to 0.4 and then to nothing.
    const float full = _bodyRenderer->SharedMaterial()->GetFloat(GlowAmountProperty), half = full / 2;
    if (!skipStartFx) {
        if (_bodyHealParticles && !_mobView->IsHands()) {
            _bodyHealParticles->Owner().SetActive(true);
            _bodyHealParticles->Play();
        }
        // Equal ends make a hold. It still runs frame by frame, because SetGlow also moves the
        // pattern.
        co_await FadeGlow(full, full, kGlowFlash);
        co_await FadeGlow(full, half, kGlowSettles);
    }
    // The condition is asked before the first frame, so a patient already at full health goes
    // straight to the fade.
    for (; !stopCondition(); co_await NextFrame()) SetGlow(half);
    co_await FadeGlow(half, 0, kGlowFades);
    // Reached only when the glow runs to its end. Whoever stops it earlier has to restore the
    // materials, as OnDisable and UpdateChameleon do.
    RestoreDefaultMaterials();
}

void MobViewSkin::Highlight() {
    // No flash starts during a healing glow, because its end would restore the materials and put
    // the glow out. A hit during a flash does not prolong it.
    if (_restoreFXCoroutine.IsDone() && _highlightCoroutine.IsDone() && IsActiveAndEnabled())
        _highlightCoroutine = HighlightAsync();
}

Task<> MobViewSkin::HighlightAsync() {
    const BattleInfo& info = core::Game::Info().BattleInfo();
    co_await Delay(info.HighlightDelay);
    BeginGlow(info.HighlightColor);
    // The duration counts from the hit, not from the lighting: with a delay of 0.05 and a duration
    // of 0.25 the flash is lit for 0.2 seconds.
    co_await Delay(info.HighlightDuration - info.HighlightDelay);
    EndHighlight();
}

void MobViewSkin::StopHighlight() {
    if (_highlightCoroutine.IsDone()) return;
    _highlightCoroutine.Stop();
    EndHighlight();
}

// The restore would otherwise show a figure that the chameleon still hides.
void MobViewSkin::EndHighlight() {
    RestoreDefaultMaterials();
    if (_chameleonState) ApplyCustomMaterial(_chameleonPerkMat);
}

void MobViewSkin::OnMobDeath(const MobDeathEvent& deathEvent) {
    const bool isFinalShot = GameWorldView::Current()->LocalGame().State() >= GameMode::EState::Done;
    const bool atHead = deathEvent.HitPart == EBodyPart::Head;
    // The final shot bursts the head wherever it hit and without a draw. Otherwise it takes a hit
    // to the head, the chance, and a player as the killer.
    if (isFinalShot || (atHead && Random::Value() < _explodeHeadChance && deathEvent.Killer.HasPlayer())) {
        // The hat has to leave the head bone first: ExplodeHead switches off the mesh renderers
        // under that bone, and the hat would fly unseen.
        ThrowHat(deathEvent);
        ExplodeHead(isFinalShot);
    } else if (_currentHat && (atHead || Random::Value() < kBodyHitLosesHat)) {
        ThrowHat(deathEvent);
    }
}

void MobViewSkin::ThrowHat(const MobDeathEvent& deathEvent) {
    // Clearing the handle gives the hat up: a second throw finds nothing, and WearPiece won't
    // destroy it while it lies on the ground.
    Object* hat = std::exchange(_currentHat, nullptr);
    if (!hat) return;
    hat->SetParent(nullptr, true);
    hat->SetLayerRecursively(BattleLayers::kHitBoxes);  // where it stops no bullet
    hat->DestroyAfter(kHatLies);
    for (Collider* collider : hat->GetAllInChildren<Collider>()) collider->SetEnabled(true);

    // The body is added for a hit anywhere, so after a hit below the head the hat simply falls;
    // only a head hit pushes it.
    auto& body = hat->Add<Rigidbody>();
    if (deathEvent.HitPart != EBodyPart::Head) return;
    const Quat scatter = AngleAxis(Random::Range(-kHatScatter, kHatScatter), kUp);
    // For a level hit the sum points 45 degrees upwards and is about 1.41 long, so an impulse of 5
    // pushes with about 7.1. Applied at the point of the hit rather than at the centre, it can
    // also set the hat spinning.
    body.AddForceAtPosition((scatter * Normalized(deathEvent.HitDirection) + kUp) * _hatImpulse, deathEvent.HitPoint,
                            EForceMode::Impulse);
}

void MobViewSkin::ExplodeHead(bool isFinalShot) {
    // With blood switched off the head stays whole, though the hat has already been thrown.
    if (!core::Game::Settings()->EnableBlood) return;
    _headRenderer->Owner().SetActive(false);
    // Glasses hang on the bone, not on the head's mesh, and would be left floating in the air.
    for (MeshRenderer* piece : _headBone->GetAllInChildren<MeshRenderer>()) piece->SetEnabled(false);
    if (isFinalShot) return;

    if (_explodeHeadBloodPrefab) {
        // Belongs to the character but is only placed at the head once, so it doesn't follow the
        // bone; the stream below hangs on the neck and moves with it.
        _explodeHeadBloodPrefab.Instantiate(&Owner()).SetPositionAndRotation(_headBone->Position(),
                                                                             _headBone->Rotation());
    }
    if (_explodeHeadStreamPrefab) _explodeHeadStreamPrefab.Instantiate(_mobView->NeckBone());
}

}  // namespace scene
