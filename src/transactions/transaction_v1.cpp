/*
 * Fills a record's header when it is created and moves the four header fields between the record,
 * the binary stream and the JSON form. The stream is read back by position, so Serialize and
 * Deserialize have to keep one field order, and TransactionV2 calls both before handling its own
 * fields.
 */
#include "transactions/transaction_v1.h"

#include "engine/system/application.h"
#include "engine/system/clock.h"
#include "engine/system/engine_log.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"

TransactionV1::TransactionV1()
    : gameVersion(engine::App().Facts().version),
      gameHash(TransactionRegistry::BuildHash()),
      timestamp(engine::UtcNow().ticks) {
    if (!gameHash || gameHash->empty()) engine::WriteLog(engine::LogChannel::Error, "No buildHash defined!");
}

void TransactionV1::Serialize(DataStream& stream) const {
    stream.Write(dbVersion);
    stream.Write(timestamp);
    stream.Write(gameVersion);
    stream.Write(gameHash);
}

void TransactionV1::Deserialize(DataStream& stream) {
    dbVersion = stream.ReadULong();
    timestamp = stream.ReadLong();
    gameVersion = stream.ReadString();
    gameHash = stream.ReadString();
}

void TransactionV1::fromJson(const TransactionV1Json& json) {
    dbVersion = json.db.ULongValue();
    timestamp = json.ts.LongValue();
    gameVersion = json.gv;
    gameHash = json.gh;
}

// The type id comes from the process-wide manager, so building a JSON form may also create that
// manager.
TransactionV1Json::TransactionV1Json(const TransactionV1& record)
    : cmd(TransactionV1Manager::Instance().GetTypeOfTransaction(record)),
      db(jsonlong::From(record.DBVersion())),
      ts(jsonlong::From(record.Timestamp())),
      gv(record.GameVersion()),
      gh(record.GameHash()) {}
