/*
 * Keeps the automatic sign-in choice in memory and mirrors it to a small file. The first Instance
 * call loads it, SetSignedIn changes both fields and writes the file straight away, and
 * IsAutoSignIn answers from memory.
 */
#include "game/platform_services/google_play_settings_manager.h"

#include <memory>

#include "engine/files/file_system.h"
#include "foundation/data_stream.h"

Logger GooglePlaySettingsManager::log("Google-Play");

namespace {

std::unique_ptr<GooglePlaySettingsManager>& Current() {
    static std::unique_ptr<GooglePlaySettingsManager> current;
    return current;
}

}  // namespace

GooglePlaySettingsManager& GooglePlaySettingsManager::Instance() {
    std::unique_ptr<GooglePlaySettingsManager>& current = Current();
    if (!current) {
        current.reset(new GooglePlaySettingsManager());
        current->load();
    }
    return *current;
}

void GooglePlaySettingsManager::ResetInstance() { Current().reset(); }

bool GooglePlaySettingsManager::IsAutoSignIn() const {
    // signInAutomatic counts only once a choice is stored. A file with both flags false still
    // gives true here, although SignInAutomatic returns false.
    if (hasStoredGoogleSignIn) return signInAutomatic;
    if (log.IsEnabled(LogSeverity::Debug)) log.Debug("Check Auto Sign in: default true");
    return true;
}

void GooglePlaySettingsManager::SetSignedIn(bool signedIn) {
    signInAutomatic = signedIn;
    hasStoredGoogleSignIn = true;
    save();
}

void GooglePlaySettingsManager::load() {
    std::optional<engine::Bytes> bytes = engine::Files().ReadAll(FileName);
    if (!bytes) return;
    MemoryStream buffer(std::move(*bytes));
    DataStream stream(buffer);
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed() || version != FileVersion) return;
    // Read into locals so that a file ending after the first flag, at 5 bytes, changes neither
    // field.
    const bool stored = stream.ReadBool();
    const bool automatic = stream.ReadBool();
    // A file cut short holds no choice.
    if (stream.Failed()) return;
    hasStoredGoogleSignIn = stored;
    signInAutomatic = automatic;
}

void GooglePlaySettingsManager::save() {
    MemoryStream buffer;
    DataStream stream(buffer);
    // The order must match load: version, stored flag, automatic flag. A change of layout needs a
    // new FileVersion, so that older files are passed over.
    stream.Write(FileVersion);
    stream.Write(hasStoredGoogleSignIn);
    stream.Write(signInAutomatic);
    // A failed write is only logged; the new choice still holds in memory.
    if (!engine::Files().WriteOver(FileName, buffer.Bytes())) log.Error("The sign-in choice could not be stored.");
}
