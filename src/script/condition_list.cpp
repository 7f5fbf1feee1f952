/*
 * Evaluates, writes and reads a list of conditions that must all hold. The entries handle their
 * own decoding and stored form; this code adds the version and the count around them.
 */
#include "script/condition_list.h"

#include <string>

#include "engine/assets/asset_reader.h"

#include "script/script_log.h"

namespace {
// The smallest embedded GenericCondition: version, a null string's marker, the reference count.
constexpr std::size_t kMinimumEntryBytes = 4 + 1 + 4;
}

bool ConditionList::Evaluate() {
    for (GenericCondition& condition : conditions) {
        if (!condition.Evaluate()) return false;
    }
    return true;
}

void ConditionList::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(static_cast<std::int32_t>(conditions.size()));
    for (GenericCondition& condition : conditions) condition.Serialize(stream);
}

void ConditionList::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version != 1) {
        StatemachineLog().Error("ConditionList: Unknown data blob version: " + std::to_string(version));
        return;
    }
    const std::int32_t count = stream.ReadCount(kMinimumEntryBytes);
    // Checked before the clear, so a count that could not be read leaves the list as it was.
    if (stream.Failed()) return;
    conditions.clear();
    conditions.resize(static_cast<std::size_t>(count));
    for (GenericCondition& condition : conditions) {
        condition.Deserialize(stream);
        // A failure from here on leaves the list at its new length, with the entries not reached
        // default-constructed.
        if (stream.Failed()) return;
    }
}

void ConditionList::Read(engine::AssetReader& reader) { reader.Field("conditions", conditions); }
