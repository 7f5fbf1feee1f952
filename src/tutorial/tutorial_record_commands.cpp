/*
 * Stores and runs the commands that record a tutorial as done or report on it. SetTutorialIdCmd
 * turns its asset reference into a transaction and applies it to the state database on entry;
 * TrackEventCmd passes its name to telemetry in Update. Their payloads begin with a version, and
 * the fields after it are read only when that version is known.
 */
#include "tutorial/tutorial_record_commands.h"

#include "backend/telemetry_context.h"
#include "engine/assets/asset_loader.h"
#include "foundation/logger.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/progress_records.h"
#include "tutorial/tutorial_config.h"

// ---- SetTutorialIdCmd

ScriptClassDefinition SetTutorialIdCmd::Definition() {
    return {"5AAED8B0-1896-4A7A-9315-83A7DB72C291", "Tutorial/Set Tutorial Id", "SetTutorialIdCmd", 1,
            {{"tutorial", ScriptFieldType::ObjectReference}}};
}

void SetTutorialIdCmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(tutorial);
}

void SetTutorialIdCmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    // After a failed read the version means nothing, so the reference is left as it was.
    if (stream.Failed()) return;
    if (version == 1) tutorial = stream.ReadObject();
}

void SetTutorialIdCmd::OnEnter(StateMachineContext&) {
    if (!tutorial) return;
    const engine::AssetResult<TutorialConfig> config = engine::Assets().Load<TutorialConfig>(tutorial.Id());
    if (!config) return;
    // Records the id stored inside the asset, which may differ from the id the reference loads it
    // by: the asset Tutorial_FirstUpgrade holds "first_upgrade".
    SetTutorialIdTransaction record(config.asset->Id());
    if (!TransactionDBManager::Instance().ApplyTransaction(record)) {
        // The tutorial then counts as not done and runs again from its top.
        Logger("Tutorial").Error("The completed tutorial " + config.asset->Id() + " was not recorded.");
    }
}

// ---- TrackEventCmd

ScriptClassDefinition TrackEventCmd::Definition() {
    return {"55B414C7-CACF-4A4B-A987-8E666EF04644", "Tracking/Track Event", "TrackEventCmd", 1,
            {{"name", ScriptFieldType::String}, {"flag", ScriptFieldType::Bool}}};
}

void TrackEventCmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(name);
    stream.Write(flag);
}

void TrackEventCmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version == 1) {
        // Same order as Serialize writes them; the flag is read although unused, which keeps the
        // stream position right for whatever follows.
        name = stream.ReadString();
        flag = stream.ReadBool();
    } else {
        LogUnknownVersion("Unknown TrackEvent data blob version: ", version);
    }
}

void TrackEventCmd::Update(StateMachineContext&) {
    // With a null name, or no live telemetry context, the event is dropped and the script moves
    // on.
    if (!name) return;
    if (TelemetryContext* telemetry = TelemetryContext::Instance()) telemetry->TrackEvent(*name);
}

// ---- TrackTutorialEndEventCmd

ScriptClassDefinition TrackTutorialEndEventCmd::Definition() {
    return {"14C904A7-88EC-494A-B912-C9AE8D9C309F", "Tracking/Track Tutorial End Event", "TrackTutorialEndEventCmd", 1, {}};
}

void TrackTutorialEndEventCmd::Serialize(DatastreamWithObjects& stream) { stream.Write(std::int32_t{1}); }

void TrackTutorialEndEventCmd::Deserialize(DatastreamWithObjects& stream) {
    ReadEmptyPayload(stream, "Unknown TrackTutorialEndEvent data blob version: ");
}
