/*
 * Writes and reads the remote configuration as nested, versioned binary records. A
 * ServerConfigData passes one DataStream through its A/B groups, its values and then its override
 * sets, and each reader consumes fields in the order its writer emitted them. The first failure
 * ends the whole read and comes back as a SerializationResult. Readers fill local objects and
 * assign them to members only at the end, so a failed read leaves the target as it was. Override
 * sets point back at the collection of their owning configuration, and copying renews those
 * pointers.
 */
#include "backend/server_config_data.h"

#include "engine/system/random.h"

#include <limits>
#include <utility>

namespace {

constexpr std::int32_t streamVersion = 1;

// Marks the stream as failed as well, so code that checks only stream.Failed() also sees the
// mismatch.
SerializationResult VersionFailure(DataStream& stream, std::string_view typeName, std::int32_t version) {
    stream.MarkFailed();
    return SerializationResult::Failure("Could not deserialize " + std::string(typeName) +
                                        " with streamVersion: " + std::to_string(version));
}

// Also the answer to a list count that the remaining bytes can't hold, since ReadListCount reports
// both cases as false.
SerializationResult EndsEarly(DataStream& stream, std::string_view typeName) {
    stream.MarkFailed();
    return SerializationResult::Failure("Could not deserialize " + std::string(typeName) + ": the data ends early");
}

// Reads the record's stream version; a failure for anything but 1.
SerializationResult ReadVersion(DataStream& stream, std::string_view typeName) {
    const std::int32_t version = stream.ReadInt();
    // Checked before the version, so that truncated data is reported as ending early and not as a
    // wrong version.
    if (stream.Failed()) return EndsEarly(stream, typeName);
    if (version != streamVersion) return VersionFailure(stream, typeName, version);
    return SerializationResult::Success();
}

// A list's count: below 1 an empty list; more elements than the remaining bytes could hold at
// `minElementBytes` each fails, so a damaged count never drives a long loop.
bool ReadListCount(DataStream& stream, std::size_t minElementBytes, std::size_t& count) {
    const std::int32_t stored = stream.ReadInt();
    if (stream.Failed()) return false;
    // Must come before the cast below: a negative count turned into size_t would become a huge
    // one.
    if (stored < 1) {
        count = 0;
        return true;
    }
    count = static_cast<std::size_t>(stored);
    // Dividing the remaining bytes avoids the overflow that count * minElementBytes could cause.
    // With 20 bytes left and 9 per element the limit is 2, so a count of 3 fails.
    if (count > stream.Stream().Remaining() / minElementBytes) {
        stream.MarkFailed();
        return false;
    }
    return true;
}

// int32 version and a null marker at the least.
constexpr std::size_t minRecordBytes = 5;

void WriteValues(DataStream& stream, const std::vector<TypedConfigValue>& values) {
    stream.Write(static_cast<std::int32_t>(values.size()));
    for (const TypedConfigValue& value : values) value.Serialize(stream);
}

// `owner` names the record in the error for a bad count; a failure inside an element returns that
// element's own message.
SerializationResult ReadValues(DataStream& stream, std::string_view owner, std::vector<TypedConfigValue>& values) {
    std::size_t count = 0;
    if (!ReadListCount(stream, minRecordBytes, count)) return EndsEarly(stream, owner);
    // Sized up front, which is acceptable only because ReadListCount has bounded the count.
    // `values` is replaced once every element has been read.
    std::vector<TypedConfigValue> read(count);
    for (TypedConfigValue& value : read) {
        if (SerializationResult result = value.Deserialize(stream); !result) return result;
    }
    values = std::move(read);
    return SerializationResult::Success();
}

// Linear search; with duplicate ids the first one wins. The pointer refers into the container, so
// it is valid only until that container is changed or destroyed.
template <class Entries>
const TypedConfigValue* FindIn(const Entries& values, std::string_view id) {
    for (const TypedConfigValue& value : values) {
        if (value.Id == id) return &value;
    }
    return nullptr;
}

}  // namespace

