/*
 * Chooses a store link by exact, case-sensitive platform name; the overload without arguments
 * passes in the running application's platform.
 */
#include "game/balancing/application_links.h"

#include "engine/system/application.h"

std::string ApplicationLinks::StoreLink() const { return StoreLink(engine::App().Facts().platform); }

std::string ApplicationLinks::StoreLink(std::string_view platform) const {
    if (platform == "Android") return androidLink;
    if (platform == "iOS") return iosLink;
    return {};
}
