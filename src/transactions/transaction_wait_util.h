#pragma once
// Runs callbacks once the backend has acknowledged a given transaction id. The owner polls it once
// per frame.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class ITransactionDBManager;

class TransactionWaitUtil {
public:
    using Callback = std::function<void()>;

    // `manager` answers the highest acknowledged transaction id; it outlives this object.
    explicit TransactionWaitUtil(const ITransactionDBManager& manager) : manager(manager) {}

    // Waits for `transactionId`; the callback runs on the first ProcessUpdates at or after its
    // acknowledgement.
    void AddCallback(std::uint64_t transactionId, Callback callback);

    // Runs, once each, the callbacks of every waiting id at or below the acknowledged id, the most
    // recently added first, and forgets them. An entry a callback adds waits for the next call.
    void ProcessUpdates();

    std::size_t WaitingCount() const { return waitingList.size(); }

private:
    const ITransactionDBManager& manager;
    std::vector<std::pair<std::uint64_t, Callback>> waitingList;
};
