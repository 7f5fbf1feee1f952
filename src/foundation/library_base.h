#pragma once
// Starts a family of adapter libraries (all ad networks, all attribution trackers) by tag.

#include <functional>
#include <string_view>

#include "foundation/library_initializer_table.h"

class LibraryBase {
public:
    using InitializerFunction = LibraryInitializerTable::InitializerFunction;

    // Calls every initializer registered under `tag`, in order, and calls `callback` once all of
    // them have reported completion (at once when there is none). Each initializer counts once,
    // however often it reports, and `callback` comes exactly once; an initializer that never
    // reports holds it back. Completions may come in a later frame, on the main thread.
    static void InitializeLibsByTag(std::string_view tag, std::function<void()> callback);
};
