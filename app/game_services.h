#pragma once
// The game's process-wide wiring, made once where the executable starts: every small interface
// and class table whose implementation exists is installed here, so the running game answers as
// its tests do. Parts that install themselves while they live (scene hubs, contexts, screen
// layers) are not listed; they come and go with their scenes.

#include <optional>
#include <string>

// Installs the record catalogue the journal is read with, the game's condition types that
// stored condition lists decode to, the stored consent and the device's local settings (read from
// the data folder, so the app's data folder must be set first). Nothing needs undoing at exit. Calling it again changes
// nothing.
void InstallGameServices();

// Installs the backend client's services in place of the disconnected ones, over the backend at
// `backendAddress`, trusting the certificate authorities of `caFile` for wss:// when given;
// without this call the game syncs with nothing.
void InstallBackendServices(const std::string& backendAddress, const std::optional<std::string>& caFile = std::nullopt);
