#pragma once
// The game core's backend interfaces (game/backend_services.h), answered by this client's
// process-wide services. Each adapter reaches its service on first use only: the services hook
// into the process-wide timer when they are made, and that needs the running engine.

#include "game/backend_services.h"

#include <optional>
#include <string>

// Installs the adapters of every service the game core calls, over the backend at
// `backendAddress` ("ws://host:port" or "wss://..."; "/live" is appended). Main thread, before
// the engine starts. With `caFile`, wss:// trusts the certificate authorities in that PEM file in
// place of the system store; the server's certificate and name are checked either way.
void InstallBackendClient(std::string backendAddress, const std::optional<std::string>& caFile = std::nullopt);

// Whether InstallBackendClient ran in this process.
bool IsBackendClientInstalled();
