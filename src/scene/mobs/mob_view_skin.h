#pragma once

#include <optional>

#include "battle/shooting/hit_events.h"
#include "engine/animation/animator_controller.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/tasks/task.h"
#include "gamedata/gear/mob_view_skin_data.h"
#include "scene/views/entity_view.h"

namespace engine {
class ParticleSystem;
}
namespace battle {
class MobData;
}

namespace scene {

class MobView;

/// Dresses a character, and shows on it that it is hidden, hit, healing or dead.
class MobViewSkin final : public Component {
public:
    // Hashed once, when the game is built.
    static constexpr AnimatorId _animSkinGloves = "SkinGloves";
    // The glow's colour, the time that moves its pattern, and its strength.
    static constexpr std::string_view GlowColorProperty = shader_property::kGlowColor;
    static constexpr std::string_view GlowAnimateTimeProperty = shader_property::kGlowTime;
    static constexpr std::string_view GlowAmountProperty = shader_property::kGlowAmount;

    static void Describe(TypeBuilder<MobViewSkin>& type);

    /// Loads only the slots that differ. Of overlapping calls the later wins; an unknown skin is logged and left out.
    Task<> ApplySkinData(MobViewSkinData skin);
    Task<> ApplySkin();
    MobViewSkinData CurrentMobViewSkinData() const { return _skinData; }

    /// The lobby's hero shows its gloves.
    void SetAnimatorGlovesSkinState(bool value);

    void Highlight();
    void MakeInvisible() { SetVisible(false); }
    void ApplyCustomMaterial(const std::shared_ptr<Material>& skinMaterial);
    void RestoreDefaultMaterials();

    void ThrowHat(const MobDeathEvent& deathEvent);
    void ExplodeHead(bool isFinalShot);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    /// What a slot wears, and what it was last asked to wear.
    struct Slot {
        EntityType Worn;
        EntityType Wanted;
    };

    /// The loads of what a slot is to wear, begun as its turn comes; a mesh and its material load side by side.
    struct MeshLoad {
        EntityType Skin;
        bool IsKnown = true;
        std::optional<Task<std::shared_ptr<Mesh>>> Mesh;
        std::optional<Task<std::shared_ptr<Material>>> Material;
    };
    struct PieceLoad {
        EntityType Skin;
        std::optional<Task<ObjectTemplate>> Piece;
    };

    MeshLoad StartMeshLoad(const Slot& slot, ViewVariant variant) const;
    PieceLoad StartPieceLoad(const Slot& slot) const;
    Task<> WearMesh(Slot& slot, Handle<SkinnedMeshRenderer> renderer, MeshLoad load);
    static void ChangeMeshAndMat(SkinnedMeshRenderer& targetRenderer, std::shared_ptr<Mesh> mesh,
                                 std::shared_ptr<Material> material);
    /// `current` is the hat or the glasses on the head bone.
    Task<> WearPiece(Slot& slot, Handle<Object>& current, PieceLoad load);

    void SetVisible(bool visible);
    void UpdateChameleon(const MobData& mob);
    void UpdateHealing(const MobData& mob);
    void StopHighlight();
    void EndHighlight();
    void OnMobDeath(const MobDeathEvent& deathEvent);
    void BeginGlow(Color color);
    void SetGlow(float amount);
    Task<> ProcessConsumableFx(std::function<bool()> stopCondition, bool skipStartFx);
    Task<> FadeGlow(float from, float to, float seconds);
    Task<> HighlightAsync();

    Handle<SkinnedMeshRenderer> _bodyRenderer;
    Handle<SkinnedMeshRenderer> _headRenderer;
    Handle<SkinnedMeshRenderer> _glovesRenderer;
    Handle<Object> _headBone;
    std::shared_ptr<Material> _chameleonPerkMat;
    Handle<ParticleSystem> _bodyHealParticles;
    Color _healColor;
    float _hatImpulse = 5;
    float _explodeHeadChance = 0.5f;
    ObjectTemplate _explodeHeadBloodPrefab;
    ObjectTemplate _explodeHeadStreamPrefab;

    Handle<MobView> _mobView;
    MobViewSkinData _skinData;
    Slot _bodySkin, _headSkin, _glovesSkin, _hatSkin, _glassesSkin;
    Handle<Object> _currentHat;
    Handle<Object> _currentGlasses;
    std::vector<std::pair<Handle<Renderer>, MaterialList>> _defaultSkin;

    Task<> _restoreFXCoroutine;
    Task<> _highlightCoroutine;
    bool _chameleonState = false;
    bool _medikitState = false;
    bool _restoreFXWasInterrupted = false;
    int _oldHealth = 0;
};

}  // namespace scene
