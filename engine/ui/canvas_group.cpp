/*
 * Climbs from the object to its root and refuses at the first active group with interactable off;
 * no groups means allowed.
 */
#include "engine/ui/canvas_group.h"

namespace engine {

bool GroupsAllowInteraction(const Object& object) {
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (group->IsActiveAndEnabled() && !group->interactable) return false;
        }
    }
    return true;
}

}  // namespace engine