std::string ABGroupDefinition::GetRandomABGroup() const {
    // The same draw as picking uniformly from a list in which each name stands Tickets times,
    // without building that list.
    std::int64_t total = 0;
    // Negative weights count as 0 here, matching the skip in the drawing loop below. The 64-bit
    // sum lets many int32 weights add up without overflow.
    for (const Entry& entry : ABTests) total += std::max<std::int32_t>(entry.Tickets, 0);
    if (total == 0) return "<none>";
    std::int64_t ticket = 0;
    if (total <= std::numeric_limits<int>::max()) {
        ticket = engine::Random().NextInt(0, static_cast<int>(total));
    } else {
        // Totals beyond the int range are scaled from a random float instead. The cap at total - 1
        // keeps a product that rounds up to the total on the last ticket.
        ticket = std::min<std::int64_t>(static_cast<std::int64_t>(static_cast<double>(engine::Random().NextFloat()) *
                                                                  static_cast<double>(total)),
                                        total - 1);
    }
    // Walks the entries as adjoining ticket ranges. With A=3, B=0, C=2 the total is 5: tickets 0
    // to 2 give A. Ticket 3 is not below 3, becomes 0 after A is subtracted, passes over B and
    // gives C.
    for (const Entry& entry : ABTests) {
        // Subtracting a negative weight would raise the ticket and shift the ranges of the entries
        // behind it.
        if (entry.Tickets <= 0) continue;
        if (ticket < entry.Tickets) return entry.GroupName;
        ticket -= entry.Tickets;
    }
    return "<none>";
}

void ABGroupDefinition::Serialize(DataStream& stream) const {
    stream.Write(streamVersion);
    stream.Write(static_cast<std::int32_t>(ABTests.size()));
    for (const Entry& entry : ABTests) {
        stream.Write(streamVersion);
        stream.Write(std::string_view(entry.GroupName));
        stream.Write(entry.Tickets);
    }
}

SerializationResult ABGroupDefinition::Deserialize(DataStream& stream) {
    if (SerializationResult result = ReadVersion(stream, "ABGroupDefinition"); !result) return result;
    std::size_t count = 0;
    // The smallest entry takes 9 bytes: 4 for the version, 1 for a null string marker and 4 for
    // Tickets.
    if (!ReadListCount(stream, minRecordBytes + 4, count)) return EndsEarly(stream, "ABGroupDefinition");
    std::vector<Entry> read(count);
    for (Entry& entry : read) {
        if (SerializationResult result = ReadVersion(stream, "ABGroupDefinition.Entry"); !result) return result;
        // A missing string becomes an empty name. The Failed check after both reads is what tells
        // truncated data from that case.
        entry.GroupName = stream.ReadString().value_or(std::string());
        entry.Tickets = stream.ReadInt();
        if (stream.Failed()) return EndsEarly(stream, "ABGroupDefinition.Entry");
    }
    ABTests = std::move(read);
    return SerializationResult::Success();
}

void TypedConfigValue::Serialize(DataStream& stream) const {
    stream.Write(streamVersion);
    stream.Write(std::string_view(Id));
    Value.Serialize(stream);
}

SerializationResult TypedConfigValue::Deserialize(DataStream& stream) {
    if (SerializationResult result = ReadVersion(stream, "TypedConfigValue"); !result) return result;
    std::string id = stream.ReadString().value_or(std::string());
    if (stream.Failed()) return EndsEarly(stream, "TypedConfigValue");
    TypedValue value;
    if (SerializationResult result = value.Deserialize(stream); !result) return result;
    // Id and Value change together, after both have been read, so an old id never ends up beside a
    // new value.
    Id = std::move(id);
    Value = std::move(value);
    return SerializationResult::Success();
}

// Unknown is the answer for a missing id and also for a stored value of that type; ContainsValue
// tells the two apart.
TypedValue::Types TypedConfigValueCollection::GetTypeOfValue(std::string_view id) const {
    const TypedConfigValue* value = Find(id);
    return value != nullptr ? value->Value.Type : TypedValue::Types::Unknown;
}

// Copies the ids in stored order, duplicates included.
std::vector<std::string> TypedConfigValueCollection::GetIdList() const {
    std::vector<std::string> ids;
    ids.reserve(ConfigValues.size());
    for (const TypedConfigValue& value : ConfigValues) ids.push_back(value.Id);
    return ids;
}

const TypedConfigValue* TypedConfigValueCollection::Find(std::string_view id) const { return FindIn(ConfigValues, id); }

