/*
 * Keeps one DebugScreenController across scene loads; later ones, and any in a build without
 * cheats, destroy their own object.
 */
#include "services/cheats/debug_screen_controller.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "services/cheats/cheats_build.h"

DebugScreenController* DebugScreenController::instance = nullptr;

void DebugScreenController::OnCreate() {
    if (!CheatsBuiltIn || (instance && instance != this)) {
        GetObject().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    GetObject().GetWorld().KeepAcrossSceneLoads(&GetObject().Root());
}

void DebugScreenController::OnDestroy() {
    // A rejected duplicate must not clear the survivor's pointer.
    if (instance == this) instance = nullptr;
}
