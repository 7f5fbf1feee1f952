/*
 * Formats libuuid's random ids as lower-case text; the dashless form is the same text with its
 * dashes erased.
 */
#include "engine/system/guid.h"

#include <uuid/uuid.h>

namespace engine {

std::string NewGuid() {
    uuid_t id;
    uuid_generate_random(id);
    // 36 characters plus the terminating NUL.
    char text[37];
    uuid_unparse_lower(id, text);
    return std::string(text, 36);
}

std::string NewGuidWithoutDashes() {
    std::string text = NewGuid();
    std::erase(text, '-');
    return text;
}

}  // namespace engine
