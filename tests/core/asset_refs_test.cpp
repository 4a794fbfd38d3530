/*
 * Tests how a named asset is found through the catalogue and handed out as the type asked for. The
 * fixture writes a small game into the asset store and starts BundleManager on it; the tests then
 * load from those files by AssetRef, by the free functions or by atlas request. Work that takes
 * frames is driven by Await or Step, and expected errors are taken from the log and counted.
 */
#include "core/bundles/asset_refs.h"

#include "engine/platform/assets.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "support/core/core_test.h"

namespace core {
namespace {

class AssetReferences : public CoreTest {
protected:
    // The files are put in place before Init, so that the manager starts with the catalogue and
    // its entries already there.
    AssetReferences() {
        Assets::Put("templates/keeper.xml", "<Object name='Keeper'><ReferenceKeeper/></Object>");
        Assets::Put("templates/bare.xml",
                    "<Object name='Bare'><Object name='Child'><ReferenceKeeper/></Object></Object>");
        const Bytes picture = Texture(64, 32).EncodePng();
        const std::string_view pictureFile(reinterpret_cast<const char*>(picture.data()), picture.size());
        Assets::Put("ui/plain.png", pictureFile);
        Assets::Put("ui/sheet.png", pictureFile);
        // Three lines make three sprites, the count that the atlas test expects. ui/plain gets no
        // such list, which makes it the atlas that fails to load.
        Assets::Put("ui/sheet.atlas", "perks/aim\nperks/run\nsymbols/star\n");
        Assets::Put("catalog/catalog.json", R"({"templates/keeper":"templates","templates/bare":"templates",
                                                "ui/plain":"ui","ui/sheet":"ui"})");
        Await(BundleManager::Init(true));
    }
};

TEST_F(AssetReferences, AComponentClassTakesATemplateWhoseRootMayLackItAndNoOtherAsset) {
    const auto keeper = Await(LoadAssetTyped<ReferenceKeeper>(AssetRef("templates/keeper")));
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper.Instantiate().Owner().Name(), "Keeper");
    // Only the root counts.
    EXPECT_FALSE(Await(LoadAssetTyped<ReferenceKeeper>(AssetRef("templates/bare"))));
    // A name that the catalogue lacks gives an empty result, where a wrong type below throws.
    EXPECT_FALSE(LoadAssetTypedSync<ReferenceKeeper>(AssetRef("templates/missing")));

    EXPECT_THROW(static_cast<void>(LoadAssetTypedSync<ReferenceKeeper>(AssetRef("ui/plain"))), std::bad_cast);
    try {
        static_cast<void>(Await(LoadAssetTyped<Texture>(AssetRef("templates/keeper"))));
        ADD_FAILURE() << "a template is no picture";
    } catch (const InvalidCast& error) {
        EXPECT_STREQ(error.what(), "asset templates/keeper is templates/keeper.xml, can not cast to Texture");
    }
    // A picture is no model either, and the reference's own loads are the same loads.
    try {
        static_cast<void>(Await(AssetRef("ui/plain").LoadAssetTyped<Mesh>()));
        ADD_FAILURE() << "a picture is no mesh";
    } catch (const InvalidCast& error) {
        EXPECT_STREQ(error.what(), "asset ui/plain is ui/plain.png, can not cast to Mesh");
    }
    EXPECT_TRUE(AssetRef("ui/plain").LoadAssetTypedSync<Texture>());
}

TEST_F(AssetReferences, APictureAskedAsASpriteIsShownWholeAboutItsMiddle) {
    const Sprite sprite = Await(LoadAssetTyped<Sprite>(AssetRef("ui/plain")));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite.Size(), Vec2(64, 32));
    EXPECT_EQ(sprite.Pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite.PixelsPerUnit(), 100);
}

TEST_F(AssetReferences, AnAtlasIsLoadedOnceAtATimeAndCountsTheSpritesOnItsSheet) {
    LogCapture log(ELogSeverity::Info);
    std::vector<SpriteAtlas> taken;
    const auto take = [&](SpriteAtlas atlas) { taken.push_back(std::move(atlas)); };
    BundleManager::RequestAtlas("ui/sheet", take);
    // Asked while the first load is still running, so this callback is dropped: one atlas arrives,
    // not two.
    BundleManager::RequestAtlas("ui/sheet", take);
    EXPECT_EQ(log.Take("[BundleManager] - Init: atlas ui/sheet already requested"), 1);
    Step(3);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].SpriteCount(), 3);
    EXPECT_EQ(log.Take("[BundleManager] - Init: atlas - sheet loading DONE!!, tag - ui/sheet, spriteCount - 3"), 1);

    // A failed load lets go of the name, so that the next request tries again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Had the first failure kept the name, the second attempt would be turned away as already
        // requested and its error would be absent.
        BundleManager::RequestAtlas("ui/plain", take);
        Step(3);
        EXPECT_EQ(Errors.Take("has no list ui/plain.atlas"), 1);
    }
    BundleManager::RequestAtlas("ui/sheet", take);
    Step(3);
    // One atlas comes from the first request and one from this: the failed loads never called
    // take, and the finished one let its name go.
    EXPECT_EQ(taken.size(), 2u);
}

TEST_F(AssetReferences, AFileNamedWithItsExtensionIsTheCataloguesEntry) {
    EXPECT_TRUE(BundleManager::IsAssetExistInCatalog("ui/plain.png"));
    EXPECT_TRUE(AssetRef("ui/plain.png").LoadAssetTypedSync<Texture>());
    EXPECT_FALSE(BundleManager::IsAssetExistInCatalog("ui/other.png"));
}

TEST_F(AssetReferences, FilesOfOldHoldTheNameUnderGuid) {
    AssetRef asset;
    // The value is set by the name of the field, so the old name has to lead to AddressableName.
    ValueOf(asset).Field("_guid").Parse("ui/plain");
    EXPECT_EQ(asset.AddressableName(), "ui/plain");
    AssetRefScene scene;
    ValueOf(scene).Field("_guid").Parse("maps/cuba");
    EXPECT_EQ(scene.AddressableName(), "maps/cuba");
}

}  // namespace
}  // namespace core
