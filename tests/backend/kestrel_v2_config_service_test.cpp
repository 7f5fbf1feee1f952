#include "backend/kestrel_v2_config_service.h"

#include "backend/backend_service_fixture.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "engine/system/random.h"
#include "foundation/hashed_file_util.h"
#include "support/scratch_folder.h"

#include <fstream>

namespace {

// Answers the given indexes in turn, each as NextInt's result.
class ScriptedRandom final : public engine::RandomSource {
public:
    std::vector<int> answers;
    std::size_t next = 0;
    int NextInt(int minInclusive, int maxExclusive) override {
        lastRange = maxExclusive - minInclusive;
        return answers.at(next++);
    }
    float NextFloat() override { return 0; }
    int lastRange = 0;
};

TypedConfigValue Value(std::string id, TypedValue value) { return TypedConfigValue{std::move(id), std::move(value)}; }

ServerConfigData SampleConfig() {
    ServerConfigData config;
    config.activeABTests.ABTests = {{"gameplay_v22_ref", 1}, {"gameplay_v22_fast", 3}, {"retired", 0}};
    config.configValues.ConfigValues = {Value("shipSpeed", TypedValue::From(1.5)), Value("welcome", TypedValue::From("hello")),
                                        Value("energyCap", TypedValue::From(std::int32_t{20})),
                                        Value("adsOn", TypedValue::From(true))};
    TypedConfigValueOverrides fast;
    fast.ABGroup = "gameplay_v22_fast";
    fast.overrides = {Value("shipSpeed", TypedValue::From(2.5)), Value("energyCap", TypedValue::From("thirty"))};
    config.overrides = {fast};
    return config;
}

engine::Bytes Encode(const ServerConfigData& config) {
    MemoryStream memory;
    DataStream stream(memory);
    config.Serialize(stream);
    return memory.TakeBytes();
}

OrderedJson ConfigReply(const std::string& payload) {
    return {{"type", "serverConfig"},
            {"subType", "getConfigResult"},
            {"config", {{"version", "1.0.0"}, {"id", "cfg-7"}, {"payload", payload}}}};
}

class ConfigServiceTest : public BackendServiceTest {
protected:
    ConfigServiceTest() {
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder.Path()));
        engine::SetApp(std::make_shared<engine::RecordingApplication>(folder.Path()));
    }
    ~ConfigServiceTest() override {
        configs.reset();
        engine::SetRandom(nullptr);
        engine::SetApp(nullptr);
        engine::SetFiles(nullptr);
    }

    // The service of the next start of the app.
    void Restart() { configs = std::make_unique<KestrelV2ConfigService>(*service); }
    std::optional<engine::Bytes> Cache() { return HashedFileUtil::LoadSecure("ServerConfig"); }

    ScratchFolder folder;
    std::unique_ptr<KestrelV2ConfigService> configs = std::make_unique<KestrelV2ConfigService>(*service);
};

TEST_F(ConfigServiceTest, TheFetchedConfigurationIsUsedAndCachedByteForByteForTheNextStart) {
    EXPECT_EQ(configs->GetRandomABGroup(), "<none>");
    configs->Initialize();
    configs->Initialize();  // the loading scene calls it again
    const auto requests = SentOf("serverConfig", "getConfig");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["version"], engine::App().Facts().version);
    EXPECT_TRUE(requests[0]["authToken"].is_null());

    const engine::Bytes payload = Encode(SampleConfig());
    AnswerLast("serverConfig", "getConfig", ConfigReply(engine::Base64Encode(payload)));
    Step(0.5);
    ASSERT_TRUE(configs->HasConfigLoaded());
    EXPECT_TRUE(logs.Contains("Get ServerConfig with Id: cfg-7 (1.0.0)"));
    EXPECT_TRUE(logs.Contains("Successfully loaded ServerConfig: cfg-7 (1.0.0)"));
    EXPECT_EQ(Cache(), payload);
    Step(600);
    EXPECT_EQ(SentOf("serverConfig", "getConfig").size(), 1u) << "one successful fetch per run";

    Restart();
    configs->Initialize();
    ASSERT_TRUE(configs->HasConfigLoaded()) << "the cache is in use before the server answers";
    EXPECT_TRUE(logs.Contains("Successfully loaded cached Server Config."));
    EXPECT_EQ(Encode(*configs->CurrentConfig()), payload);
    EXPECT_EQ(configs->CurrentConfig()->overrides.at(0).parentCollection, &configs->CurrentConfig()->configValues);
    EXPECT_EQ(SentOf("serverConfig", "getConfig").size(), 2u) << "and the fetch still runs";
}

