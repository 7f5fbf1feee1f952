/*
 * Appends records to one journal per prefix, repairs it at start-up, reads upload batches from it
 * and trims it. Repair and trim write the entries they keep to the backup before they copy them
 * over the journal. Two fields tie the methods together: repairFailed, set by the repair, makes
 * StoreTransaction refuse, and pendingCut carries the cut that a failed append still owes to the
 * next store.
 */
#include "statedb/transaction_manager.h"

#include <map>
#include <memory>

#include "engine/files/file_system.h"
#include "statedb/frame_budget.h"
#include "statedb/transaction_verifier.h"
#include "statedb/transaction_writer.h"

namespace {

std::map<std::string, std::unique_ptr<TransactionManager>>& Instances() {
    static std::map<std::string, std::unique_ptr<TransactionManager>> instances;
    return instances;
}

std::string BaseName(const NullableString& prefix) {
    return prefix && !prefix->empty() ? *prefix + "_transactions" : std::string("transactions");
}

}  // namespace

TransactionManager& TransactionManager::GetInstance(const NullableString& prefix) {
    const std::string key = prefix && !prefix->empty() ? *prefix : "<empty>";
    auto& slot = Instances()[key];
    if (!slot) slot = std::make_unique<TransactionManager>(prefix);
    return *slot;
}

// Destroys the managers, so a reference obtained earlier from GetInstance dangles after this.
void TransactionManager::ResetInstances() { Instances().clear(); }

TransactionManager::TransactionManager(NullableString prefix) : prefix(std::move(prefix)) {}

std::string TransactionManager::GetFileName() const { return BaseName(prefix) + ".dat"; }

std::string TransactionManager::GetBackupFileName() const { return BaseName(prefix) + ".bak"; }

bool TransactionManager::StoreTransaction(const ITransaction& record) {
    if (repairFailed) return false;
    if (pendingCut) {
        // A half entry from an earlier failed append is still at the end: it must go before
        // anything else may follow it.
        if (!engine::Files().Truncate(GetFileName(), *pendingCut)) return false;
        pendingCut.reset();
    }
    TransactionWriter writer(GetFileName());
    const bool written = writer.WriteTransaction(record);
    // The writer dies with this call, so the manager takes the owed cut over. If an append at
    // length 300 leaves 20 bytes that cannot be cut off, this holds 300 and the next store
    // truncates to 300 first.
    pendingCut = writer.PendingCut();
    writer.Close();
    return written;
}

bool TransactionManager::Rewrite(const engine::Bytes& entries) {
    auto& files = engine::Files();
    const std::string journal = GetFileName();
    const std::string backup = GetBackupFileName();
    // The writer only appends, so an old backup must go first or its entries would stand in front
    // of the new ones.
    if (!files.Delete(backup)) return false;
    TransactionWriter writer(backup);
    if (!entries.empty() && !writer.WriteEntries(entries)) return false;
    writer.Close();
    if (!files.Copy(backup, journal)) return false;
    // The journal is whole again: a cut still owed to it is void.
    pendingCut.reset();
    files.Delete(backup);
    return true;
}

