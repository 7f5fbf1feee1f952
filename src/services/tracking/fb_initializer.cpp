/*
 * Creates the adapter if needed and initializes it; without an engine it logs an error, and the
 * callback still runs.
 */
#include "services/tracking/fb_initializer.h"

#include "foundation/logger.h"
#include "services/tracking/fb_manager.h"

void FBInitializer::InitTrackingLib(std::function<void()> callback) {
    if (FBManager* manager = FBManager::Instance()) {
        manager->Initialize();
    } else {
        Logger("Facebook").Error("No engine to keep the social network adapter on; app events are not reported");
    }
    if (callback) callback();
}
