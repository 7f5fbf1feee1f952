// The attribution and social network adapters, started by the tracking hub, as the device's
// stand-ins receive them in "calls.jsonl".

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "game/tracking_hub.h"
#include "platform/device_folder.h"
#include "services/tracking/fb_helper.h"
#include "services/tracking/fb_manager.h"
#include "services/tracking/tenjin_manager.h"
#include "services/tracking/tracking_libraries.h"
#include "support/recording_log.h"
#include "support/scratch_folder.h"

namespace {

using Json = nlohmann::json;

// Builds one expected entry in the shape of a parsed "calls.jsonl" line. Without arguments "args"
// is an empty object, which compares unequal to null or to a missing key.
Json Call(const char* sdk, const char* call, Json args = Json::object()) {
    return {{"sdk", sdk}, {"call", call}, {"args", std::move(args)}};
}

// One process start: a device folder (unless told there is none), an engine, and a tracking hub
// and adapters that have not started yet.
class TrackingStart {
public:
    // The device is set before the hub and adapters are reset and the libraries registered.
    // Without a device nothing is set here, so the global one must already be empty, as the
    // destructor leaves it.
    explicit TrackingStart(bool withDevice = true) {
        if (withDevice) {
            device = std::make_shared<platform::DeviceFolder>(folder.Path() / "device");
            platform::SetDevice(device);
        }
        TrackingHub::ResetInstance();
        TenjinManager::ResetInstance();
        RegisterTrackingLibraries();
    }
    // Clears the global device and both singletons, so the next start in the same test process
    // doesn't see this one's consent, adapters or folder.
    ~TrackingStart() {
        platform::SetDevice(nullptr);
        TenjinManager::ResetInstance();
        TrackingHub::ResetInstance();
    }

    // Starts tracking; true when the hub's callback came before Initialize returned.
    bool Initialize() {
        bool calledBack = false;
        TrackingHub::Instance().Initialize([&calledBack] { calledBack = true; });
        return calledBack;
    }

    // Reads the file anew on each call and returns its lines in the order they were written. A
    // file that doesn't exist gives an empty list, because the stream fails to open and getline
    // ends at once; a line that isn't JSON throws.
    std::vector<Json> Calls() const {
        std::vector<Json> calls;
        std::ifstream in(folder.Path() / "device" / "calls.jsonl");
        for (std::string line; std::getline(in, line);) calls.push_back(Json::parse(line));
        return calls;
    }

    // Declared first and so destroyed last, after the device that works inside it.
    ScratchFolder folder;
    std::shared_ptr<platform::DeviceFolder> device;
    engine::Engine engine;
    engine::FrameStepper stepper{engine, 1.0 / 60.0};
};

// The five calls of one activation, in order. Consent changes two of them: the value for automatic
// event logging, and the options, which are an empty list with consent and hold "LDU" without it.
// Automatic initialization is switched on either way.
std::vector<Json> Activation(bool consent) {
    return {Call("social", "SetAutoInitEnabled", {{"value", true}}), Call("social", "FullyInitialize"),
            Call("social", "SetAutoLogAppEventsEnabled", {{"value", consent}}),
            Call("social", "SetDataProcessingOptions",
                 {{"options", consent ? Json::array() : Json::array({"LDU"})}, {"country", 0}, {"state", 0}}),
            Call("social", "ActivateApp")};
}

TEST(TrackingAdapters, StartWithTheConsentTheHubHolds) {
    struct Case {
        const char* name;
        std::optional<bool> consent;  // none: never set
        std::vector<Json> attribution;
        bool socialConsent;
    };
    const Case cases[] = {
        {"consent given", true, {Call("attribution", "OptIn"), Call("attribution", "Connect")}, true},
        {"consent refused", false, {Call("attribution", "OptOut"), Call("attribution", "Connect")}, false},
        {"consent never set", std::nullopt, {Call("attribution", "Connect")}, false},
    };
    // Each case gets its own TrackingStart, and with it a new scratch folder and a reset hub, so
    // neither calls nor consent leak from one case to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackingStart start;
        // Consent has to be set after TrackingStart is built, since that resets the hub, and
        // before Initialize, where the adapters act on it. With no value the hub is left
        // untouched, which is a different case from a refusal: neither OptIn nor OptOut is
        // expected.
        if (c.consent) TrackingHub::Instance().SetUserConsent(*c.consent);
        EXPECT_TRUE(start.Initialize()) << "neither adapter waits for its SDK";

        std::vector<Json> expected = c.attribution;
        expected.push_back(Call("social", "Init"));
        for (Json& call : Activation(c.socialConsent)) expected.push_back(std::move(call));
        // Comparing whole lists checks the order and rules out extra calls. With consent given
        // that is 2 attribution calls, Init and 5 activation calls, 8 in all; with consent never
        // set it is 7.
        EXPECT_EQ(start.Calls(), expected);
    }
}

