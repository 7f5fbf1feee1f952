/*
 * Checks the form of type tags for ScriptClassTable and makes class names readable for log lines.
 */
#include "script/script_class.h"

#include <cxxabi.h>

#include <cstdlib>

bool IsScriptClassUUID(std::string_view uuid) {
    if (uuid.size() != 36) return false;
    for (std::size_t i = 0; i < uuid.size(); ++i) {
        const char c = uuid[i];
        // Hyphen positions follow from the group lengths: 8, then 8 + 1 + 4 = 13, 18 and 23.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

std::string ScriptClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangled buffer comes from malloc and is already copied into name; free accepts null.
    std::free(demangled);
    return name;
}
