/*
 * Declares journal records that can be written and read as binary and as JSON. Where several ids
 * share a layout, a base class holds the fields and both encodings, and small final classes add
 * the id and the name; AttributionTransaction and DevLogTransaction do all of it themselves. A
 * record is either built from values or default-constructed and then filled by Deserialize or
 * fromJson. Each nested json struct extends its header's JSON struct and lists its own keys in
 * VisitFields.
 */
#pragma once
// Records that only carry data to the backend and change nothing in the database: tracking
// values, attribution data and developer log lines.
//
// Tracking, binary after the header: string name, float value. JSON: "na", "va".
// Attribution id 83: string data. JSON: "da".
// Attribution ids 88 and 89: string provider, string data. JSON: "pr", "da".
// Developer log: string category, string message. JSON: "ca", "me".

#include "transactions/records/catalogue_record.h"
#include "transactions/transaction_registry.h"

// Header selects the base record and, through JsonHeaderOf, the matching JSON header, so one body
// serves ids 23 and 46. With TransactionV2 the JSON also carries preTok and seqTok.
template <class Header>
class TrackingRecord : public CatalogueRecord<Header> {
public:
    // The registry's create function makes a record without arguments, so every registered class
    // must stay default-constructible.
    TrackingRecord() = default;
    TrackingRecord(NullableString eventName, float value) : name(std::move(eventName)), value(value) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase&, bool) override {}

    struct json : JsonHeaderOf<Header>::type {
        NullableString na;
        float va = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            // This VisitFields hides the one in the header struct, so without the explicit call
            // cmd, db, ts and the other header keys would not be visited.
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("na", na);
            fields("va", va);
        }
    };

private:
    // Null until set, which is distinct from an empty string.
    NullableString name;
    float value = 0;
};

class TrackingTransaction final : public TrackingRecord<TransactionV1> {
public:
    static constexpr std::int32_t CommandId = 23;
    using TrackingRecord::TrackingRecord;
    std::string_view TypeName() const override { return "TrackingTransaction"; }
};

// Has the same fields as id 23 but the V2 header. It must be a class of its own because the
// registry maps each class back to a single id.
class TrackingTransaction_v2 final : public TrackingRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 46;
    using TrackingRecord::TrackingRecord;
    std::string_view TypeName() const override { return "TrackingTransaction_v2"; }
};

// Carries one string and no provider. Payloads of id 83 cannot be read through
// ProviderAttributionRecord, which would take the data as the provider and then look for a second
// string.
class AttributionTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 83;
    std::string_view TypeName() const override { return "AttributionTransaction"; }

    AttributionTransaction() = default;
    explicit AttributionTransaction(NullableString data) : attributinData(std::move(data)) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase&, bool) override {}

    struct json : TransactionV2Json {
        NullableString da;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("da", da);
        }
    };

private:
    NullableString attributinData;
};

// Attribution data together with the service that delivered it.
class ProviderAttributionRecord : public CatalogueRecord<TransactionV2> {
public:
    ProviderAttributionRecord() = default;
    // Inside the parentheses the names mean the parameters, which are moved from. Code added to
    // the body would see those moved-from parameters under the same names, not the members.
    ProviderAttributionRecord(NullableString provider, NullableString data)
        : provider(std::move(provider)), attributionData(std::move(data)) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase&, bool) override {}

    struct json : TransactionV2Json {
        NullableString pr;
        NullableString da;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("pr", pr);
            fields("da", da);
        }
    };

private:
    NullableString provider;
    NullableString attributionData;
};

class AttributionTransaction_v2 final : public ProviderAttributionRecord {
public:
    static constexpr std::int32_t CommandId = 88;
    using ProviderAttributionRecord::ProviderAttributionRecord;
    std::string_view TypeName() const override { return "AttributionTransaction_v2"; }
};

// Differs from id 88 only in id and class name; fields, order and keys come from the shared base,
// so a change there alters both stored forms.
class AttributionTransaction_v3 final : public ProviderAttributionRecord {
public:
    static constexpr std::int32_t CommandId = 89;
    using ProviderAttributionRecord::ProviderAttributionRecord;
    std::string_view TypeName() const override { return "AttributionTransaction_v3"; }
};

// Category and message are free text: neither is checked against a list here, and either may be
// null.
class DevLogTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 82;
    std::string_view TypeName() const override { return "DevLogTransaction"; }

    DevLogTransaction() = default;
    DevLogTransaction(NullableString category, NullableString message)
        : category(std::move(category)), message(std::move(message)) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase&, bool) override {}

    struct json : TransactionV2Json {
        NullableString ca;
        NullableString me;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("ca", ca);
            fields("me", me);
        }
    };

private:
    NullableString category;
    NullableString message;
};

void RegisterTrackingRecords(TransactionRegistry::ClassList& classes);
