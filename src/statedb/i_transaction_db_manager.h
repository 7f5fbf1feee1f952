#pragma once
// What the backend sync needs of a database manager: the versions of both copies, the
// acknowledgement and the journal.

#include <cstdint>

class TransactionManager;

class ITransactionDBManager {
public:
    virtual ~ITransactionDBManager() = default;

    virtual std::uint64_t LatestAckTransaction() const = 0;
    virtual std::uint64_t LatestLiveTransaction() const = 0;
    // Replays the journal below `dbId` onto ACK and saves it; true when ACK now stands at `dbId`.
    virtual bool CanReapplyAcknowledgedDB(std::uint64_t dbId) = 0;
    // The same, then trims the journal up to what ACK saved.
    virtual void ApplyAckTransactions(std::uint64_t transactionId) = 0;
    // The journal of the manager's prefix.
    virtual ::TransactionManager& TransactionManager() = 0;
};
