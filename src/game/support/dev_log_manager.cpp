/*
 * Queues each log line in memory and then drains the queue into database transactions from the
 * front.
 */
#include "game/support/dev_log_manager.h"

#include <cstddef>

#include "statedb/transaction_db_manager.h"
#include "transactions/records/tracking_records.h"

DevLogManager& DevLogManager::Instance() {
    static DevLogManager instance;
    return instance;
}

bool DevLogManager::Log(const std::string& category, const std::string& message) {
    // Queued before the readiness check, so a new line lines up behind older ones.
    cache.push_back({category, message});
    TransactionDBManager& database = TransactionDBManager::Instance();
    if (!database.IsReady() || database.LatestLiveTransaction() == 0) return false;

    std::size_t written = 0;
    while (written < cache.size()) {
        DevLogTransaction record(cache[written].category, cache[written].message);
        if (!database.ApplyTransaction(record)) break;
        ++written;
    }
    // With three lines waiting and the third refused, two are erased and the result is false.
    cache.erase(cache.begin(), cache.begin() + static_cast<std::ptrdiff_t>(written));
    return cache.empty();
}
