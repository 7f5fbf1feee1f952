#pragma once
// The player's data-protection consent: whether personalised ads and analytics are accepted,
// whether the player confirmed being over 16, which screen gave the consent, and the answers of
// the consent dialogs. Kept in the twin hashed record "dsgvo"; read once when first used.
//
// Record payload (little-endian, 21 bytes): int32 version 1; bools (one byte each)
// AcceptedPersonalAds, AcceptedAnalytics, AcceptedAge, AcceptedFirstPopup, Accepted; int32 states
// AreYouSurePersonalAds, MoreInfoPersonalAds, MoreInfoAnalytics. Any non-zero bool byte is true.
// Main thread only.

#include <cstdint>
#include <memory>

#include "foundation/data_stream.h"
#include "foundation/logger.h"
#include "game/platform_services.h"

class DSGVOManager_v2 final : public IConsentState {
public:
    // How the player left one of the consent dialogs.
    enum class FlowState : std::int32_t { None = 0, Accept = 1, Decline = 2, Back = 3 };

    static constexpr const char* RecordName = "dsgvo";
    static constexpr std::int32_t RecordVersion = 1;

    // The one manager, made and read on first use.
    static DSGVOManager_v2& Instance();
    static std::shared_ptr<DSGVOManager_v2> SharedInstance();
    // Forgets it, so the next use reads the record again (a new process, as far as consent goes).
    static void ResetInstance();

    bool AcceptedPersonalAds() const override { return acceptedPersonalAds; }
    bool AcceptedAnalytics() const override { return acceptedAnalytics; }
    bool AcceptedAge() const override { return acceptedAge; }
    bool AcceptedFirstPopup() const { return acceptedFirstPopup; }
    bool Accepted() const override { return accepted; }
    FlowState AreYouSurePersonalAds() const { return areYouSurePersonalAds; }
    FlowState MoreInfoPersonalAds() const { return moreInfoPersonalAds; }
    FlowState MoreInfoAnalytics() const { return moreInfoAnalytics; }
    bool SentTracking() const { return sentTracking; }

    // True when a record was found (whatever its version or contents), and also once the player
    // answered in this run even when storing the answer failed: the answer given is what ads and
    // tracking must get, never the "no record yet" default of consent true.
    bool HasSavedConfig() const override { return recordFound || answeredThisRun; }

    // The accept-all button of the first consent screen: everything true, then saved.
    void AcceptAllDSGVO() override;
    // The consent choices' answer. Refused without age: "Cannot accept when age is not over 16!"
    // is logged, false returned, nothing changed or saved.
    bool AcceptDSGVO(bool personalAds, bool analytics, bool age) override;

    // The dialog answers; they reach the record with the accept that ends the flow.
    void SetAreYouSurePersonalAds(FlowState state) { areYouSurePersonalAds = state; }
    void SetMoreInfoPersonalAds(FlowState state) { moreInfoPersonalAds = state; }
    void SetMoreInfoAnalytics(FlowState state) { moreInfoAnalytics = state; }

    // Reports the consent choices as telemetry events, once per run and only once consent was
    // given, then saves the record.
    void SendTracking();

    // Stores the record; false (and an error line) when the write failed.
    bool SaveState();
    // Reads the record into the fields; with no intact copy the fields stay as they are.
    void ReadOrResetState();
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);

private:
    static Logger log;

    bool acceptedPersonalAds = false;
    bool acceptedAnalytics = false;
    bool acceptedAge = false;
    bool acceptedFirstPopup = false;
    bool accepted = false;
    FlowState areYouSurePersonalAds = FlowState::None;
    FlowState moreInfoPersonalAds = FlowState::None;
    FlowState moreInfoAnalytics = FlowState::None;
    bool sentTracking = false;
    bool recordFound = false;
    bool answeredThisRun = false;
};
