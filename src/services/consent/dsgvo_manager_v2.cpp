/*
 * Keeps the consent answers in memory and copies them to and from the stored record.
 * SharedInstance makes the manager on first use and reads the record straight away; both accept
 * methods change the flags and then save. Serialize and Deserialize define the record's layout
 * together and have to change together. SendTracking turns the same fields into telemetry, so it
 * has something to report only after an accept or after reading a record with consent given.
 */
#include "services/consent/dsgvo_manager_v2.h"

#include <string>

#include "foundation/hashed_file_util.h"
#include "game/backend_services.h"

Logger DSGVOManager_v2::log("DSGVOManager_v2");

namespace {

// A function-local static, made on the first call, so use during start-up does not depend on the
// order of static initialisation. Returned by reference so that callers can fill or empty it.
std::shared_ptr<DSGVOManager_v2>& Current() {
    static std::shared_ptr<DSGVOManager_v2> current;
    return current;
}

}  // namespace

std::shared_ptr<DSGVOManager_v2> DSGVOManager_v2::SharedInstance() {
    std::shared_ptr<DSGVOManager_v2>& current = Current();
    if (!current) {
        current = std::make_shared<DSGVOManager_v2>();
        current->ReadOrResetState();
    }
    return current;
}

// The static pointer keeps the object alive once the temporary copy is gone. The reference is good
// only until ResetInstance, unless someone holds a SharedInstance copy; such a holder then keeps
// the old object, apart from the new one.
DSGVOManager_v2& DSGVOManager_v2::Instance() { return *SharedInstance(); }

void DSGVOManager_v2::ResetInstance() { Current().reset(); }

void DSGVOManager_v2::AcceptAllDSGVO() {
    accepted = acceptedPersonalAds = acceptedAnalytics = acceptedAge = acceptedFirstPopup = true;
    answeredThisRun = true;
    SaveState();
}

// True means the answer was taken, not that it was stored: SaveState's result is not passed on.
bool DSGVOManager_v2::AcceptDSGVO(bool personalAds, bool analytics, bool age) {
    if (!age) {
        log.Error("Cannot accept when age is not over 16!");
        return false;
    }
    acceptedAnalytics = analytics;
    acceptedPersonalAds = personalAds;
    acceptedAge = true;
    // Marks the answer as coming from the choices screen; SendTracking picks its AcceptedVia event
    // by this.
    acceptedFirstPopup = false;
    accepted = true;
    answeredThisRun = true;
    SaveState();
    return true;
}

void DSGVOManager_v2::SendTracking() {
    // A call before consent leaves sentTracking false, so a later call can still report. Accept
    // all with no dialog opened sends three events; each dialog with a recorded answer adds one,
    // six at most.
    if (sentTracking || !accepted) return;
    IGameTelemetry& telemetry = IGameTelemetry::Instance();
    telemetry.TrackEvent(acceptedFirstPopup ? "DSGVO/AcceptedVia/FirstPopup" : "DSGVO/AcceptedVia/ManageData");
    telemetry.TrackEvent(acceptedPersonalAds ? "DSGVO/PersonalAds/Accepted" : "DSGVO/PersonalAds/Declined");
    telemetry.TrackEvent(acceptedAnalytics ? "DSGVO/Analytics/Accepted" : "DSGVO/Analytics/Declined");
    switch (areYouSurePersonalAds) {
        case FlowState::Back: telemetry.TrackEvent("DSGVO/PersonalAds_Sure/Back"); break;
        case FlowState::Decline: telemetry.TrackEvent("DSGVO/PersonalAds_Sure/Declined"); break;
        case FlowState::Accept: telemetry.TrackEvent("DSGVO/PersonalAds_Sure/Accepted"); break;
        case FlowState::None: break;
    }
    // The information dialogs have no way back of their own: closing one is their decline.
    if (moreInfoPersonalAds == FlowState::Decline) telemetry.TrackEvent("DSGVO/PersonalAds_Info/Back");
    if (moreInfoPersonalAds == FlowState::Accept) telemetry.TrackEvent("DSGVO/PersonalAds_Info/Accepted");
    if (moreInfoAnalytics == FlowState::Decline) telemetry.TrackEvent("DSGVO/Analytics_Info/Back");
    if (moreInfoAnalytics == FlowState::Accept) telemetry.TrackEvent("DSGVO/Analytics_Info/Accepted");
    // Not part of the record, so the next process starts with it false.
    sentTracking = true;
    SaveState();
}

bool DSGVOManager_v2::SaveState() {
    MemoryStream buffer;
    DataStream stream(buffer);
    Serialize(stream);
    if (HashedFileUtil::SaveSecure(RecordName, buffer.Bytes())) {
        recordFound = true;
        return true;
    }
    log.Error("The consent record could not be stored; this run keeps the answer given.");
    return false;
}

void DSGVOManager_v2::ReadOrResetState() {
    std::optional<engine::Bytes> payload = HashedFileUtil::LoadSecure(RecordName);
    if (!payload) return;
    // Set before parsing, so a record that Deserialize rejects still counts as found although
    // Accepted() stays false.
    recordFound = true;
    MemoryStream buffer(std::move(*payload));
    DataStream stream(buffer);
    Deserialize(stream);
}

// The order is the format: version in bytes 0 to 3, the five bools in 4 to 8, the three states in
// 9 to 20. A change here needs the same change in Deserialize and a new RecordVersion, or old
// records would be misread.
void DSGVOManager_v2::Serialize(DataStream& stream) const {
    stream.Write(RecordVersion);
    stream.Write(acceptedPersonalAds);
    stream.Write(acceptedAnalytics);
    stream.Write(acceptedAge);
    stream.Write(acceptedFirstPopup);
    stream.Write(accepted);
    stream.Write(static_cast<std::int32_t>(areYouSurePersonalAds));
    stream.Write(static_cast<std::int32_t>(moreInfoPersonalAds));
    stream.Write(static_cast<std::int32_t>(moreInfoAnalytics));
}

void DSGVOManager_v2::Deserialize(DataStream& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) {
        log.Error("The consent record is too short; consent stays unanswered.");
        return;
    }
    if (version != RecordVersion) {
        log.Error("Unknown data blob version: " + std::to_string(version));
        return;
    }
    // Read into locals first, with one check after all eight reads. A record of 15 bytes passes
    // the version and the bools but ends inside the second state, and no field is touched.
    const bool personalAds = stream.ReadBool();
    const bool analytics = stream.ReadBool();
    const bool age = stream.ReadBool();
    const bool firstPopup = stream.ReadBool();
    const bool given = stream.ReadBool();
    // The number is not range-checked: a state outside the enum, such as 7, is kept and matches no
    // case in SendTracking, so it sends no event.
    const auto areYouSure = static_cast<FlowState>(stream.ReadInt());
    const auto infoPersonalAds = static_cast<FlowState>(stream.ReadInt());
    const auto infoAnalytics = static_cast<FlowState>(stream.ReadInt());
    // A cut record is taken as a whole or not at all: half a consent is no consent.
    if (stream.Failed()) {
        log.Error("The consent record is too short; consent stays unanswered.");
        return;
    }
    acceptedPersonalAds = personalAds;
    acceptedAnalytics = analytics;
    acceptedAge = age;
    acceptedFirstPopup = firstPopup;
    accepted = given;
    areYouSurePersonalAds = areYouSure;
    moreInfoPersonalAds = infoPersonalAds;
    moreInfoAnalytics = infoAnalytics;
}
