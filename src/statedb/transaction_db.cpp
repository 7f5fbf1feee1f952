/*
 * Joins the user data and the three partitions into one database image and supplies the content
 * hooks that TransactionDBBase calls to save, load and reset it. Writing and reading go through
 * the parts in the same order. A load is staged in copies and taken over only when the whole blob
 * was read, and a sequence token is set on all three partitions at once.
 */
#include "statedb/transaction_db.h"

#include "engine/system/application.h"
#include "platform/credential_store.h"
#include "statedb/partitions/partition_log.h"
#include "transactions/token_quorum.h"

// UserData gets a callback instead of a finished key, so folder and prefix are looked up when it
// asks. The callback holds `this` and must not be used after this object is gone.
TransactionDB::TransactionDB() : user([this] { return CredentialKey(); }) {}

std::string TransactionDB::CredentialKey() const {
    // A null prefix and an empty one give the same key.
    return platform::DatabaseCredentialKey(engine::App().DataFolder().string(), Prefix().value_or(""));
}

NullableString TransactionDB::SequenceToken() const {
    TokenQuorum quorum;
    quorum.AddToken(statistics.SequenceToken());
    quorum.AddToken(towers.SequenceToken());
    quorum.AddToken(inventory.SequenceToken());
    return quorum.Token();
}

void TransactionDB::SetSequenceToken(const NullableString& token) {
    statistics.SetSequenceToken(token);
    towers.SetSequenceToken(token);
    inventory.SetSequenceToken(token);
}

void TransactionDB::serialize_internal(DataStream& stream) const {
    // The parts follow one another without lengths, so a change of their order or number needs a
    // new version and a matching branch in deserialize_internal.
    stream.Write(std::int32_t{4});
    user.Serialize(stream);
    statistics.Serialize(stream);
    towers.Serialize(stream);
    inventory.Serialize(stream);
}

void TransactionDB::deserialize_internal(DataStream& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version < 1 || version > 4) {
        TransactionDBLog().Error("Unknown data blob version: " + std::to_string(version));
        return;
    }
    // The parts are read into copies and taken together, so a blob that fails half-way leaves the
    // image as it was.
    UserData stagedUser = user;
    ::Statistics stagedStatistics = statistics;
    ::Towers stagedTowers = towers;
    ::Inventory stagedInventory = inventory;
    stagedUser.Deserialize(stream);
    // The staged parts start with the current content, so a part the version lacks is moved back
    // unchanged below.
    if (version >= 2) stagedStatistics.Deserialize(stream);
    if (version >= 3) stagedTowers.Deserialize(stream);
    if (version >= 4) stagedInventory.Deserialize(stream);
    if (stream.Failed()) return;
    user = std::move(stagedUser);
    statistics = std::move(stagedStatistics);
    towers = std::move(stagedTowers);
    inventory = std::move(stagedInventory);
    // Runs after the failure check and on the user data that was taken over, so a blob that fails
    // to read never gets here.
    user.MoveLegacyPassword();
}

void TransactionDB::reset_internal() {
    // The fresh UserData needs the key callback again, as in the constructor.
    user = UserData([this] { return CredentialKey(); });
    statistics = ::Statistics();
    towers = ::Towers();
    inventory = ::Inventory();
}
