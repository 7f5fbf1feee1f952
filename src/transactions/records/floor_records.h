/*
 * Gives each change to a floor or tower one class that holds its values together with their binary
 * form, their JSON form and their effect on the database. Where an action exists under both
 * TransactionV1 and TransactionV2, the payload lives in a template over the header, and two small
 * final classes add the id and the name; the other two records are plain TransactionV2 classes. A
 * record is filled by its constructor, and by SetCost where it has a price, or else by Deserialize
 * or fromJson. After that it can be written with Serialize or ToJson, or carried out with Apply.
 * The nested json structs stand between the members and the text form.
 */
#pragma once
// The records through which a tower's floors change: a floor upgraded, its research level set,
// a floor claimed, a whole tower unlocked and a ship bought for a floor. Every effect sets
// absolute values or adds a ship once, so applying a record again leaves the same state.
//
// Upgrade, binary after the header: string towerId, int32 floorId, int32 upgradeLevel, double
// creditsCost, double creditsBalance, date-time timestamp (the balance before the time, unlike
// the declaration order). JSON: "ti", "fi", "lv", "cr", "crb", "time".
// Research, binary and JSON alike: towerId "ti", floorId "fi", level "lv", creditCost "cr",
// creditBalance "crb", timestamp "time".
// Claim ids 6 and 33: towerId "ti", floorId "fi". Claim id 50 appends creditCost "cr",
// creditBalance "crb", timestamp "time".
// Tower unlock: towerId "ti", creditCost "cr", creditBalance "crb", timestamp "time".
// Ship purchase: towerId "tid", floorId "fid", shipId "sid", cost "co", creditsBalance "crb",
// time "time".

#include "transactions/records/catalogue_record.h"
#include "transactions/transaction_registry.h"

// Header decides two things at once: the CatalogueRecord base and, through JsonHeaderOf, the JSON
// fields that go with the payload. The overridden functions have no bodies here, so every Header
// in use needs an instantiation where those bodies are compiled; otherwise the final classes do
// not link.
template <class Header>
class UpgradeFloorRecord : public CatalogueRecord<Header> {
public:
    UpgradeFloorRecord() = default;
    // The parameters carry the same names as the members. In the initializer list the name before
    // the parentheses is the member and the one inside is the parameter, so the move empties the
    // argument and not the record. Cost, balance and time are left at their defaults.
    UpgradeFloorRecord(NullableString towerId, std::int32_t floorId, std::int32_t upgradeLevel)
        : towerId(std::move(towerId)), floorId(floorId), upgradeLevel(upgradeLevel) {}

    // Has to follow the three-argument constructor when the upgrade has a price, because a record
    // without this call keeps cost 0, balance 0 and NoDateTime. The values are stored as given:
    // the balance is not worked out from the cost.
    void SetCost(double cost, double balance, engine::DateTime time) {
        creditsCost = cost;
        creditsBalance = balance;
        timestamp = time;
    }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    // The short member names match the JSON keys. The time is an int32 here but a date-time in the
    // record, so it has to be converted in both directions.
    struct json : JsonHeaderOf<Header>::type {
        NullableString ti;
        std::int32_t fi = 0;
        std::int32_t lv = 0;
        double cr = 0;
        double crb = 0;
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            // The qualified call is needed because this VisitFields hides the one in the base
            // struct. An unqualified call would call itself without end, and with no call at all
            // the header's fields would be left out of the visit.
            JsonHeaderOf<Header>::type::VisitFields(fields);
            // The string is the key in the text and the second argument is the member bound to it
            // by reference, so one list can serve a visitor that reads the members and one that
            // fills them.
            fields("ti", ti);
            fields("fi", fi);
            fields("lv", lv);
            fields("cr", cr);
            fields("crb", crb);
            fields("time", time);
        }
    };

private:
    NullableString towerId;
    std::int32_t floorId = 0;
    std::int32_t upgradeLevel = 0;
    double creditsCost = 0;
    engine::DateTime timestamp = NoDateTime;
    double creditsBalance = 0;
};

