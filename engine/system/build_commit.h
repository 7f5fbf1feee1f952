#pragma once
// The commit the running program was built from.

#include <string_view>

namespace engine {

// The short hash of the commit the build was made from, or UnknownBuildCommit when the sources
// were not a git checkout (a source archive). Fixed for the life of the program.
std::string_view BuildCommitHash();

inline constexpr std::string_view UnknownBuildCommit = "unknown";

}  // namespace engine
