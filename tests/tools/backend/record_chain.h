#pragma once
// Records made the way the game's database manager makes them (version, tokens, apply onto the
// player's database), and the upload text the client sends for them.

#include <memory>
#include <string>
#include <vector>

#include "statedb/transaction_db.h"
#include "transactions/i_transaction.h"

class RecordChain {
public:
    // Stamps the record for the chain's database, applies it there and keeps its JSON.
    const std::string& Add(std::unique_ptr<ITransaction> record);

    const TransactionDB& Database() const { return db; }
    const std::vector<std::string>& Jsons() const { return jsons; }

private:
    TransactionDB db;
    std::vector<std::string> jsons;
};

// Base64 of "[" + records joined by "," + "]".
std::string UploadPayload(const std::vector<std::string>& records);
