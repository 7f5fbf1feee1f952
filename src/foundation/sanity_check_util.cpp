/*
 * Checks that a link has text and no spaces, reporting the first problem found and stopping there.
 */
#include "foundation/sanity_check_util.h"

bool SanityCheckUtil::checkLink(const NullableString& link, std::string_view name, const void* context,
                                ISanityCheckLogger& logger) {
    // Null is tested first because `link->` needs a value.
    if (!link || link->empty()) {
        logger.Log("Link " + std::string(name) + " is empty.", context);
        return false;
    }
    if (link->find(' ') != std::string::npos) {
        logger.Log("Link " + std::string(name) + " contains spaces.", context);
        return false;
    }
    return true;
}
