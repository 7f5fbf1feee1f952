#pragma once
// File primitives of the backend's state folder. Every file is replaced whole: the new content
// goes to a temporary file beside it, is flushed to the disk and then renamed over the old one, so
// a reader or a restart sees the old file or the new one, never a mix.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace state_files {

// Replaces `file` with `content`; `privateFile` makes it readable by its owner only. False, with
// the old file untouched, when any step failed.
bool WriteAtomically(const std::filesystem::path& file, std::string_view content, bool privateFile);

// The whole content of `file`; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadAll(const std::filesystem::path& file);

// Holds an exclusive lock on a file in a folder for as long as it lives, so that a second server
// cannot use the same state.
class FolderLock {
public:
    // Nullopt when the lock file cannot be opened or another process holds the lock.
    static std::optional<FolderLock> Acquire(const std::filesystem::path& lockFile);
    FolderLock(FolderLock&& other) noexcept : descriptor(other.descriptor) { other.descriptor = -1; }
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int descriptor) : descriptor(descriptor) {}
    int descriptor;
};

}  // namespace state_files
