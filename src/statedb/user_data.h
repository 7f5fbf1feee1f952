#pragma once
// The backend credentials of one database: the user id, and the password the backend generated at
// registration. The password rests only in the platform's protected credential storage, one entry
// per data folder and prefix; the blob carries its field as the null string, and neither value is
// ever written to a log.
//
// Blob version 1: string userId, string password field. A blob written before this rule may hold
// the password itself; reading it takes that password and moves it into the credential storage.

#include <functional>
#include <string>

#include "foundation/data_stream.h"

class UserData {
public:
    // `credentialKey` names the storage entry of the database this user belongs to; it is asked
    // each time, because a database learns its prefix after it is created.
    using CredentialKey = std::function<std::string()>;
    explicit UserData(CredentialKey credentialKey = {});

    const NullableString& UserID() const { return userId; }
    const NullableString& Password() const { return password; }
    // Both user id and password are non-empty.
    bool HasCredentials() const;

    // Keeps both and puts the password into the credential storage. False when the storage
    // refused it: the password is then known for this run only.
    bool SetCredentials(const std::string& userId, const std::string& password);
    // Keeps both for this copy only; the password is not stored. A server recovery's image gets
    // them this way, and its commit stages the password.
    void KeepCredentials(const std::string& userId, const std::string& password);

    void Serialize(DataStream& stream) const;
    // Reads the blob. A null password field means the password is in the credential storage and
    // is fetched from there; a present one is kept until MoveLegacyPassword stores it.
    void Deserialize(DataStream& stream);
    // Moves a password that came out of an old blob into the credential storage. False when the
    // storage refused it.
    bool MoveLegacyPassword();

private:
    std::string Key() const;

    CredentialKey credentialKey;
    NullableString userId;
    NullableString password;
    bool legacyPasswordRead = false;
};
