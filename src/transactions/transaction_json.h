#pragma once
// The JSON header every record's JSON starts with. A record's own JSON record derives from one of
// these and visits the base fields first, so the header keys always lead.

#include <cstdint>

#include "foundation/data_stream.h"
#include "transactions/jsonlong.h"

class TransactionV1;
class TransactionV2;

struct TransactionV1Json {
    std::int32_t cmd = 0;  // the record's type id, 0 when its class has none
    jsonlong db;           // dbVersion, unsigned
    jsonlong ts;           // timestamp ticks, signed
    NullableString gv;     // gameVersion
    NullableString gh;     // gameHash

    TransactionV1Json() = default;
    explicit TransactionV1Json(const TransactionV1& record);

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("cmd", cmd);
        fields("db", db);
        fields("ts", ts);
        fields("gv", gv);
        fields("gh", gh);
    }
};

struct TransactionV2Json : TransactionV1Json {
    NullableString preTok;  // previousToken
    NullableString seqTok;  // nextToken

    TransactionV2Json() = default;
    explicit TransactionV2Json(const TransactionV2& record);

    template <class Fields>
    void VisitFields(Fields& fields) {
        TransactionV1Json::VisitFields(fields);
        fields("preTok", preTok);
        fields("seqTok", seqTok);
    }
};
