/*
 * Builds heroes, rifles and skin outfits through the shared item views and checks what ends up in
 * the scene. Most tests ask for a view, wait for its task, then read meshes, headgear or materials
 * back from the objects. Others replace asset files with damaged ones or drop a build midway, and
 * check that a fallback appears, an error comes out or nothing stays behind. The expected error
 * texts are taken from a log by the test that causes them, with their exact count. Two tests need
 * no built view and read skin records and view boxes directly.
 */
#include <random>

#include <gmock/gmock.h>

#include "core/settings/game_settings.h"
#include "engine/platform/assets.h"
#include "engine/render/camera.h"
#include "engine/render/frame/draw_item.h"
#include "engine/render/renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/types/method_thunks.h"
#include "gamedata/design_data.h"
#include "scene/mobs/mob_view_skin.h"
#include "scene/views/item_views.h"
#include "scene/views/view_boxes.h"
#include "scene/weapons/scope_view.h"
#include "scene/weapons/weapon_view.h"
#include "support/views/battle_scene.h"

namespace scene {
namespace {

class Catalogue : public BattleScene {
public:
    static const ItemViews& Views() { return ItemViews::Current(); }

    // Waits for the whole build, so an error inside it is thrown from here. The gun follows Weapon
    // as it stands at the call, so a test must change Weapon first.
    Handle<MobView> Hero(MobViewSkinData outfit = {}, ViewVariant variant = ViewVariant::Default) {
        return Await(Views().GetMobView(EntityType::Hero, Weapon, variant, outfit));
    }

    static std::shared_ptr<Mesh> BodyOf(const MobView& view) {
        return view.Owner().FindDeep("Body")->Require<SkinnedMeshRenderer>().SharedMesh();
    }

    // Reads the pieces from the objects under the head bone, not from the requested outfit, so a
    // leftover piece shows up too. True is passed because a hero comes out of its build inactive.
    static std::vector<EntityType> HeadgearOf(const MobView& view) {
        std::vector<EntityType> worn;
        for (const EntityView* piece : view.HeadBone()->GetAllInChildren<EntityView>(true))
            worn.push_back(piece->EntityType());
        return worn;
    }

