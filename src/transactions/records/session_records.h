#pragma once
// The start and end of a play session.
//
// Session start, binary after the header: date-time time. JSON: "time".
// Session end, binary after the header: double creditsBalance, date-time time, time span
// playTime. JSON: "time", "crb", "pt" (the balance comes first in the binary form only).

#include "transactions/records/catalogue_record.h"
#include "transactions/transaction_registry.h"

template <class Header>
class SessionStartRecord : public CatalogueRecord<Header> {
public:
    SessionStartRecord() = default;
    explicit SessionStartRecord(engine::DateTime time) : time(time) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // One more session, starting at `time`, also when the session before was never ended.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : JsonHeaderOf<Header>::type {
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("time", time);
        }
    };

private:
    engine::DateTime time = NoDateTime;
};

class SessionStartTransaction final : public SessionStartRecord<TransactionV1> {
public:
    static constexpr std::int32_t CommandId = 8;
    using SessionStartRecord::SessionStartRecord;
    std::string_view TypeName() const override { return "SessionStartTransaction"; }
};

class SessionStartTransaction_v2 final : public SessionStartRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 45;
    using SessionStartRecord::SessionStartRecord;
    std::string_view TypeName() const override { return "SessionStartTransaction_v2"; }
};

template <class Header>
class SessionEndRecord : public CatalogueRecord<Header> {
public:
    SessionEndRecord() = default;
    SessionEndRecord(engine::DateTime time, engine::TimeSpan playTime, double creditsBalance)
        : creditsBalance(creditsBalance), time(time), playTime(playTime) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Stores the balance and adds the whole seconds of the play time, so a record applied twice
    // to one copy counts its play time twice.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : JsonHeaderOf<Header>::type {
        std::int32_t time = 0;
        double crb = 0;
        std::int32_t pt = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("time", time);
            fields("crb", crb);
            fields("pt", pt);
        }
    };

private:
    double creditsBalance = 0;
    engine::DateTime time = NoDateTime;
    engine::TimeSpan playTime;
};

class SessionEndTransaction final : public SessionEndRecord<TransactionV1> {
public:
    static constexpr std::int32_t CommandId = 9;
    using SessionEndRecord::SessionEndRecord;
    std::string_view TypeName() const override { return "SessionEndTransaction"; }
};

class SessionEndTransaction_v2 final : public SessionEndRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 44;
    using SessionEndRecord::SessionEndRecord;
    std::string_view TypeName() const override { return "SessionEndTransaction_v2"; }
};

void RegisterSessionRecords(TransactionRegistry::ClassList& classes);
