#pragma once
// The remote configuration as the server sends it (Base64 inside "getConfigResult") and as the
// cache file "ServerConfig" keeps it: binary records through the DataStream, each beginning with
// its own int32 stream version 1. Lists are an int32 count and the elements; a count below 1 is
// an empty list. A record in any other version, or data that ends early, fails the whole read.
//
// Layout of a ServerConfigData:
//   int32 1
//   ABGroupDefinition:          int32 1, count, per entry: int32 1, string GroupName, int32 Tickets
//   TypedConfigValueCollection: int32 1, count, per value: int32 1, string Id, TypedValue
//   overrides:                  count, per set: int32 1, string ABGroup, count, values as above

#include "foundation/data_stream_serializable.h"
#include "foundation/typed_value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ABGroupDefinition : public IDataStreamSerializable {
public:
    struct Entry {
        std::string GroupName;
        std::int32_t Tickets = 0;  // the group's weight
    };

    std::vector<Entry> ABTests;

    std::size_t Count() const { return ABTests.size(); }
    // One group name drawn with the engine's random source, each group as likely as its share of
    // all tickets; entries of 0 or fewer tickets are never drawn. "<none>" without any ticket.
    std::string GetRandomABGroup() const;

    void Serialize(DataStream& stream) const override;
    SerializationResult Deserialize(DataStream& stream) override;
};

struct TypedConfigValue {
    std::string Id;
    TypedValue Value;

    void Serialize(DataStream& stream) const;
    SerializationResult Deserialize(DataStream& stream);
};

class TypedConfigValueCollection : public IDataStreamSerializable {
public:
    std::vector<TypedConfigValue> ConfigValues;

    std::size_t Count() const { return ConfigValues.size(); }
    // Lookups by exact, case-sensitive id.
    bool ContainsValue(std::string_view id) const { return Find(id) != nullptr; }
    TypedValue::Types GetTypeOfValue(std::string_view id) const;
    std::vector<std::string> GetIdList() const;
    const TypedConfigValue* Find(std::string_view id) const;

    void Serialize(DataStream& stream) const override;
    SerializationResult Deserialize(DataStream& stream) override;
};

// Values that replace those of the collection for players of one A/B group.
class TypedConfigValueOverrides : public IDataStreamSerializable {
public:
    // The owning configuration's collection; not stored.
    const TypedConfigValueCollection* parentCollection = nullptr;
    std::string ABGroup;
    std::vector<TypedConfigValue> overrides;

    // Looks only at this set's own values.
    bool ContainsValue(std::string_view id) const { return Find(id) != nullptr; }
    const TypedConfigValue* Find(std::string_view id) const;

    void Serialize(DataStream& stream) const override;
    SerializationResult Deserialize(DataStream& stream) override;
};

class ServerConfigData : public IDataStreamSerializable {
public:
    ABGroupDefinition activeABTests;
    TypedConfigValueCollection configValues;
    std::vector<TypedConfigValueOverrides> overrides;

    ServerConfigData() = default;
    // Copies point their overrides at their own collection.
    ServerConfigData(const ServerConfigData& other);
    ServerConfigData& operator=(const ServerConfigData& other);

    // The override set of a group, or null.
    const TypedConfigValueOverrides* OverridesFor(std::string_view group) const;

    void Serialize(DataStream& stream) const override;
    SerializationResult Deserialize(DataStream& stream) override;

private:
    void linkOverrides();
};
