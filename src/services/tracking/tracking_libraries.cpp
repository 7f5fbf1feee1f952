/*
 * Enters both adapters' static InitTrackingLib functions in the library table under one shared
 * group name, each with its own class name.
 */
#include "services/tracking/tracking_libraries.h"

#include "foundation/library_initializer_table.h"
#include "services/tracking/fb_initializer.h"
#include "services/tracking/tenjin_manager.h"

void RegisterTrackingLibraries() {
    LibraryInitializerTable::Register("Tracking", "TenjinManager", "InitTrackingLib", &TenjinManager::InitTrackingLib);
    LibraryInitializerTable::Register("Tracking", "FBInitializer", "InitTrackingLib", &FBInitializer::InitTrackingLib);
}