TEST(TrackingAdapters, OnlyPurchasesAfterTheStartAreReportedAndEachResumeActivatesTheAppAgain) {
    TrackingStart start;
    TrackingHub::Instance().SetUserConsent(true);
    // Tracked before the start, so it must neither be sent nor be kept for later. The count of
    // start calls below and the exact list at the end would both show it.
    TrackingHub::Instance().TrackIAPPurchase("early_pack", 1.99f, std::string("EUR"));
    start.Initialize();
    const std::size_t startCalls = start.Calls().size();
    EXPECT_EQ(startCalls, 2u + 1u + 5u) << "opt in, connect, the social start; no purchase";

    TrackingHub::Instance().TrackIAPPurchase("spacecash_pack_1", 4.99f, std::string("EUR"));
    // A change of consent later in the run reaches the attribution SDK only at the next start,
    // the social network's at its next activation.
    TrackingHub::Instance().SetUserConsent(false);
    // Pause and resume each get a frame of their own, so the engine sees two changes and not one
    // unchanged state.
    start.engine.SetAppPaused(true);
    start.stepper.Step(1);
    start.engine.SetAppPaused(false);
    start.stepper.Step(1);

    // The calls after the start are one transaction and one activation without consent. An
    // attribution OptOut here would fail the comparison, as that SDK is not told of the change
    // during the run.
    std::vector<Json> expected = {Call("attribution", "Transaction",
                                       {{"productId", "spacecash_pack_1"},
                                        {"currencyCode", "EUR"},
                                        {"quantity", 1},
                                        {"unitPrice", static_cast<double>(4.99f)},
                                        {"transactionId", nullptr},
                                        {"hasReceipt", false},
                                        {"hasSignature", false}})};
    for (Json& call : Activation(false)) expected.push_back(std::move(call));
    const std::vector<Json> calls = start.Calls();
    // Guards the iterator arithmetic below, which would run past the end if there were fewer calls
    // than at the start.
    ASSERT_GE(calls.size(), startCalls);
    EXPECT_EQ(std::vector<Json>(calls.begin() + static_cast<std::ptrdiff_t>(startCalls), calls.end()), expected);
}

TEST(TrackingAdapters, WithoutADeviceTheyOnlyLogAndStillReportBack) {
    // Declared before the start so that it is already recording when the hub and adapters are set
    // up.
    RecordingLog log;
    TrackingStart start(/*withDevice=*/false);
    TrackingHub::Instance().SetUserConsent(true);
    EXPECT_TRUE(start.Initialize());
    TrackingHub::Instance().TrackIAPPurchase("spacecash_pack_1", 4.99f, std::string("EUR"));

    EXPECT_TRUE(log.Contains("[INF] [Tenjin] Initializing Tenjin SDK"));
    EXPECT_TRUE(log.Contains("No attribution SDK on this platform; consent given"));
    EXPECT_TRUE(log.Contains("purchase of spacecash_pack_1 not reported"));
    EXPECT_TRUE(log.Contains("[INF] [Facebook] Initializing Facebook SDK"));
    EXPECT_TRUE(log.Contains("No social SDK on this platform; app activation with event logging on"));
    // The scratch folder itself exists; what must be missing is the device folder inside it, which
    // shows that no calls were written.
    EXPECT_FALSE(std::filesystem::exists(start.folder.Path() / "device"));
}

TEST(TrackingAdapters, TheSocialAppCountsAsInstalledOnlyWhenTheDeviceListsIt) {
    struct Case {
        const char* name;
        const char* setup;  // device.json; null: no device at all
        bool installed;
    };
    // The match is on the whole package name: another package with the same "com.facebook." prefix
    // doesn't count. A plain string in place of the list doesn't count either, even when it equals
    // the name looked for.
    const Case cases[] = {
        {"no device", nullptr, false},
        {"no package list", "{}", false},
        {"other apps only", R"({"installedPackages": ["com.example.mail", "com.facebook.orca"]})", false},
        {"among others", R"({"installedPackages": ["com.example.mail", "com.facebook.katana"]})", true},
        {"not a list", R"({"installedPackages": "com.facebook.katana"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        if (c.setup) {
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before the device folder is made on it.
            std::ofstream(folder.Path() / "device.json") << c.setup;
            platform::SetDevice(std::make_shared<platform::DeviceFolder>(folder.Path()));
        }
        EXPECT_EQ(FBHelper::IsFBAppInstalled(), c.installed);
        // Reset in each round, so the device doesn't outlast its scratch folder and a later case
        // or test doesn't inherit it.
        platform::SetDevice(nullptr);
    }
}

}  // namespace
