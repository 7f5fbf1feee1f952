#pragma once
// The store of this run and the shop beside the lifecycle. The store is the stand-in: products
// from assets/platform/StoreCatalogue.json, its purchases in its own folder outside the data
// folder, so a wiped data folder keeps them as a reinstall would.
//
//   InstallStore(folder, outcomes);          // once, before the first scene
//   LocalStoreDialog::Attach(world, *InstalledStore());
//   BuildShopContexts(world);                // by the first scene, beside the lifecycle

#include <filesystem>
#include <vector>

#include "platform/store/local_store.h"

namespace engine {
class World;
}

// $XDG_STATE_HOME/SpaceTowers/store, ~/.local/state/SpaceTowers/store without the variable.
std::filesystem::path DefaultStoreFolder();

// Makes the store stand-in over `folder` with the scripted outcomes; it lives for the whole run.
// Nothing is read yet: the shop initialises it when it starts.
void InstallStore(const std::filesystem::path& folder, std::vector<platform::StoreOutcome> outcomes);
// The installed store, or null before InstallStore.
platform::LocalStore* InstalledStore();

// Registers the flow's screens and makes the premium shop and the purchase fallback, both kept
// across scene loads, once. Without an installed store or catalogue the shop stays uninitialised.
void BuildShopContexts(engine::World& world);
