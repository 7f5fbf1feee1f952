#pragma once
// Fresh random GUIDs (version 4) as text, in lower-case hexadecimal.

#include <string>

namespace engine {

// 36 characters with dashes: "8-4-4-4-12" digits.
std::string NewGuid();
// The same 32 digits without dashes.
std::string NewGuidWithoutDashes();

}  // namespace engine