class UpgradeFloorTransaction final : public UpgradeFloorRecord<TransactionV1> {
public:
    // Differs from UpgradeFloorTransaction_v2 in header, id and name, while the payload code is
    // shared. A change to UpgradeFloorRecord therefore changes the stored form of both ids, 2 and
    // 47.
    static constexpr std::int32_t CommandId = 2;
    using UpgradeFloorRecord::UpgradeFloorRecord;
    std::string_view TypeName() const override { return "UpgradeFloorTransaction"; }
};

class UpgradeFloorTransaction_v2 final : public UpgradeFloorRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 47;
    using UpgradeFloorRecord::UpgradeFloorRecord;
    std::string_view TypeName() const override { return "UpgradeFloorTransaction_v2"; }
};

template <class Header>
class ResearchFloorRecord : public CatalogueRecord<Header> {
public:
    ResearchFloorRecord() = default;
    ResearchFloorRecord(NullableString towerId, std::int32_t floorId, std::int32_t level)
        : towerId(std::move(towerId)), floorId(floorId), level(level) {}

    void SetCost(double cost, double balance, engine::DateTime time) {
        creditCost = cost;
        creditBalance = balance;
        timestamp = time;
    }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    // The six payload keys are the same as in UpgradeFloorRecord::json, so the payload alone does
    // not tell an upgrade to level 3 from a research record with level 3.
    struct json : JsonHeaderOf<Header>::type {
        NullableString ti;
        std::int32_t fi = 0;
        std::int32_t lv = 0;
        double cr = 0;
        double crb = 0;
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("ti", ti);
            fields("fi", fi);
            fields("lv", lv);
            fields("cr", cr);
            fields("crb", crb);
            fields("time", time);
        }
    };

private:
    NullableString towerId;
    std::int32_t floorId = 0;
    std::int32_t level = 0;
    double creditCost = 0;
    double creditBalance = 0;
    // NoDateTime marks a record whose time has not been set, either by SetCost or by reading a
    // stored record.
    engine::DateTime timestamp = NoDateTime;
};

class ResearchFloorTransaction final : public ResearchFloorRecord<TransactionV1> {
public:
    static constexpr std::int32_t CommandId = 3;
    using ResearchFloorRecord::ResearchFloorRecord;
    std::string_view TypeName() const override { return "ResearchFloorTransaction"; }
};

class ResearchFloorTransaction_v2 final : public ResearchFloorRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 42;
    using ResearchFloorRecord::ResearchFloorRecord;
    std::string_view TypeName() const override { return "ResearchFloorTransaction_v2"; }
};

// A claim without a price: the balance is not touched.
template <class Header>
class ClaimFloorRecord : public CatalogueRecord<Header> {
public:
    // Leaves floorId at 0, so the record has no real target until Deserialize or fromJson has
    // filled it.
    ClaimFloorRecord() = default;
    ClaimFloorRecord(NullableString towerId, std::int32_t floorId) : towerId(std::move(towerId)), floorId(floorId) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : JsonHeaderOf<Header>::type {
        NullableString ti;
        std::int32_t fi = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("ti", ti);
            fields("fi", fi);
        }
    };

private:
    NullableString towerId;
    std::int32_t floorId = 0;
};

class ClaimFloorTransaction final : public ClaimFloorRecord<TransactionV1> {
public:
    static constexpr std::int32_t CommandId = 6;
    using ClaimFloorRecord::ClaimFloorRecord;
    std::string_view TypeName() const override { return "ClaimFloorTransaction"; }
};

class ClaimFloorTransaction_v2 final : public ClaimFloorRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 33;
    using ClaimFloorRecord::ClaimFloorRecord;
    std::string_view TypeName() const override { return "ClaimFloorTransaction_v2"; }
};

// A claim paid with credits; the floor also gets its full research level.
class ClaimFloorTransaction_v3 final : public CatalogueRecord<TransactionV2> {
public:
    // Shares no payload code with ids 6 and 33: a change to ClaimFloorRecord does not reach this
    // class, and a change here does not reach those ids.
    static constexpr std::int32_t CommandId = 50;
    std::string_view TypeName() const override { return "ClaimFloorTransaction_v3"; }

    ClaimFloorTransaction_v3() = default;
    ClaimFloorTransaction_v3(NullableString towerId, std::int32_t floorId)
        : towerId(std::move(towerId)), floorId(floorId) {}