    /// The types of a category and subcategory that the design data has.
    static std::vector<EntityType> Designed(EntityType::EnityKind category, int subCategory) {
        std::vector<EntityType> types;
        // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would
        // never end.
        for (int element = 0; element <= UINT8_MAX; ++element) {
            if (const EntityType type(category, subCategory, element); type.Exists()) types.push_back(type);
        }
        return types;
    }
};

TEST_F(Catalogue, BuildsEveryRifleAtItsLowestAndHighestLevels) {
    const auto rifles = Designed(EntityType::EnityKind::Weapon, static_cast<int>(ToolKind::Ranged));
    ASSERT_FALSE(rifles.empty());
    for (const EntityType type : rifles) {
        WeaponItem item(type, true);
        // MakeMaxed runs after the body, so pass 0 sees the item as constructed and pass 1 sees it
        // maxed.
        for (int pass = 0; pass < 2; ++pass, item.MakeMaxed()) {
            const Handle<ShootEntityView> gun = Await(Views().GetWeaponView(item));
            ASSERT_TRUE(gun) << type.ToString();
            EXPECT_EQ(gun->EntityType(), type);
            EXPECT_TRUE(gun->Scope());
            if (pass == 1) EXPECT_TRUE(gun->IsWithSuppressor()) << type.ToString();
        }
    }
}

TEST_F(Catalogue, DressesBodyAndHandsInEverySkin) {
    for (const ViewVariant variant : {ViewVariant::Default, ViewVariant::View1}) {
        const Handle<MobView> hero = Hero({}, variant);
        // A finished hero is still switched off, so whoever needs it active must do that, as the
        // bounds test does.
        EXPECT_FALSE(hero->Owner().ActiveSelf());
        MobViewSkinData outfit;
        for (size_t slot = 0; slot < MobViewSkinData::kSlotCount; ++slot) {
            for (const EntityType skin : Designed(EntityType::EnityKind::Skin, static_cast<int>(slot))) {
                // The outfit is kept from step to step, so each skin is put on over the last ones
                // chosen for the earlier slots, and the final outfit has both a hat and glasses.
                outfit.SetSkinType(skin);
                Await(WhenAll(hero->Owner().Require<MobViewSkin>().ApplySkinData(outfit),
                              hero->Gun()->ApplySkinData(outfit)));
            }
        }
        // The headgear is compared for the default variant alone; for View1 the test asks only
        // that each skin can be applied.
        if (variant == ViewVariant::View1) continue;
        EXPECT_THAT(HeadgearOf(*hero),
                    testing::UnorderedElementsAre(outfit.HatSkinEntityType(), outfit.GlassesSkinEntityType()));
    }
}

// The plates measure a figure by its bounds each frame without posing the joints that carry nothing; the drawing
// poses them all. Both must give the same box, to the bit, however the figure stands.
TEST_F(Catalogue, AFiguresBoundsFollowItsPoseAsItsDrawingDoes) {
    const Handle<MobView> hero = Hero();
    hero->Owner().SetActive(true);
    auto& body = hero->Owner().FindDeep("Body")->Require<SkinnedMeshRenderer>();
    const engine::Viewpoint view = Object::Create("Eye").Add<engine::Camera>().ViewFor(640, 360);
    const engine::Bounds standing = body.WorldBounds();
    // The fixed seed repeats the same turns on each run. Argument order may differ between
    // compilers, but that does no harm, since both boxes are taken from the same pose.
    std::mt19937 turns(7);
    std::uniform_real_distribution<float> angle(-60, 60);
    for (int pose = 0; pose < 20; ++pose) {
        for (const Handle<Object>& bone : body.Bones()) {
            // The bone list may hold empty handles, which are skipped.
            if (bone) bone->SetLocalRotation(Euler(angle(turns), angle(turns), angle(turns)));
        }
        std::vector<engine::DrawItem> items;
        // The list is new for each pose, so its front item belongs to this pose and not to an
        // earlier one.
        body.AddDrawItems(view, items);
        ASSERT_FALSE(items.empty());
        const engine::Bounds measured = body.WorldBounds();
        EXPECT_EQ(measured.Center, items.front().Reach.Center) << pose;
        EXPECT_EQ(measured.Extents, items.front().Reach.Extents) << pose;
        // A mesh with more bind poses than kMaxJoints is drawn with just kMaxJoints of them.
        EXPECT_EQ(items.front().Joints.size(), std::min(body.SharedMesh()->BindPoses.size(), Mesh::kMaxJoints));
    }
    // Without this, the test would also pass if the turns never reached the body and each box
    // stayed the same.
    EXPECT_NE(body.WorldBounds().Center, standing.Center);
}

TEST_F(Catalogue, AnotherPlayersNonsenseStillGivesACharacter) {
    WeaponData levels;
    for (const auto module : {EWeaponModule::Scope, EWeaponModule::Barrel, EWeaponModule::Magazine})
        levels.SetModuleLevel(module, 15);
    Weapon.SetData(levels);
    const Handle<MobView> hero = Hero({99, 99, 99, 99, 99, 99});

    // One error for each of the three modules set to level 15.
    EXPECT_EQ(Errors.Take("for level 15"), 3);
    EXPECT_EQ(Errors.Take("no view of the skin"), 3);
    EXPECT_EQ(Errors.Take("Can not find addressable"), 2);
    EXPECT_TRUE(BodyOf(*hero));
    EXPECT_THAT(HeadgearOf(*hero), testing::IsEmpty());
    EXPECT_FALSE(hero->Gun()->Scope());
    EXPECT_FALSE(hero->Gun()->IsWithSuppressor());
}

TEST_F(Catalogue, ARifleWithoutAViewFallsBackAndLeavesNothingBehind) {
    // This file can be read but holds no gun, while the next has an element that cannot be built.
    // The third case is the id 0x11EE, whose low byte 0xEE is the 238 in the error text below.
    engine::Assets::Put("views/rifles/wren.xml", R"(<Object name="NoGun"/>)");
    engine::Assets::Put("views/rifles/kestrel.xml", "<Object><Broken/></Object>");
    for (const uint16_t type : {0x1101, 0x1102, 0x11EE}) {
        const Handle<ShootEntityView> gun = Await(Views().GetWeaponView(WeaponItem(EntityType(type), true)));
        EXPECT_EQ(gun->EntityType(), EntityType(0x1104));
    }
    // The object made from the gunless file must be gone once the fallback has been chosen.
    EXPECT_FALSE(Scenes::FindObject("NoGun", true));
    EXPECT_EQ(Errors.Take("Broken"), 1);
    EXPECT_EQ(Errors.Take("Weapon:1:238"), 2);
}

TEST_F(Catalogue, ABuildThatFailsOrIsDroppedDestroysWhatItMade) {
    for (int frames = 1; frames < 6; ++frames) {
        // The task is a local of the loop body, so it is destroyed at the end of each turn, after
        // 1 to 5 frames of work.
        const auto dropped = Views().GetMobView(EntityType::Hero, Weapon, ViewVariant::Default, {});
        Step(frames);
        // A task that had already finished would not test a dropped build.
        ASSERT_FALSE(dropped.IsDone()) << frames;
    }
    engine::Assets::Put("views/parts/scope_hunter.xml", "<Object><Broken/></Object>");
    // Level 2 makes the build ask for the damaged scope. Unlike a damaged rifle, it has no
    // fallback here and the whole hero fails.
    Weapon.SetModuleLevel(EWeaponModule::Scope, 2);
    EXPECT_ANY_THROW(Hero());
    Step();

    EXPECT_EQ(Errors.Take("Broken"), 1);
    // Covers both the five dropped builds and the failed one, inactive views included.
    EXPECT_THAT(Scenes::FindAll<EntityView>(true), testing::IsEmpty());
}

TEST_F(Catalogue, OfOverlappingOutfitsTheLaterIsWorn) {
    const Handle<MobView> hero = Hero();
    const auto ownBody = BodyOf(*hero);
    auto& skin = hero->Owner().Require<MobViewSkin>();

    // The second needs no new body, so the first one's arrives after it.
    Task<> first = skin.ApplySkinData({.BodySkin = 1, .HatSkin = 1, .GlassesSkin = 1});
    Await(WhenAll(skin.ApplySkinData({.GlassesSkin = 2}), std::move(first)));

    // An outfit replaces the earlier one as a whole: fields left out of the second call take off
    // the body and hat of the first.
    EXPECT_EQ(BodyOf(*hero), ownBody);
    // In 0xD302 the last byte is the 2 given as GlassesSkin.
    EXPECT_THAT(HeadgearOf(*hero), testing::ElementsAre(EntityType(0xD302)));
}

TEST_F(Catalogue, TheHeadgearChangesPieceByPieceAndAHatOnlyWhenTheNextHasCome) {
    const MobViewSkinData before{.HatSkin = 1, .GlassesSkin = 1}, after{.HatSkin = 4, .GlassesSkin = 3};
    const Handle<MobView> hero = Hero(before);
    auto& skin = hero->Owner().Require<MobViewSkin>();

    Task<> change = skin.ApplySkinData(after);
    // If the change were already done, the next check would see the new headgear and prove nothing
    // about the wait.
    ASSERT_FALSE(change.IsDone());
    EXPECT_THAT(HeadgearOf(*hero),
                testing::UnorderedElementsAre(before.HatSkinEntityType(), before.GlassesSkinEntityType()));
    Await(std::move(change));
    EXPECT_THAT(HeadgearOf(*hero),
                testing::UnorderedElementsAre(after.HatSkinEntityType(), after.GlassesSkinEntityType()));
}

TEST_F(Catalogue, ASkinThatFailedToLoadIsTriedAgain) {
    // The file's bytes are kept before it is overwritten, so they can be put back for the second
    // try.
    const std::string file = "models/skins/body_docker.glb", good = engine::Assets::ReadText(file);
    const Handle<MobView> hero = Hero();
    auto& skin = hero->Owner().Require<MobViewSkin>();

    engine::Assets::Put(file, "damaged");
    EXPECT_ANY_THROW(Await(skin.ApplySkinData({.BodySkin = 1})));
    engine::Assets::Put(file, good);
    Await(skin.ApplySkinData({.BodySkin = 1}));
    // Shared pointers compare by address, so the body must wear the very mesh that Load returns,
    // not an equal copy.
    EXPECT_EQ(BodyOf(*hero), Mesh::Load(file + "#ThirdPerson"));
}

TEST_F(Catalogue, ASkinRecordComesFromTheBoxOfItsKindAndOnlyAsThatBoxsRecord) {
    using enum ViewVariant;
    using Mesh = SkinMeshAndMatInfoData;
    const auto skin = [](ESkinCategory kind) { return EntityType(EntityType::EnityKind::Skin, int(kind), 1); };
    const EntityType body = skin(ESkinCategory::Body);
    // Inside this test Mesh names the record type, and the field .Mesh is the asset it refers to.
    const AssetRef thirdPerson = Views().GetSkinRendererData<Mesh>(body, View3).Mesh;
    EXPECT_EQ(Views().GetSkinRendererData<Mesh>(body, Default).Mesh, thirdPerson);
    EXPECT_NE(Views().GetSkinRendererData<Mesh>(body, View1).Mesh, thirdPerson);
    EXPECT_EQ(Views().GetSkinRendererData<SkinTextureInfoData>(skin(ESkinCategory::Weapon), Default).Type,
              skin(ESkinCategory::Weapon));

    // Asking for the wrong record type is a bad cast, whereas a hat, in the last check, finds no
    // record at all and gives out_of_range.
    EXPECT_THROW(Views().GetSkinRendererData<Mesh>(skin(ESkinCategory::Weapon), Default), std::bad_cast);
    EXPECT_THROW(Views().GetSkinRendererData<SkinTextureInfoData>(body, Default), std::bad_cast);
    EXPECT_THROW(Views().GetSkinRendererData<Mesh>(skin(ESkinCategory::Hats), Default), std::out_of_range);
}

TEST_F(Catalogue, ABoxFindsATemplateByIdAndVariantAndAnIdTwiceSpoilsEveryRead) {
    using enum ViewVariant;
    // Stores the text as an asset and reads it back by the same name without its extension, so the
    // box goes through the normal record loading.
    const auto box = [](std::string_view name, std::string_view text) {
        engine::Assets::Put(Format("tests/{0}.xml", name), std::string(text));
        auto read = std::make_unique<EntityViewBox>();
        LoadRecord(Format("tests/{0}", name), ValueOf(*read));
        return read;
    };
    const auto heroes = box("heroes", R"(<Box _assetIds="0x0101 0x0102" _assets="views/a; views/b">
        <_variants><Variant _viewVariant="View1" _assets="views/a1; views/b1"/>
        <Variant _viewVariant="Icon" _assets="views/ai; views/bi"/></_variants></Box>)");
    // Ids and assets pair by position: 0x0102 is second, so it gets views/b. A variant's list
    // follows the same order, so 0x0101 in View1 gets views/a1.
    EXPECT_EQ(heroes->GetEntityAssetReference(EntityType(0x0102), Default).AddressableName(), "views/b");
    EXPECT_EQ(heroes->GetEntityAssetReference(EntityType(0x0101), View1).AddressableName(), "views/a1");
    EXPECT_TRUE(heroes->GetEntityAssetReference(EntityType(0x0103), Default).IsNone());
    EXPECT_TRUE(heroes->GetEntityAssetReference(EntityType(0x0101), View3).IsNone());
    // View1 and Icon already have lists in this box, and the result names just View3, which has
    // none.
    EXPECT_THAT(heroes->GetAvailableVariants(), testing::ElementsAre("View3"));

    // Every read fails, not the first alone: the later ids would else show nothing and say nothing.
    const auto twice = box("twice", R"(<Box _assetIds="0x0101 0x0102 0x0101 0x0103"
        _assets="views/a; views/b; views/c; views/d"/>)");
    for (int read = 0; read < 2; ++read) {
        // The id asked for is listed once; the repeated 0x0101 alone makes the box refuse it.
        EXPECT_THROW(twice->GetEntityAssetReference(EntityType(0x0103), Default), std::invalid_argument) << read;
    }
    EntityViewBox::Directory directory;
    EXPECT_THROW(twice->FillDict(directory), std::invalid_argument);
}

TEST_F(Catalogue, AStoredReticleThatDoesNotExistIsTheFirst) {
    auto& style = core::Game::Settings()->CrossOverlay;
    // Stored before the gun is built, so the build itself has to cope with the unknown number.
    style.Set(77);
    const Handle<ShootEntityView> gun = Await(Views().GetWeaponView(Weapon));
    const auto& reticle = gun->Owner().FindDeep("Reticle")->Require<MeshRenderer>();
    EXPECT_EQ(reticle.SharedMaterial()->Name, "reticle_0");
    // The same gun is kept, so a changed setting must reach a reticle that already exists, with no
    // rebuild and no frame in between.
    style.Set(3);
    EXPECT_EQ(reticle.SharedMaterial()->Name, "reticle_3");
}

}  // namespace
}  // namespace scene
