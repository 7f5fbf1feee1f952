/*
 * Checks how consent answers become a fixed byte record that is stored, read back and reported to
 * telemetry. Each case sets up its own data folder and drops the manager, so the next use of the
 * instance reads whatever record that folder holds; dropping it again halfway stands for the start
 * of a new process. The expected records are spelled out byte by byte, so a changed layout or
 * state number shows up as a failure. The telemetry cases play a set of answers, send twice and
 * expect the events of one report.
 */
#include "support/in_memory_telemetry.h"
#include "services/consent/dsgvo_manager_v2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/disk_file_system.h"
#include "engine/files/fault_injecting_file_system.h"
#include "foundation/hashed_file_util.h"
#include "game/backend_services.h"
#include "support/recording_log.h"
#include "support/scratch_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using FlowState = DSGVOManager_v2::FlowState;

// A data folder for one case; the manager is forgotten around it, as between two processes.
class ConsentFolder {
public:
    ConsentFolder() {
        // The fault layer wraps the real disk, and the fixture keeps a pointer to it so that a
        // test can make a chosen write fail. It is installed before the manager is dropped, so the
        // next instance works on this folder.
        files = std::make_shared<engine::FaultInjectingFileSystem>(std::make_shared<engine::DiskFileSystem>(folder.Path()));
        engine::SetFiles(files);
        DSGVOManager_v2::ResetInstance();
    }
    ~ConsentFolder() {
        DSGVOManager_v2::ResetInstance();
        engine::SetFiles(nullptr);
    }

    std::optional<engine::Bytes> Stored() const { return HashedFileUtil::LoadSecure(DSGVOManager_v2::RecordName); }
    void Store(const Bytes& payload) const { ASSERT_TRUE(HashedFileUtil::SaveSecure(DSGVOManager_v2::RecordName, payload)); }

    ScratchFolder folder;
    std::shared_ptr<engine::FaultInjectingFileSystem> files;
};

// The layout has 21 bytes: the version in four, low byte first, five flags of one byte, then three
// dialog states of four bytes. A state is 0 while unanswered, 1 for Accept, 2 for Decline and 3
// for Back. Record(0, 1, 1, 0, 1, 2, 0, 0) is thus an acceptance on the choices with ads off and
// are-you-sure answered no.
Bytes Record(std::uint8_t personalAds, std::uint8_t analytics, std::uint8_t age, std::uint8_t firstPopup, std::uint8_t accepted,
             std::uint8_t areYouSure, std::uint8_t infoPersonal, std::uint8_t infoAnalytics) {
    return {1, 0, 0, 0, personalAds, analytics, age, firstPopup, accepted, areYouSure, 0, 0, 0, infoPersonal, 0, 0, 0,
            infoAnalytics, 0, 0, 0};
}