void TypedConfigValueCollection::Serialize(DataStream& stream) const {
    stream.Write(streamVersion);
    WriteValues(stream, ConfigValues);
}

SerializationResult TypedConfigValueCollection::Deserialize(DataStream& stream) {
    if (SerializationResult result = ReadVersion(stream, "TypedConfigValueCollection"); !result) return result;
    return ReadValues(stream, "TypedConfigValueCollection", ConfigValues);
}

const TypedConfigValue* TypedConfigValueOverrides::Find(std::string_view id) const { return FindIn(overrides, id); }

// parentCollection is left out, as a pointer means nothing in stored data; ServerConfigData sets
// it again.
void TypedConfigValueOverrides::Serialize(DataStream& stream) const {
    stream.Write(streamVersion);
    stream.Write(std::string_view(ABGroup));
    WriteValues(stream, overrides);
}

SerializationResult TypedConfigValueOverrides::Deserialize(DataStream& stream) {
    if (SerializationResult result = ReadVersion(stream, "TypedConfigValueOverrides"); !result) return result;
    std::string group = stream.ReadString().value_or(std::string());
    if (stream.Failed()) return EndsEarly(stream, "TypedConfigValueOverrides");
    // ReadValues replaces `overrides` only on success, and nothing after it can fail, so the group
    // name and its values change together.
    if (SerializationResult result = ReadValues(stream, "TypedConfigValueOverrides", overrides); !result) return result;
    ABGroup = std::move(group);
    return SerializationResult::Success();
}

// The copied sets still point at the collection of `other` until linkOverrides runs. Because the
// copy operations are declared, the class has no implicit move, so moving one copies and links
// too.
ServerConfigData::ServerConfigData(const ServerConfigData& other)
    : activeABTests(other.activeABTests), configValues(other.configValues), overrides(other.overrides) {
    linkOverrides();
}

ServerConfigData& ServerConfigData::operator=(const ServerConfigData& other) {
    if (this != &other) {
        activeABTests = other.activeABTests;
        configValues = other.configValues;
        overrides = other.overrides;
        linkOverrides();
    }
    return *this;
}

// Needed after each copy of the sets. configValues is a member, so its address holds for the life
// of this object even when its contents are replaced. A set added to `overrides` from outside
// keeps whatever pointer it came with.
void ServerConfigData::linkOverrides() {
    for (TypedConfigValueOverrides& set : overrides) set.parentCollection = &configValues;
}

// Exact match on the group name; the first set wins if a group appears twice. The pointer refers
// into `overrides`.
const TypedConfigValueOverrides* ServerConfigData::OverridesFor(std::string_view group) const {
    for (const TypedConfigValueOverrides& set : overrides) {
        if (set.ABGroup == group) return &set;
    }
    return nullptr;
}

void ServerConfigData::Serialize(DataStream& stream) const {
    stream.Write(streamVersion);
    activeABTests.Serialize(stream);
    configValues.Serialize(stream);
    // This list belongs to the outer record, so its count follows directly without a version of
    // its own.
    stream.Write(static_cast<std::int32_t>(overrides.size()));
    for (const TypedConfigValueOverrides& set : overrides) set.Serialize(stream);
}

SerializationResult ServerConfigData::Deserialize(DataStream& stream) {
    if (SerializationResult result = ReadVersion(stream, "ServerConfigData"); !result) return result;
    // Everything is read into a local configuration first. The final copy assignment also links
    // the sets to the collection of this object; the local one's address would dangle after the
    // return.
    ServerConfigData read;
    if (SerializationResult result = read.activeABTests.Deserialize(stream); !result) return result;
    if (SerializationResult result = read.configValues.Deserialize(stream); !result) return result;
    std::size_t count = 0;
    // The smallest set takes 9 bytes: version 4, null group marker 1, value count 4.
    if (!ReadListCount(stream, minRecordBytes + 4, count)) return EndsEarly(stream, "ServerConfigData");
    read.overrides.resize(count);
    for (TypedConfigValueOverrides& set : read.overrides) {
        if (SerializationResult result = set.Deserialize(stream); !result) return result;
    }
    *this = read;
    return SerializationResult::Success();
}
