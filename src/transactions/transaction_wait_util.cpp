#include "transactions/transaction_wait_util.h"

#include "statedb/i_transaction_db_manager.h"

void TransactionWaitUtil::AddCallback(std::uint64_t transactionId, Callback callback) {
    waitingList.emplace_back(transactionId, std::move(callback));
}

void TransactionWaitUtil::ProcessUpdates() {
    const std::uint64_t acknowledged = manager.LatestAckTransaction();
    std::vector<Callback> due;
    for (std::size_t i = waitingList.size(); i-- > 0;) {
        if (waitingList[i].first <= acknowledged) {
            due.push_back(std::move(waitingList[i].second));
            waitingList.erase(waitingList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // The list is settled before any callback runs, so a callback may add entries safely.
    for (Callback& callback : due) {
        if (callback) callback();
    }
}
