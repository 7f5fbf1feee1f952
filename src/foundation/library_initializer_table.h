#pragma once
// The library initializers of each tag, in calling order. Each adapter library registers its
// static initializer here at start, under its tag and with its class and function name for the
// log lines; `LibraryBase::InitializeLibsByTag` runs them. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class LibraryInitializerTable {
public:
    // The completion callback an initializer calls once its library is ready.
    using CompletionCallback = std::function<void()>;
    using InitializerFunction = std::function<void(CompletionCallback)>;

    struct Entry {
        std::string className;
        std::string functionName;
        InitializerFunction function;
    };

    // Appends the initializer to the tag's list; one already there under the same class and
    // function name stays as it is, so registering at every start of the app adds nothing.
    static void Register(std::string_view tag, std::string className, std::string functionName, InitializerFunction function);
    // The tag's initializers in registration order; empty for a tag without any.
    static std::vector<Entry> Functions(std::string_view tag);
};
