#pragma once
// Replacing a whole file so that a crash leaves either the old content or the new, never a mix:
// a fresh file beside the target, flushed, renamed over it, and the folder flushed after.

#include <filesystem>
#include <string_view>
#include <sys/types.h>

namespace platform {

// Writes `text` to `file` that way, creating its folder when missing (with `folderMode` when it
// is new). The new file gets `fileMode`. False when any step failed; the target is then unchanged.
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view text, mode_t fileMode = 0644,
                           mode_t folderMode = 0755);

}  // namespace platform
