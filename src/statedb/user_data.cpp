/*
 * Holds a user id and password in memory, writes only the user id to the blob and keeps the
 * password in the credential storage. After Deserialize, MoveLegacyPassword must run to store a
 * password that came from the blob itself.
 */
#include "statedb/user_data.h"

#include "platform/credential_store.h"
#include "statedb/partitions/blob_reading.h"

UserData::UserData(CredentialKey credentialKey) : credentialKey(std::move(credentialKey)) {}

std::string UserData::Key() const { return credentialKey ? credentialKey() : std::string(); }

bool UserData::HasCredentials() const { return userId && !userId->empty() && password && !password->empty(); }

bool UserData::SetCredentials(const std::string& newUserId, const std::string& newPassword) {
    userId = newUserId;
    password = newPassword;
    // The new password replaces one read from a blob, so MoveLegacyPassword has nothing left to
    // move.
    legacyPasswordRead = false;
    if (platform::Credentials().Store(Key(), newPassword)) return true;
    TransactionDBLog().Error("The backend password could not be put into the credential storage.");
    return false;
}

void UserData::KeepCredentials(const std::string& newUserId, const std::string& newPassword) {
    userId = newUserId;
    password = newPassword;
    legacyPasswordRead = false;
}

void UserData::Serialize(DataStream& stream) const {
    stream.Write(std::int32_t{1});
    stream.Write(userId);
    stream.Write(NullableString());
}

void UserData::Deserialize(DataStream& stream) {
    if (!ReadKnownVersion(stream, 1, 1, "Unknown UserData data blob version: ")) return;
    userId = stream.ReadString();
    NullableString passwordField = stream.ReadString();
    // A failed read leaves the password and its flag untouched, though userId has already been
    // replaced.
    if (stream.Failed()) return;
    legacyPasswordRead = passwordField.has_value();
    password = legacyPasswordRead ? std::move(passwordField) : platform::Credentials().Load(Key());
}

bool UserData::MoveLegacyPassword() {
    if (!legacyPasswordRead) return true;
    // The flag is true only while password holds a value, which makes the dereference valid. On
    // refusal it stays set, so a later call tries again.
    if (!platform::Credentials().Store(Key(), *password)) {
        TransactionDBLog().Error("The backend password could not be moved into the credential storage.");
        return false;
    }
    legacyPasswordRead = false;
    return true;
}
