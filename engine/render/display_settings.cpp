/*
 * Holds the single DisplaySettings instance, built on the first call.
 */
#include "engine/render/display_settings.h"

namespace engine {

DisplaySettings& Display() {
    static DisplaySettings settings;
    return settings;
}

}  // namespace engine
