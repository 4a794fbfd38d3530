/*
 * Checks how the running game obtains its design data and how a server reads its environment.
 * Design data comes from the built-in document, a cached file or a download, and a candidate that
 * cannot be read whole must leave the data in use untouched. The environment is filled first from
 * the deployment and then from a JSON document, and the storage settings are derived from it. Both
 * live in shared state, which the tests read through static calls.
 */
#include <nlohmann/json.hpp>

#include "engine/platform/deployment.h"
#include "engine/platform/folders.h"
#include "engine/text/strings.h"
#include "framework/log/debug.h"
#include "gamedata/storage/game_storage_settings.h"
#include "support/engine/web_server_stub.h"
#include "support/gamedata/design_data_test.h"

namespace gamedata {
namespace {

/// The shipped document under another version.
std::string DocumentOfVersion(int version) {
    // Finds the first _version member, then the quotes around its value, and replaces what stands
    // between them. The version has to be written as a string; after a bare number the search
    // would land on a later quote.
    std::string document = ShippedDocument();
    const size_t start = document.find('"', document.find(':', document.find("\"_version\""))) + 1;
    return document.replace(start, document.find('"', start) - start, std::to_string(version));
}

class DesignLoading : public EngineTest {
protected:
    const int BuiltIn = GameCore::GetGdInfoVersionFromJson(ShippedDocument());
    GameCore Core;
};

TEST_F(DesignLoading, TheFirstVersionMemberCounts) {
    // The first _version in reading order wins at any depth: the nested 7 beats the later 8. A
    // null counts as found and gives 0, so the 3 after it is not reached.
    for (const auto& [text, version] : {std::pair("", 0),
                                        {"{}", 0},
                                        {R"({"a":{"_version":"7"},"_version":8})", 7},
                                        {R"({"_version":null,"b":{"_version":3}})", 0}}) {
        EXPECT_EQ(GameCore::GetGdInfoVersionFromJson(text), version) << text;
    }
    EXPECT_ANY_THROW(GameCore::GetGdInfoVersionFromJson("<html>"));
}

TEST_F(DesignLoading, ADamagedCacheGivesWayToTheBuiltInDocument) {
    // The second text is valid JSON with a high version, but its _skins is a number, so a version
    // alone does not qualify a cache.
    for (const char* damaged : {"<html>", R"({"Brasswhistle.GDI.GDInfo":{"_version":"60000","_skins":5}})"}) {
        Files::WriteText(GameCore::LocalGdDataPath(), damaged);
        Core.Init();
        EXPECT_EQ(GameCore::InfoVersion(), BuiltIn);
        EXPECT_EQ(Errors.Take("is damaged"), 1);
    }
}

TEST_F(DesignLoading, ADocumentWithoutASectionLoadsTheOthers) {
    // ordered_json keeps the document's member order, while plain json would sort the names and
    // could change which _version comes first. The raised version makes the cache win over the
    // built-in data.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(DocumentOfVersion(BuiltIn + 1));
    nlohmann::ordered_json& root = document.begin().value();
    root["_skins"] = nullptr;
    root.erase("_nickNameGenerator");
    Files::WriteText(GameCore::LocalGdDataPath(), document.dump());
    Core.Init();
    EXPECT_EQ(GameCore::InfoVersion(), BuiltIn + 1);
    // A null section and an absent one both fail when they are asked for, not during loading.
    EXPECT_THROW(GDInfo::Current().Skins(), std::runtime_error);
    EXPECT_THROW(GDInfo::Current().NickNameGenerator(), std::runtime_error);
    EXPECT_NE(EntityType::Hero.Info(), nullptr);
}

TEST_F(DesignLoading, TheVersionIsKnownWithOrWithoutABuildRecord) {
    Core.Init();
    EXPECT_EQ(GameCore::BuildInfo().InfoString, BuildInfo::Version()) << "before any build record";

    BuildInfo built = BuildInfo::FromJson(
        R"({"Build": "b", "CreationDate": "2024-01-31T13:05:09Z", "Revision": "r", "Pipeline": "p"})");
    built.BuildInfoString();
    Core.SetBuildInfo(built);
    EXPECT_EQ(GameCore::BuildInfo().InfoStringLong, "p " + BuildInfo::Version() + " b : 01/31/2024 13:05:09 r");
    EXPECT_EQ(GameCore::BuildInfo().InfoString, BuildInfo::Version());
}

TEST_F(DesignLoading, OnlyAWholeDownloadReplacesTheData) {
    Core.Init();
    const TypeInfo* oldHero = EntityType::Hero.Info();
    WebServerStub server(*this);
    GameCore::SetRemoteGdDataPath(server.Address() + "/{0}/{1}");
    const auto update = [&](int status, std::string_view body) {
        // The load has to start before ServeGet, which answers its request. The address template
        // takes the build version and then the argument, here 9.
        Task<> task = GameCore::LoadAndUpdateGdInfo("9");
        EXPECT_THAT(server.ServeGet(status, body), testing::StartsWith("GET /" + BuildInfo::Version() + "/9 "));
        EXPECT_TRUE(WaitReallyUntil([&] { return task.IsDone(); }));
    };

    const std::string newer = DocumentOfVersion(BuiltIn + 1);
    update(200, newer);
    EXPECT_EQ(GameCore::InfoVersion(), BuiltIn + 1);
    EXPECT_NE(EntityType::Hero.Info(), oldHero);
    // Records of replaced data stay readable, so a pointer held across an update does not dangle.
    EXPECT_EQ(oldHero->Type(), EntityType::Hero);

    // Three loads fail with one error each: a 404 whose body claims a high version, a text cut
    // after 500 characters, and a file address. The cached file still holds the last whole
    // download.
    update(404, R"({"_version": 60000})");
    update(200, newer.substr(0, 500));
    GameCore::SetRemoteGdDataPath("file:///etc/hostname");
    EXPECT_FALSE(Await(Core.LoadGdInfo("")));
    EXPECT_EQ(Errors.Take(""), 3);
    EXPECT_TRUE(Files::ReadText(GameCore::LocalGdDataPath()) == newer);
}

class ServerEnvironment : public EngineTest {
protected:
    Environment& Env = Environment::Current();
};

TEST_F(ServerEnvironment, TheScalersDocumentOverridesTheDeploymentAndMovesTheStorages) {
    Deployment::Set("SCALER", "http://scaler");
    Deployment::Set("BATTLE_MAP", "Cuba");
    Env.ReadEnvFromDeployment();
    EXPECT_EQ(GameStorageSettings::BattleStorage().Location(), Folders::Save() + "/Battle/");

    Env.ReadEnvFromJson(
        R"({"BATTLE_MAP": "Hotel", "BATTLE_PORTS": [9010, 9011], "SERVICE_COUNTRIES": "", "PROFILE_STORAGE_TYPE": "RAM"})");
    GameStorageSettings::Init();
    // ScalerUrl survives because the JSON does not name it, while the empty SERVICE_COUNTRIES is
    // kept as given. Asking for RAM leaves the profile storage at DB.
    EXPECT_EQ(std::tie(Env.ScalerUrl, Env.BattleMap, Env.ServiceCountries, Env.BattleSessionsLimit, Env.SyslogUrl),
              std::tuple("http://scaler", "Hotel", "", "10", "127.0.0.1:1515"));
    EXPECT_EQ(Env.BattlePortOne(), "9010");
    EXPECT_EQ(GameStorageSettings::ProfileStorage().Type, EStorageType::DB);
    EXPECT_EQ(GameStorageSettings::BattleStorage().Location(), "127.0.0.1:6379");
}

TEST_F(ServerEnvironment, FalseMeansNoTestConnections) {
    for (const auto& [value, allowed] : {std::pair(R"("yes")", true),
                                         {"false", false},
                                         {R"("FALSE")", false},
                                         {"0", false},
                                         {R"("")", false},
                                         {"1", true}}) {
        Env.ReadEnvFromJson(Format(R"({{"ALLOW_TEST_CONNECTIONS": {0}}})", value));
        EXPECT_EQ(Env.AllowTestConnections, allowed) << value;
    }
}

TEST_F(ServerEnvironment, SecretsStayOutOfTheLog) {
    Debug::UseSettings({static_cast<int32_t>(Modules::Undefined), true});
    LogCapture log(ELogSeverity::Trace);
    Env.ReadEnvFromJson(R"({"TOKEN_SECRET": "hush1", "BATTLE_STORAGE_PASS": "hush2", "HOSTNAME": "loud"})");
    // The text breaks off inside a string. Reading it throws and keeps the earlier password, and
    // the error must not quote the input.
    EXPECT_ANY_THROW(Env.ReadEnvFromJson(R"({"TOKEN_SECRET": "hush3)"));
    EXPECT_EQ(Env.BattleStoragePass, "hush2");
    EXPECT_EQ(log.Take("hush"), 0);
    // A hit on the harmless value proves that the capture was on; otherwise zero hits for the
    // secrets would mean nothing.
    EXPECT_GT(log.Take("loud"), 0);
    Debug::LoadSettings();
}

}  // namespace
}  // namespace gamedata
