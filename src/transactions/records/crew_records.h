#pragma once
// Hiring crew members for a tower and putting them on or taking them off a ship's crew slots.
//
// Hire, binary after the header and JSON alike: string towerId "tid", string crewMemberId "id",
// string name "na", string characterId "cid", int32 tier "ti", double purchaseCost "pc", perks
// "pe" (binary: int32 count, then per perk int32 type and float value; JSON: [{"t", "v"}]),
// double creditsBalance "crb", date-time time "time"; then bool adWatched "ad" (ids 20, 28) or
// int32 videoResult "vr" (ids 73, 85).
// Assign: string towerId "tid", int32 floorId "fid", int32 shipId "sid", int32 slot "sl", string
// crewMemberId "id". Resign: the same without the member id.

#include <vector>

#include "statedb/partitions/towers_crew.h"
#include "transactions/records/catalogue_record.h"
#include "transactions/stored_enums.h"
#include "transactions/transaction_registry.h"

// What a hire record carries besides the member and the balance.
enum class HireSettlement {
    Nothing,      // first version
    AdWatched,    // bool "ad": a watched ad is counted
    VideoResult,  // int32 "vr": only VideoAd is counted
};

template <class Header, HireSettlement Settlement>
class CrewHireRecord : public CatalogueRecord<Header> {
public:
    CrewHireRecord() = default;

    // The balance after paying for the hire and the time the hire was started.
    void SetCreditsBalance(double balance, engine::DateTime at) {
        creditsBalance = balance;
        time = at;
    }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Stores the member under its id (replacing one of that id), sets the balance and counts a
    // rewarded ad where the version says so. The same on a replay.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct jsonPerk {
        CrewMemberPerkTypes t = CrewMemberPerkTypes::None;
        float v = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            fields("t", t);
            fields("v", v);
        }
    };

    struct json : JsonHeaderOf<Header>::type {
        NullableString tid;
        NullableString id;
        NullableString na;
        NullableString cid;
        std::int32_t ti = 0;
        double pc = 0;
        std::vector<jsonPerk> pe;
        double crb = 0;
        std::int32_t time = 0;
        bool ad = false;
        VideoResult vr = VideoResult::None;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("tid", tid);
            fields("id", id);
            fields("na", na);
            fields("cid", cid);
            fields("ti", ti);
            fields("pc", pc);
            fields("pe", pe);
            fields("crb", crb);
            fields("time", time);
            if constexpr (Settlement == HireSettlement::AdWatched) fields("ad", ad);
            if constexpr (Settlement == HireSettlement::VideoResult) fields("vr", vr);
        }
    };

protected:
    // Copies the member's values; the record keeps no reference to it.
    CrewHireRecord(NullableString towerId, const TowersTowerCrewMember& member);

    bool adWatched = false;
    VideoResult videoResult = VideoResult::None;

private:
    NullableString towerId;
    NullableString crewMemberId;
    NullableString name;
    NullableString characterId;
    std::int32_t tier = 0;
    double purchaseCost = 0;
    std::vector<PerkPair> perks;
    double creditsBalance = 0;
    engine::DateTime time = NoDateTime;
};

class AddCrewMemberTransaction final : public CrewHireRecord<TransactionV1, HireSettlement::Nothing> {
public:
    static constexpr std::int32_t CommandId = 15;
    AddCrewMemberTransaction() = default;
    AddCrewMemberTransaction(NullableString towerId, const TowersTowerCrewMember& member)
        : CrewHireRecord(std::move(towerId), member) {}
    std::string_view TypeName() const override { return "AddCrewMemberTransaction"; }
};

class AddCrewMemberTransaction_v2 final : public CrewHireRecord<TransactionV1, HireSettlement::AdWatched> {
public:
    static constexpr std::int32_t CommandId = 20;
    AddCrewMemberTransaction_v2() = default;
    AddCrewMemberTransaction_v2(NullableString towerId, bool adWatched, const TowersTowerCrewMember& member)
        : CrewHireRecord(std::move(towerId), member) {
        this->adWatched = adWatched;
    }
    std::string_view TypeName() const override { return "AddCrewMemberTransaction_v2"; }
};

class AddCrewMemberTransaction_v3 final : public CrewHireRecord<TransactionV2, HireSettlement::AdWatched> {
public:
    static constexpr std::int32_t CommandId = 28;
    AddCrewMemberTransaction_v3() = default;
    AddCrewMemberTransaction_v3(NullableString towerId, bool adWatched, const TowersTowerCrewMember& member)
        : CrewHireRecord(std::move(towerId), member) {
        this->adWatched = adWatched;
    }
    std::string_view TypeName() const override { return "AddCrewMemberTransaction_v3"; }
};

