/*
 * Keeps one ordered list of initializers per tag in a single process-wide map. Register fills it
 * and Functions hands out copies, so a caller can walk its list while more registrations arrive.
 */
#include "foundation/library_initializer_table.h"

#include <map>
#include <utility>

namespace {

// Built on first call, so registration from another file's static initializer finds it ready. The
// transparent std::less<> allows lookup by string_view without building a string.
std::map<std::string, std::vector<LibraryInitializerTable::Entry>, std::less<>>& Table() {
    static std::map<std::string, std::vector<LibraryInitializerTable::Entry>, std::less<>> table;
    return table;
}

}  // namespace

void LibraryInitializerTable::Register(std::string_view tag, std::string className, std::string functionName,
                                       InitializerFunction function) {
    auto& table = Table();
    auto found = table.find(tag);
    if (found == table.end()) found = table.emplace(std::string(tag), std::vector<Entry>()).first;
    for (const Entry& entry : found->second) {
        if (entry.className == className && entry.functionName == functionName) return;
    }
    found->second.push_back({std::move(className), std::move(functionName), std::move(function)});
}

std::vector<LibraryInitializerTable::Entry> LibraryInitializerTable::Functions(std::string_view tag) {
    const auto& table = Table();
    const auto found = table.find(tag);
    if (found == table.end()) return {};
    return found->second;
}
