#pragma once
// The three game-state partitions of a database image as the tools print them: each partition's
// own JSON, under "statistics", "towers" and "inventory".

#include <nlohmann/json.hpp>

class TransactionDB;

void AddPartitionsJson(const TransactionDB& db, nlohmann::ordered_json& out);
