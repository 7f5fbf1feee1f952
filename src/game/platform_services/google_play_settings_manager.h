#pragma once
// Whether the player wants to be signed in to the games service automatically.
//
// "gpgs_settings.dat" in the data folder, plain (no digest, no twin), little-endian, 6 bytes:
// int32 version 1, bool hasStoredGoogleSignIn, bool signInAutomatic. Written in place over any
// existing file. Missing, short or of another version: the defaults (nothing stored, automatic
// sign-in on), without a log line. Main thread only.

#include <cstdint>

#include "foundation/logger.h"

class GooglePlaySettingsManager {
public:
    static constexpr const char* FileName = "gpgs_settings.dat";
    static constexpr std::int32_t FileVersion = 1;

    // The one manager; made on first use, which reads the file.
    static GooglePlaySettingsManager& Instance();
    // Forgets it, so the next use reads the file again.
    static void ResetInstance();

    // The stored choice; true until one is stored.
    bool IsAutoSignIn() const;
    // Stores `signedIn` as the choice and saves.
    void SetSignedIn(bool signedIn);

    // The two fields as read or last stored.
    bool HasStoredGoogleSignIn() const { return hasStoredGoogleSignIn; }
    bool SignInAutomatic() const { return signInAutomatic; }

private:
    void load();
    void save();

    static Logger log;

    bool hasStoredGoogleSignIn = false;
    bool signInAutomatic = true;
};