// Each way out sets repairFailed, so Repaired() answers for the latest run.
engine::Routine TransactionManager::EnsureValidTransactionFile(std::vector<TransactionPtr>* verified) {
    auto& files = engine::Files();
    const std::string journal = GetFileName();
    const std::string backup = GetBackupFileName();

    auto chosen = std::make_unique<TransactionVerifier>(journal);
    co_await chosen->ReadAllCo();

    if (files.Exists(backup)) {
        auto fromBackup = std::make_unique<TransactionVerifier>(backup);
        co_await fromBackup->ReadAllCo();
        // Strictly higher, because a crash while the backup was being written leaves it
        // incomplete. With a journal of 5 to 9 and a backup that got as far as 8, the journal
        // stays; with a journal cut off at 7 and a backup up to 9, the backup wins.
        if (fromBackup->HighestTransaction() > chosen->HighestTransaction()) {
            if (!files.Copy(backup, journal)) {
                // The backup stays; the next start takes it back.
                repairFailed = true;
                co_return;
            }
            pendingCut.reset();
            files.Delete(backup);
            // The journal now equals the backup, so the checks below go on with what was read from
            // the backup.
            chosen = std::move(fromBackup);
        }
    }

    // Stray bytes do not count as an error, so they are asked for separately.
    if (!chosen->HasError() && !chosen->StrayBytesSeen()) {
        repairFailed = false;
        if (verified) *verified = chosen->TakeValidatedTransactions();
        co_return;
    }

    // Rewrite in slices of one frame budget each, so a long journal does not stall a frame; the
    // backup grows by whole entries and only a complete backup is copied over the journal.
    const engine::Bytes entries = chosen->ValidatedEntries();
    const std::vector<std::size_t> ends = chosen->ValidatedEntryEnds();
    if (ends.empty()) {
        // Nothing valid: the journal starts over empty.
        repairFailed = !files.Truncate(journal, 0);
        if (verified && !repairFailed) verified->clear();
        co_return;
    }
    if (!files.Delete(backup)) {
        repairFailed = true;
        co_return;
    }
    TransactionWriter writer(backup);
    FrameBudget budget;
    std::size_t sliceStart = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const bool last = i + 1 == ends.size();
        // Asked once per entry, so that writing a slice and waiting afterwards rest on the same
        // answer. With ends 40, 90, 130 and the budget spent at the second entry, bytes 0 to 90
        // are written, a frame passes, and the last entry writes 90 to 130.
        const bool spent = budget.Spent();
        if (!last && !spent) continue;
        const auto slice = engine::ByteView(entries).subspan(sliceStart, ends[i] - sliceStart);
        if (!writer.WriteEntries(slice)) {
            repairFailed = true;
            co_return;
        }
        sliceStart = ends[i];
        if (spent && !last) {
            co_await engine::NextFrame{};
            budget.Restart();
        }
    }
    writer.Close();
    if (!files.Copy(backup, journal)) {
        repairFailed = true;
        co_return;
    }
    pendingCut.reset();
    files.Delete(backup);
    repairFailed = false;
    if (verified) *verified = chosen->TakeValidatedTransactions();
}

std::vector<TransactionPtr> TransactionManager::GetTransactions(std::uint64_t minTransaction, std::int32_t count) {
    std::vector<TransactionPtr> batch;
    TransactionPtr previous;
    TransactionReader reader = GetTransactionReader();
    // Count 2 lets the loop run at sizes 0, 1 and 2 and stops it at 3. The signed comparison makes
    // a negative count yield an empty batch.
    while (!reader.EndReached() && !reader.HasError() && static_cast<std::int64_t>(batch.size()) <= count) {
        TransactionPtr record = reader.ReadNext();
        if (!record) continue;
        if (record->DBVersion() < minTransaction) continue;
        // previous shares its record with the batch's last element, so merging changes the batch
        // in place without growing it.
        if (previous && previous->CanBeMerged(*record)) {
            previous->Merge(*record);
            continue;
        }
        batch.push_back(record);
        previous = std::move(record);
    }
    reader.Close();
    return batch;
}

bool TransactionManager::DeleteTransaction(std::uint64_t dbVersion) {
    TransactionReader reader = GetTransactionReader();
    engine::Bytes kept;
    while (!reader.EndReached() && !reader.HasError()) {
        TransactionPtr record = reader.ReadNext();
        if (!record || record->DBVersion() < dbVersion) continue;
        // Copied as raw bytes, without encoding the record again, and before the next ReadNext,
        // which resets the entry's size.
        const auto entry = reader.LastEntry();
        kept.insert(kept.end(), entry.begin(), entry.end());
    }
    reader.Close();
    if (kept.empty()) {
        // Only the journal goes: a backup left by a failed repair is what the next start takes back.
        if (!engine::Files().Delete(GetFileName())) return false;
        pendingCut.reset();
        return true;
    }
    return Rewrite(kept);
}

bool TransactionManager::DeleteTransactions() {
    auto& files = engine::Files();
    // Both deletions are tried even if the first fails. The backup goes first: left alone beside a
    // missing journal, it would be taken back by the next repair.
    const bool backupGone = files.Delete(GetBackupFileName());
    const bool journalGone = files.Delete(GetFileName());
    if (journalGone) pendingCut.reset();
    return backupGone && journalGone;
}