class AddCrewMemberTransaction_v4 final : public CrewHireRecord<TransactionV2, HireSettlement::VideoResult> {
public:
    static constexpr std::int32_t CommandId = 73;
    AddCrewMemberTransaction_v4() = default;
    AddCrewMemberTransaction_v4(NullableString towerId, std::int32_t videoResult, const TowersTowerCrewMember& member)
        : CrewHireRecord(std::move(towerId), member) {
        this->videoResult = static_cast<VideoResult>(videoResult);
    }
    std::string_view TypeName() const override { return "AddCrewMemberTransaction_v4"; }
};

class AddCrewMemberTransaction_v5 final : public CrewHireRecord<TransactionV2, HireSettlement::VideoResult> {
public:
    static constexpr std::int32_t CommandId = 85;
    AddCrewMemberTransaction_v5() = default;
    AddCrewMemberTransaction_v5(NullableString towerId, std::int32_t videoResult, const TowersTowerCrewMember& member)
        : CrewHireRecord(std::move(towerId), member) {
        this->videoResult = static_cast<VideoResult>(videoResult);
    }
    std::string_view TypeName() const override { return "AddCrewMemberTransaction_v5"; }
};

template <class Header>
class CrewAssignRecord : public CatalogueRecord<Header> {
public:
    CrewAssignRecord() = default;
    CrewAssignRecord(NullableString towerId, std::int32_t floorId, std::int32_t shipId, std::int32_t slot,
                     NullableString crewMemberId)
        : towerId(std::move(towerId)),
          floorId(floorId),
          shipId(shipId),
          slot(slot),
          crewMemberId(std::move(crewMemberId)) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Holds when the member is one of the tower's crew. Looking the tower up registers an empty
    // one when the database has none of that id.
    bool CheckPreConditions(TransactionDBBase& db) override;
    // Puts the member into the slot, replacing whoever sat there.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : JsonHeaderOf<Header>::type {
        NullableString tid;
        std::int32_t fid = 0;
        std::int32_t sid = 0;
        std::int32_t sl = 0;
        NullableString id;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("tid", tid);
            fields("fid", fid);
            fields("sid", sid);
            fields("sl", sl);
            fields("id", id);
        }
    };

private:
    NullableString towerId;
    std::int32_t floorId = 0;
    std::int32_t shipId = 0;
    std::int32_t slot = 0;
    NullableString crewMemberId;
};

class AssignCrewMemberTransaction final : public CrewAssignRecord<TransactionV1> {
public:
    static constexpr std::int32_t CommandId = 16;
    using CrewAssignRecord::CrewAssignRecord;
    std::string_view TypeName() const override { return "AssignCrewMemberTransaction"; }
};

class AssignCrewMemberTransaction_v2 final : public CrewAssignRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 31;
    using CrewAssignRecord::CrewAssignRecord;
    std::string_view TypeName() const override { return "AssignCrewMemberTransaction_v2"; }
};

template <class Header>
class CrewResignRecord : public CatalogueRecord<Header> {
public:
    CrewResignRecord() = default;
    CrewResignRecord(NullableString towerId, std::int32_t floorId, std::int32_t shipId, std::int32_t slot)
        : towerId(std::move(towerId)), floorId(floorId), shipId(shipId), slot(slot) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Empties the slot; the member stays in the tower's crew.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : JsonHeaderOf<Header>::type {
        NullableString tid;
        std::int32_t fid = 0;
        std::int32_t sid = 0;
        std::int32_t sl = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("tid", tid);
            fields("fid", fid);
            fields("sid", sid);
            fields("sl", sl);
        }
    };

private:
    NullableString towerId;
    std::int32_t floorId = 0;
    std::int32_t shipId = 0;
    std::int32_t slot = 0;
};

class ResignCrewMemberTransaction final : public CrewResignRecord<TransactionV1> {
public:
    static constexpr std::int32_t CommandId = 17;
    using CrewResignRecord::CrewResignRecord;
    std::string_view TypeName() const override { return "ResignCrewMemberTransaction"; }
};

class ResignCrewMemberTransaction_v2 final : public CrewResignRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 43;
    using CrewResignRecord::CrewResignRecord;
    std::string_view TypeName() const override { return "ResignCrewMemberTransaction_v2"; }
};

void RegisterCrewRecords(TransactionRegistry::ClassList& classes);
