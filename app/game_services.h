#pragma once
// The game's process-wide wiring, made once where the executable starts: every small interface
// and class table whose implementation exists is installed here, so the running game answers as
// its tests do. Parts that install themselves while they live (scene hubs, contexts, screen
// layers) are not listed; they come and go with their scenes.

#include <optional>
#include <string>

namespace engine {
class World;
}

// Installs the record catalogue the journal is read with, the game's condition types that
// stored condition lists decode to, the stored consent and the device's local settings (read from
// the data folder, so the app's data folder must be set first), the tracking hub as the purchase
// tracker and the tracking libraries it starts, and the ad library under "Ads". Nothing needs
// undoing at exit. Calling it again changes nothing.
void InstallGameServices();

// Installs the device's games service, local notifications, ad network and advertising id over
// the device folder of this run (platform::Device()), the app started as if the notification
// `launchedFrom` had been tapped. Without a device folder there are none, and the adapters only
// log.
void InstallDeviceServices(const std::optional<std::string>& launchedFrom);

namespace engine {
class World;
}

// Puts up the device's parts that live in the engine, on objects kept across scene loads: the ad
// network's full-screen ads over the app and the receiver of the device id. Once per engine,
// after InstallDeviceServices.
void InstallDeviceStandIns(engine::World& world);

// Installs the backend client's services in place of the disconnected ones, over the backend at
// `backendAddress`, trusting the certificate authorities of `caFile` for wss:// when given;
// without this call the game syncs with nothing.
void InstallBackendServices(const std::string& backendAddress, const std::optional<std::string>& caFile = std::nullopt);
// The previous backend at `baseAddress` ("http://..." or "https://..."), for the move of a player
// who started there; https trusts the PEM file `caFile` in place of the system's store when given.
void InstallPreviousBackend(const std::string& baseAddress, const std::optional<std::string>& caFile);

// In a build with cheats, registers them and builds the cheat menu's layer (C key or four
// fingers); in any other build nothing is made.
void InstallCheatTools(engine::World& world);
