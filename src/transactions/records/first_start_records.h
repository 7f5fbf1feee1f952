/*
 * Declares the first-start records, which are filled through setters, written and read in binary
 * or JSON, and finally applied to the database. A caller creates an empty record and sets each
 * value it knows; a value not set goes out with its default. The nested json structs mirror the
 * private fields under short keys and chain to the header's own fields.
 */
#pragma once
// The first start of a new game: install data of the player, and floor 1 of the first tower
// claimed at level 1.
//
// Binary after the header: string installVersion, string abGroup, string platform; id 81 then
// the first start as date-time ticks. JSON: "iv", "ab", "pl" (and "fs" for id 81).

#include "transactions/records/catalogue_record.h"
#include "transactions/transaction_registry.h"

// Header supplies the base class and, through JsonHeaderOf, the matching JSON header, so both
// forms follow from one template argument.
template <class Header>
class InitGameRecord : public CatalogueRecord<Header> {
public:
    // The setters take their argument by value and move it, so a caller's temporary string is
    // handed on without a further copy.
    void SetInstallVersion(NullableString version) { installVersion = std::move(version); }
    void SetABGroup(NullableString group) { abGroup = std::move(group); }
    void SetPlatform(NullableString name) { platform = std::move(name); }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : JsonHeaderOf<Header>::type {
        NullableString iv;
        NullableString ab;
        NullableString pl;

        // Members are passed as non-const references, so one listing can serve a visitor that
        // reads them as well as one that fills them. The keys are part of the stored text:
        // renaming one would cut off records written earlier.
        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("iv", iv);
            fields("ab", ab);
            fields("pl", pl);
        }
    };

private:
    NullableString installVersion;
    NullableString abGroup;
    NullableString platform;
};

// Ids 1 and 27 have the same payload; what sets them apart is the header, TransactionV1 here and
// TransactionV2 for id 27.
class InitGameTransaction final : public InitGameRecord<TransactionV1> {
public:
    static constexpr std::int32_t CommandId = 1;
    std::string_view TypeName() const override { return "InitGameTransaction"; }
};

class InitGameTransaction_v2 final : public InitGameRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 27;
    std::string_view TypeName() const override { return "InitGameTransaction_v2"; }
};

// Derives from CatalogueRecord directly, so the three strings, their setters and their JSON keys
// are declared again here and have to be kept in line with InitGameRecord by hand.
class InitGameTransaction_v3 final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 81;
    std::string_view TypeName() const override { return "InitGameTransaction_v3"; }

    void SetInstallVersion(NullableString version) { installVersion = std::move(version); }
    void SetABGroup(NullableString group) { abGroup = std::move(group); }
    void SetPlatform(NullableString name) { platform = std::move(name); }
    // Without this call, or a load, the record keeps NoDateTime, and Apply passes that on as the
    // first start.
    void SetFirstStartDate(engine::DateTime time) { firstStart = time; }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        NullableString iv;
        NullableString ab;
        NullableString pl;
        // Whole seconds in 32 bits, unlike the ticks of the binary form; fromJson converts them
        // back to a date-time.
        std::int32_t fs = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("iv", iv);
            fields("ab", ab);
            fields("pl", pl);
            fields("fs", fs);
        }
    };

private:
    engine::DateTime firstStart = NoDateTime;  // declared first, written last
    NullableString installVersion;
    NullableString abGroup;
    NullableString platform;
};

void RegisterFirstStartRecords(TransactionRegistry::ClassList& classes);
