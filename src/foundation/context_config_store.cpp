/*
 * Holds the one shared store, built on the first Instance call.
 */
#include "foundation/context_config_store.h"

ContextConfigStore& ContextConfigStore::Instance() {
    static ContextConfigStore instance;
    return instance;
}
