/*
 * Keeps one manager per prefix in a function-local map and supplies what the base template leaves
 * to the concrete image: its partitions and its password. The Overwrite methods write to the
 * recovery copy alone, so LIVE stays as it is until EndServerRecovery commits. That commit calls
 * StageSecrets before the image is saved, InstallStagedSecrets before ACK is rewritten, and
 * DropStagedSecrets only after both staged files are deleted.
 */
#include "statedb/transaction_db_manager.h"

#include <map>
#include <memory>

#include "platform/credential_store.h"

namespace {

std::map<std::string, std::unique_ptr<TransactionDBManager>>& Instances() {
    static std::map<std::string, std::unique_ptr<TransactionDBManager>> instances;
    return instances;
}

}  // namespace

TransactionDBManager& TransactionDBManager::GetInstance(const NullableString& prefix) {
    const std::string key = prefix && !prefix->empty() ? *prefix : "<empty>";
    // Inserts an empty slot on first use. A returned reference stays valid as other prefixes are
    // added, but ResetInstances destroys the manager behind it.
    auto& slot = Instances()[key];
    if (!slot) slot = std::make_unique<TransactionDBManager>(prefix);
    return *slot;
}

TransactionDBManager& TransactionDBManager::Instance() { return GetInstance(std::string("v2")); }

void TransactionDBManager::ResetInstances() { Instances().clear(); }

TransactionDBManager::TransactionDBManager(NullableString prefix) : TransactionDBManagerBase(std::move(prefix)) {
    liveDB = MakeDB("LIVE");
    acknowledgedDB = MakeDB("ACK");
}

bool TransactionDBManager::OverwriteStatistics(::Statistics partition) {
    if (!recoveryDB) return false;
    recoveryDB->Statistics() = std::move(partition);
    return true;
}

bool TransactionDBManager::OverwriteTowers(::Towers partition) {
    if (!recoveryDB) return false;
    recoveryDB->Towers() = std::move(partition);
    return true;
}

bool TransactionDBManager::OverwriteInventory(::Inventory partition) {
    if (!recoveryDB) return false;
    recoveryDB->Inventory() = std::move(partition);
    return true;
}

bool TransactionDBManager::OverwriteDBId(std::uint64_t dbId) {
    if (!recoveryDB) return false;
    // After a recovery given 42, the installed LIVE starts at version 42 and the next record is
    // stamped 42.
    recoveryDB->SetLatestTransaction(dbId);
    return true;
}

bool TransactionDBManager::OverwriteUserCredentials(const std::string& userId, const std::string& password) {
    if (!recoveryDB) return false;
    recoveryDB->User().KeepCredentials(userId, password);
    return true;
}

bool TransactionDBManager::StageSecrets(TransactionDB& image) {
    const NullableString& password = image.User().Password();
    // An image without a password has nothing to stage, and the commit goes on.
    if (!password) return true;
    if (platform::Credentials().Store(image.StagedCredentialKey(), *password)) return true;
    TransactionDBManagerBaseLog().Error("The backend password of the recovered database could not be staged.");
    return false;
}

bool TransactionDBManager::InstallStagedSecrets(TransactionDB& image) {
    // Absent when an install interrupted after the move runs again: the password is in place.
    const std::optional<std::string> staged = platform::Credentials().Load(image.StagedCredentialKey());
    if (!staged) return true;
    return image.User().SetCredentials(image.User().UserID().value_or(""), *staged);
}

void TransactionDBManager::DropStagedSecrets() {
    // The recovery copy may already be released at this point, while LIVE exists from construction
    // on.
    platform::Credentials().Remove(LiveDB()->StagedCredentialKey());
}

bool TransactionDBManager::StoreUserCredentials(const std::string& userId, const std::string& password) {
    // Server_Recovery counts as loaded because the state stays there after a successful
    // EndServerRecovery, when the installed copies are in memory. A recovery still open is refused
    // by the recoveryDB test.
    const bool loaded = state == State::Ready || state == State::Server_Recovery;
    if (!loaded || recoveryDB) {
        TransactionDBManagerBaseLog().Error("Backend credentials can only be stored into a loaded database.");
        return false;
    }
    // Both copies are written even when the first fails, so the one that can be saved holds the
    // credentials; neither message names the credentials themselves.
    const bool ackStored = acknowledgedDB->User().SetCredentials(userId, password);
    const bool ackSaved = acknowledgedDB->Save();
    if (!ackSaved) TransactionDBManagerBaseLog().Error("The ACK copy could not be saved with the backend credentials.");
    const bool liveStored = liveDB->User().SetCredentials(userId, password);
    const bool liveSaved = liveDB->Save();
    if (!liveSaved) TransactionDBManagerBaseLog().Error("The LIVE copy could not be saved with the backend credentials.");
    // False can still mean partial success: when ACK's save fails and LIVE's succeeds, LIVE's
    // files are already written.
    return ackStored && ackSaved && liveStored && liveSaved;
}