    // The constructor sets only the tower and the floor, so a paid claim needs this call before
    // the record is written or applied.
    void SetCost(double cost, double balance, engine::DateTime time) {
        creditCost = cost;
        creditBalance = balance;
        timestamp = time;
    }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    // The class has no Header parameter, so the JSON header is named directly instead of being
    // looked up through JsonHeaderOf.
    struct json : TransactionV2Json {
        NullableString ti;
        std::int32_t fi = 0;
        double cr = 0;
        double crb = 0;
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("ti", ti);
            fields("fi", fi);
            fields("cr", cr);
            fields("crb", crb);
            fields("time", time);
        }
    };

private:
    NullableString towerId;
    std::int32_t floorId = 0;
    double creditCost = 0;
    double creditBalance = 0;
    engine::DateTime timestamp = NoDateTime;
};

// Unlocks a tower: its floor 1 claimed at level 1 with the full research level.
class ClaimTowerTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 52;
    std::string_view TypeName() const override { return "ClaimTowerTransaction"; }

    ClaimTowerTransaction() = default;
    explicit ClaimTowerTransaction(NullableString towerId) : towerId(std::move(towerId)) {}

    void SetCost(double cost, double balance, engine::DateTime time) {
        creditCost = cost;
        creditBalance = balance;
        timestamp = time;
    }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    // There is no floor key, because the floor is fixed by the kind of record. A reader has to
    // take it from the type and not from the text.
    struct json : TransactionV2Json {
        NullableString ti;
        double cr = 0;
        double crb = 0;
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("ti", ti);
            fields("cr", cr);
            fields("crb", crb);
            fields("time", time);
        }
    };

private:
    NullableString towerId;
    double creditCost = 0;
    double creditBalance = 0;
    engine::DateTime timestamp = NoDateTime;
};

// One record stands for one ship: there is no count in it, so buying three ships takes three
// records.
template <class Header>
class BuyShipRecord : public CatalogueRecord<Header> {
public:
    BuyShipRecord() = default;
    // `shipId` is the ship's index in the floor balancing's ship list, from 0.
    BuyShipRecord(NullableString towerId, std::int32_t floorId, std::int32_t shipId)
        : towerId(std::move(towerId)), floorId(floorId), shipId(shipId) {}

    // The parameters are called price and at because the members are already called cost and time;
    // with equal names the assignments would set the parameters to themselves.
    void SetCost(double price, double balance, engine::DateTime at) {
        cost = price;
        creditsBalance = balance;
        time = at;
    }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : JsonHeaderOf<Header>::type {
        NullableString tid;
        std::int32_t fid = 0;
        std::int32_t sid = 0;
        double co = 0;
        double crb = 0;
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            // The payload keys that follow differ from the other floor records: the tower is "tid"
            // and not "ti", the floor "fid" and not "fi", and the cost "co" and not "cr". Field
            // lists can't be copied between the records without changing the text form.
            fields("tid", tid);
            fields("fid", fid);
            fields("sid", sid);
            fields("co", co);
            fields("crb", crb);
            fields("time", time);
        }
    };

private:
    NullableString towerId;
    std::int32_t floorId = 0;
    // The default 0 is also a valid index, that of the first ship in the list; the third ship has
    // index 2. An unfilled record can't be told from a purchase of the first ship by this field.
    std::int32_t shipId = 0;
    double cost = 0;
    double creditsBalance = 0;
    engine::DateTime time = NoDateTime;
};

class BuyShipTransaction final : public BuyShipRecord<TransactionV1> {
public:
    static constexpr std::int32_t CommandId = 18;
    using BuyShipRecord::BuyShipRecord;
    std::string_view TypeName() const override { return "BuyShipTransaction"; }
};

class BuyShipTransaction_v2 final : public BuyShipRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 32;
    using BuyShipRecord::BuyShipRecord;
    std::string_view TypeName() const override { return "BuyShipTransaction_v2"; }
};

// The list comes in by non-const reference, so the caller owns it and it is filled in place.
void RegisterFloorRecords(TransactionRegistry::ClassList& classes);
