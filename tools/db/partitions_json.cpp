/*
 * Parses each partition's own JSON text into the caller's object, which keeps keys in insertion
 * order.
 */
#include "partitions_json.h"

#include "statedb/transaction_db.h"

void AddPartitionsJson(const TransactionDB& db, nlohmann::ordered_json& out) {
    out["statistics"] = nlohmann::ordered_json::parse(db.Statistics().ToJson());
    out["towers"] = nlohmann::ordered_json::parse(db.Towers().ToJson());
    out["inventory"] = nlohmann::ordered_json::parse(db.Inventory().ToJson());
}