TEST(ConsentRecord, EachWayOfAcceptingStoresTheRecordBytes) {
    struct Case {
        const char* name;
        void (*play)(DSGVOManager_v2&);
        Bytes stored;
    };
    const Case cases[] = {
        {"accept all", [](DSGVOManager_v2& c) { c.AcceptAllDSGVO(); }, Record(1, 1, 1, 1, 1, 0, 0, 0)},
        {"ads declined after are-you-sure No",
         [](DSGVOManager_v2& c) {
             c.SetAreYouSurePersonalAds(FlowState::Decline);
             ASSERT_TRUE(c.AcceptDSGVO(false, true, true));
         },
         Record(0, 1, 1, 0, 1, 2, 0, 0)},
        {"dialog answers on the choices, then back and accept all",
         [](DSGVOManager_v2& c) {
             // Accepting all sets the flags but leaves the dialog states alone: ads and analytics
             // end as 1, while the states keep 3, 2 and 1.
             c.SetAreYouSurePersonalAds(FlowState::Back);
             c.SetMoreInfoPersonalAds(FlowState::Decline);
             c.SetMoreInfoAnalytics(FlowState::Accept);
             c.AcceptAllDSGVO();
         },
         Record(1, 1, 1, 1, 1, 3, 2, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsentFolder folder;
        DSGVOManager_v2& consent = DSGVOManager_v2::Instance();
        EXPECT_FALSE(consent.HasSavedConfig());
        c.play(consent);
        EXPECT_EQ(folder.Stored(), c.stored);
        EXPECT_TRUE(consent.HasSavedConfig());

        // The next process reads back what this one stored.
        DSGVOManager_v2::ResetInstance();
        MemoryStream again;
        DataStream stream(again);
        // The new instance writes out what it loaded, so equal bytes show that the dialog states
        // survived as well as the flags.
        DSGVOManager_v2::Instance().Serialize(stream);
        EXPECT_EQ(again.Bytes(), c.stored);
    }
}

// A refusal must leave no trace, neither flags in memory nor a record on disk, so HasSavedConfig
// still says that nothing was answered.
TEST(ConsentRecord, AcceptWithoutAgeIsRefusedAndStoresNothing) {
    ConsentFolder folder;
    RecordingLog log;
    DSGVOManager_v2& consent = DSGVOManager_v2::Instance();
    EXPECT_FALSE(consent.AcceptDSGVO(true, true, false));
    EXPECT_TRUE(log.Contains("Cannot accept when age is not over 16!"));
    EXPECT_FALSE(consent.Accepted());
    EXPECT_FALSE(consent.AcceptedPersonalAds());
    EXPECT_FALSE(consent.HasSavedConfig());
    EXPECT_FALSE(folder.Stored().has_value());
}

// A record that cannot be read in full still counts as saved but grants nothing. The one cut after
// the flags has all five set to 1 and yet reads as false throughout, so values read before the
// data ran out are not kept.
TEST(ConsentRecord, StoredPayloadsReadAsTheStartUpNeedsThem) {
    struct Case {
        const char* name;
        std::optional<Bytes> payload;  // nullopt: no record at all
        bool saved, accepted, personalAds, analytics, age;
        const char* error;  // a logged error the case must show, or null
    };
    const Case cases[] = {
        {"no record", std::nullopt, false, false, false, false, false, nullptr},
        {"accepted on the choices", Record(0, 1, 1, 0, 1, 2, 0, 0), true, true, false, true, true, nullptr},
        {"any non-zero byte is true", Record(7, 0, 0xFF, 0, 2, 0, 0, 0), true, true, true, false, true, nullptr},
        {"another version", Bytes{2, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, false, false, false,
         false, "Unknown data blob version: 2"},
        {"cut after the flags", Bytes{1, 0, 0, 0, 1, 1, 1, 1, 1, 0}, true, false, false, false, false, "too short"},
        {"cut inside the version", Bytes{1, 0}, true, false, false, false, false, "too short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsentFolder folder;
        if (c.payload) folder.Store(*c.payload);
        RecordingLog log;
        const DSGVOManager_v2& consent = DSGVOManager_v2::Instance();
        EXPECT_EQ(consent.HasSavedConfig(), c.saved);
        EXPECT_EQ(consent.Accepted(), c.accepted);
        EXPECT_EQ(consent.AcceptedPersonalAds(), c.personalAds);
        EXPECT_EQ(consent.AcceptedAnalytics(), c.analytics);
        EXPECT_EQ(consent.AcceptedAge(), c.age);
        if (c.error != nullptr) {
            EXPECT_TRUE(log.Contains(c.error));
        }
    }
}

TEST(ConsentRecord, AnAnswerWhoseWriteFailedStillCountsForThisRun) {
    ConsentFolder folder;
    RecordingLog log;
    DSGVOManager_v2& consent = DSGVOManager_v2::Instance();
    // The first write fails, yet AcceptDSGVO returns true and HasSavedConfig turns true: the
    // answer holds in memory, and the log tells of the failed store.
    folder.files->FailWriteCall(1);
    ASSERT_TRUE(consent.AcceptDSGVO(false, false, true));
    EXPECT_TRUE(log.Contains("could not be stored"));
    // The refusal is what ads and tracking get, never the consent a missing record stands for.
    EXPECT_TRUE(consent.HasSavedConfig());
    EXPECT_FALSE(consent.AcceptedPersonalAds());
    EXPECT_FALSE(consent.AcceptedAnalytics());
}

std::vector<std::string> TrackedEvents() {
    std::vector<std::string> names;
    for (const InMemoryTelemetry::Message& message : TelemetrySent()) {
        if (message.kind == "event") names.push_back(message.text);
    }
    return names;
}

// Dialog states left at 0 send no event, so accepting all gives three events and answering every
// dialog gives six. A Decline from the personal ads information dialog is reported as Back.
TEST(ConsentRecord, TheConsentTelemetryIsSentOnceAndOnlyAfterConsent) {
    struct Case {
        const char* name;
        void (*play)(DSGVOManager_v2&);
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"nothing accepted yet", [](DSGVOManager_v2&) {}, {}},
        {"accept all", [](DSGVOManager_v2& c) { c.AcceptAllDSGVO(); },
         {"DSGVO/AcceptedVia/FirstPopup", "DSGVO/PersonalAds/Accepted", "DSGVO/Analytics/Accepted"}},
        {"choices with every dialog answered",
         [](DSGVOManager_v2& c) {
             c.SetAreYouSurePersonalAds(FlowState::Back);
             c.SetMoreInfoPersonalAds(FlowState::Decline);
             c.SetMoreInfoAnalytics(FlowState::Accept);
             ASSERT_TRUE(c.AcceptDSGVO(false, true, true));
         },
         {"DSGVO/AcceptedVia/ManageData", "DSGVO/PersonalAds/Declined", "DSGVO/Analytics/Accepted",
          "DSGVO/PersonalAds_Sure/Back", "DSGVO/PersonalAds_Info/Back", "DSGVO/Analytics_Info/Accepted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsentFolder folder;
        IGameTelemetry::SetInstance(nullptr);
        DSGVOManager_v2& consent = DSGVOManager_v2::Instance();
        c.play(consent);
        consent.SendTracking();
        consent.SendTracking();
        EXPECT_EQ(TrackedEvents(), c.events) << "reported once";
        // With nothing accepted, both calls send nothing and the mark stays off, so it follows the
        // report and not the call.
        EXPECT_EQ(consent.SentTracking(), !c.events.empty());
        IGameTelemetry::SetInstance(nullptr);
    }
}

}  // namespace
