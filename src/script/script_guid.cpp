/*
 * Creates editor node ids and fills in missing ones, leaving existing ids unchanged.
 */
#include "script/script_guid.h"

#include "engine/system/guid.h"

std::string NewInternalId() {
    return engine::NewGuid();
}

void EnsureInternalId(NullableString& internalId) {
    if (!internalId || internalId->empty()) internalId = NewInternalId();
}
