/*
 * Saves, restores and applies the records for leaving a tower and the retired suspend record.
 * Binary and JSON carry the same fields, so a record read back either way feeds the same Apply.
 * That writes the tower's suspend state or, for the suspend record, the credits balance. The leave
 * versions share one template and differ only in their header and in how the leave time is stored.
 */
#include "transactions/records/leave_tower_records.h"

// Fields are read back by position, so any change of order or type here must be made in
// Deserialize too.
template <class Header, bool OnlyLater>
void LeaveTowerRecord<Header, OnlyLater>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(towerId);
    stream.Write(timestamp);
    stream.Write(static_cast<std::int32_t>(progress.Size()));
    progress.ForEach([&](std::int32_t floorId, const std::vector<float>& values) {
        stream.Write(floorId);
        stream.Write(static_cast<std::int32_t>(values.size()));
        for (const float value : values) stream.Write(value);
    });
}

template <class Header, bool OnlyLater>
void LeaveTowerRecord<Header, OnlyLater>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    towerId = stream.ReadString();
    timestamp = stream.ReadDateTime();
    progress.Clear();
    // A floor takes at least its id and its value count.
    const std::int32_t floors = stream.ReadCount(8);
    // A failed stream ends the loop early, whatever number of floors was announced.
    for (std::int32_t i = 0; i < floors && !stream.Failed(); ++i) {
        const std::int32_t floorId = stream.ReadInt();
        // Each value is a 4-byte float, so a floor with three values takes 8 + 12 = 20 bytes.
        std::vector<float> values(static_cast<std::size_t>(stream.ReadCount(4)));
        for (float& value : values) value = stream.ReadFloat();
        progress.InsertOrReplace(floorId, std::move(values));
    }
}

template <class Header, bool OnlyLater>
std::string LeaveTowerRecord<Header, OnlyLater>::ToJson() const {
    // The base class depends on Header, so the call needs this-> to be found and the template
    // keyword for < to open an argument list.
    auto out = this->template JsonWithHeader<json>();
    out.ti = towerId;
    out.time = JsonSeconds(timestamp);
    progress.ForEach([&](std::int32_t floorId, const std::vector<float>& values) { out.p.push_back({floorId, values}); });
    return ToJsonText(out);
}

template <class Header, bool OnlyLater>
bool LeaveTowerRecord<Header, OnlyLater>::fromJson(std::string_view text) {
    json parsed;
    // Parsing goes into a temporary, so text that fails to parse leaves the tower id, time and
    // progress as they were.
    if (!this->ParseJson(text, parsed)) return false;
    towerId = parsed.ti;
    timestamp = FromJsonSeconds(parsed.time);
    progress.Clear();
    for (const jsonEntry& entry : parsed.p) progress.InsertOrReplace(entry.fi, entry.p);
    return true;
}

template <class Header, bool OnlyLater>
void LeaveTowerRecord<Header, OnlyLater>::Apply(TransactionDBBase& db, bool) {
    TowersTowerSuspendState& state = TowerNamed(this->GameDB(db), towerId).SuspendState();
    if (OnlyLater) {
        state.SetLeaveTime(timestamp);
    } else {
        state.SetLeaveTime_deprectaed(timestamp);
    }
    state.SetPendingIdleReward();
    // Clearing comes first so that floors missing from the record don't keep old progress: with
    // floors 1, 2 and 3 stored and 1 and 3 in the record, nothing of floor 2 remains.
    state.ClearFloors();
    progress.ForEach([&](std::int32_t floorId, const std::vector<float>& values) {
        state.GetFloor(floorId).SetProgress(values);
    });
}

// The member definitions are visible only in this source file, so each header and flag pair in use
// needs an instantiation here, or linking fails.
template class LeaveTowerRecord<TransactionV1, false>;
template class LeaveTowerRecord<TransactionV1, true>;
template class LeaveTowerRecord<TransactionV2, true>;

void SuspendTransaction::Serialize(DataStream& stream) const {
    TransactionV1::Serialize(stream);
    stream.Write(creditsBalance);
    stream.Write(timestamp);
}

void SuspendTransaction::Deserialize(DataStream& stream) {
    TransactionV1::Deserialize(stream);
    creditsBalance = stream.ReadDouble();
    timestamp = stream.ReadDateTime();
}

std::string SuspendTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.crb = creditsBalance;
    out.time = JsonSeconds(timestamp);
    return ToJsonText(out);
}

bool SuspendTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    creditsBalance = parsed.crb;
    timestamp = FromJsonSeconds(parsed.time);
    return true;
}

void SuspendTransaction::Apply(TransactionDBBase& db, bool) {
    GameDB(db).Inventory().currencies.SetCredits(creditsBalance, timestamp);
}

void RegisterLeaveTowerRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<SuspendTransaction>());
    classes.push_back(TransactionClassOf<LeaveTowerTransaction>());
    classes.push_back(TransactionClassOf<LeaveTowerTransaction_v2>());
    classes.push_back(TransactionClassOf<LeaveTowerTransaction_v3>());
}