// Five quick retries a second apart, then five minutes, and the cycle again. Replies of another
// class keep the transport's own back-off for failing pairs out of the timing.
TEST_F(ConfigServiceTest, FailedFetchesRepeatAfterASecondFiveTimesThenAfterFiveMinutes) {
    configs->Initialize();
    std::vector<double> sendTimes{Now()};
    for (int failure = 0; failure < 7; ++failure) {
        const std::size_t sent = SentOf("serverConfig", "getConfig").size();
        AnswerLast("serverConfig", "getConfig", {{"type", "serverConfig"}, {"subType", "listPresetsResult"}});
        for (int frame = 0; frame < 1000 && SentOf("serverConfig", "getConfig").size() == sent; ++frame) Step(0.5);
        sendTimes.push_back(Now());
    }
    std::vector<double> waits;
    for (std::size_t n = 1; n < sendTimes.size(); ++n) waits.push_back(sendTimes[n] - sendTimes[n - 1]);
    EXPECT_EQ(waits, (std::vector<double>{1.5, 1.5, 1.5, 1.5, 1.5, 300.5, 1.5}))
        << "each wait plus the frame that read the reply";
    EXPECT_FALSE(configs->HasConfigLoaded());

    AnswerLast("serverConfig", "getConfig", {{"type", "error"}, {"errorCode", 500}, {"errorText", "busy"}});
    Step(0.5);
    EXPECT_TRUE(logs.Contains("Received Server Error: 500 busy"));
}

// Any damage anywhere rejects the whole payload: the configuration and the cache stay as they
// were, and no new fetch follows.
TEST_F(ConfigServiceTest, APayloadThatDoesNotReadIsRejectedWholeAndTheCacheKept) {
    const engine::Bytes good = Encode(SampleConfig());
    // Offsets of the stream versions in the sample's encoding, from its layout.
    const auto versionTwoAt = [&](std::size_t offset) {
        engine::Bytes bytes = good;
        bytes.at(offset) = 2;
        return engine::Base64Encode(bytes);
    };
    const std::size_t firstEntry = 4 + 4 + 4;         // config, definition, count
    const std::size_t collection = firstEntry + (4 + 5 + 16 + 4) + (4 + 5 + 17 + 4) + (4 + 5 + 7 + 4);
    const std::size_t firstValue = collection + 4 + 4;  // its version, its count
    const std::size_t firstTypedValue = firstValue + 4 + 5 + 9;
    // The sample without overrides ends with their count, so the first set begins where it ends.
    ServerConfigData withoutOverrides = SampleConfig();
    withoutOverrides.overrides.clear();
    const std::size_t firstOverrideSet = Encode(withoutOverrides).size();
    engine::Bytes truncated(good.begin(), good.end() - 3);
    engine::Bytes hugeCount = good;
    hugeCount[8] = 0xFF;
    hugeCount[9] = 0xFF;
    hugeCount[10] = 0xFF;
    hugeCount[11] = 0x7F;
    const struct {
        const char* name;
        std::string payload;
        const char* reason;
    } cases[] = {
        {"configuration in version 2", versionTwoAt(0), "Could not deserialize ServerConfigData with streamVersion: 2"},
        {"definition in version 2", versionTwoAt(4), "Could not deserialize ABGroupDefinition with streamVersion: 2"},
        {"group entry in version 2", versionTwoAt(firstEntry), "Could not deserialize ABGroupDefinition.Entry with streamVersion: 2"},
        {"value collection in version 2", versionTwoAt(collection), "Could not deserialize TypedConfigValueCollection"},
        {"value in version 2", versionTwoAt(firstValue), "Could not deserialize TypedConfigValue with streamVersion: 2"},
        {"typed value in version 2", versionTwoAt(firstTypedValue), "Could not deserialize TypedValue with streamVersion: 2"},
        {"override set in version 2", versionTwoAt(firstOverrideSet),
         "Could not deserialize TypedConfigValueOverrides with streamVersion: 2"},
        {"truncated", engine::Base64Encode(truncated), "ends early"},
        {"a count larger than the data", engine::Base64Encode(hugeCount), "ends early"},
        {"no Base64", "!!not base64!!", "no Base64"},
    };
    configs->Initialize();
    AnswerLast("serverConfig", "getConfig", ConfigReply(engine::Base64Encode(good)));
    Step(0.5);
    ASSERT_EQ(Cache(), good);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        Restart();
        configs->Initialize();
        const std::size_t fetches = SentOf("serverConfig", "getConfig").size();
        AnswerLast("serverConfig", "getConfig", ConfigReply(c.payload));
        Step(0.5);
        EXPECT_TRUE(logs.Contains("Catched Exception while deserializing Payload of config cfg-7 (1.0.0) :"));
        EXPECT_TRUE(logs.Contains(c.reason));
        EXPECT_FALSE(logs.Contains("Successfully loaded ServerConfig"));
        ASSERT_TRUE(configs->HasConfigLoaded()) << "the cached configuration stays in use";
        EXPECT_EQ(Encode(*configs->CurrentConfig()), good);
        EXPECT_EQ(Cache(), good);
        Step(10);
        EXPECT_EQ(SentOf("serverConfig", "getConfig").size(), fetches) << "no new fetch";
    }
}

TEST_F(ConfigServiceTest, ACacheThatCannotBeReadLeavesNoConfigurationAndTheFetchRuns) {
    ServerConfigData config = SampleConfig();
    engine::Bytes newer = Encode(config);
    newer[0] = 2;
    ASSERT_TRUE(HashedFileUtil::SaveSecure("ServerConfig", newer));
    configs->Initialize();
    EXPECT_TRUE(logs.Contains("Failed to load cached Server Config."));
    EXPECT_FALSE(configs->HasConfigLoaded());
    EXPECT_EQ(SentOf("serverConfig", "getConfig").size(), 1u);

    // Both copies damaged: as if there were none.
    for (const char* name : {"ServerConfig_A.dat", "ServerConfig_B.dat"}) {
        std::ofstream(folder.File(name), std::ios::binary | std::ios::trunc) << "damaged";
    }
    logs.Clear();
    Restart();
    configs->Initialize();
    EXPECT_FALSE(configs->HasConfigLoaded());
    EXPECT_FALSE(logs.Contains("Server Config."));
}

TEST_F(ConfigServiceTest, GroupsAreDrawnByTheirTicketsAndNeverWithoutAny) {
    auto random = std::make_shared<ScriptedRandom>();
    engine::SetRandom(random);
    ABGroupDefinition definition;
    definition.ABTests = {{"A", 1}, {"none", 0}, {"B", 3}, {"negative", -2}};
    random->answers = {0, 1, 2, 3};
    std::vector<std::string> drawn;
    for (int n = 0; n < 4; ++n) drawn.push_back(definition.GetRandomABGroup());
    EXPECT_EQ(drawn, (std::vector<std::string>{"A", "B", "B", "B"}));
    EXPECT_EQ(random->lastRange, 4);

    definition.ABTests = {{"none", 0}};
    EXPECT_EQ(definition.GetRandomABGroup(), "<none>");
    definition.ABTests.clear();
    EXPECT_EQ(definition.GetRandomABGroup(), "<none>");
}

TEST_F(ConfigServiceTest, AValueComesFromThePlayersGroupThenFromEveryonesElseTheDefault) {
    configs->Initialize();
    AnswerLast("serverConfig", "getConfig", ConfigReply(engine::Base64Encode(Encode(SampleConfig()))));
    Step(0.5);
    ASSERT_TRUE(configs->HasConfigLoaded());
    std::optional<std::string> group;
    EXPECT_EQ(configs->GetConfigValue<double>("shipSpeed", 0), 1.5) << "no getter: everyone's value";
    configs->SetABGroupGetter([&] { return group; });
    EXPECT_EQ(configs->GetConfigValue<double>("shipSpeed", 0), 1.5) << "the getter answers no group";
    group = "gameplay_v22_fast";
    EXPECT_EQ(configs->GetConfigValue<double>("shipSpeed", 0), 2.5);
    EXPECT_EQ(configs->GetConfigValue<std::int32_t>("energyCap", 5), 20) << "an override of another kind is passed over";
    EXPECT_EQ(configs->GetConfigValue<std::string>("welcome", "x"), "hello");
    EXPECT_TRUE(configs->GetConfigValue<bool>("adsOn", false));
    EXPECT_EQ(configs->GetConfigValue<std::int32_t>("welcome", 7), 7) << "a value of another kind";
    EXPECT_EQ(configs->GetConfigValue<std::int32_t>("ShipSpeed", 9), 9) << "ids are case-sensitive";
    group = "gameplay_v22_ref";
    EXPECT_EQ(configs->GetConfigValue<double>("shipSpeed", 0), 1.5);

    const TypedConfigValueCollection& values = configs->CurrentConfig()->configValues;
    EXPECT_EQ(values.GetIdList(), (std::vector<std::string>{"shipSpeed", "welcome", "energyCap", "adsOn"}));
    EXPECT_EQ(values.GetTypeOfValue("welcome"), TypedValue::Types::String);
    EXPECT_EQ(values.GetTypeOfValue("missing"), TypedValue::Types::Unknown);
    EXPECT_FALSE(configs->CurrentConfig()->overrides[0].ContainsValue("welcome")) << "a set looks only at its own values";
}

}  // namespace
