/*
 * Replaces a file so that readers find either the old content or the new. The text goes to a
 * scratch file in the same folder, is flushed to disk and is then renamed over the target. When a
 * step up to the rename fails, the target is left as it was.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace platform {

namespace {

bool WriteAll(int fd, std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // A signal came before anything was written, so the call is repeated; after a short write
        // the loop sends the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view text, mode_t fileMode,
                           mode_t folderMode) {
    const auto folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        const bool made = std::filesystem::create_directories(folder, error);
        if (error) return false;
        // Only a folder created just now gets the mode, and only the innermost one.
        if (made) ::chmod(folder.c_str(), folderMode);
    }
    // A name of its own for each writer, so two processes replacing the same file never share a
    // half-written scratch file.
    static std::atomic<unsigned> writes{0};
    const auto scratch = file.string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(writes++);
    // O_EXCL makes the open fail when the name is already taken, instead of writing into that
    // file.
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, fileMode);
    if (fd < 0) return false;
    // Flushed before the rename, so that a crash cannot leave the target's name on unwritten
    // content.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(scratch.c_str(), file.c_str()) != 0) {
        ::unlink(scratch.c_str());
        return false;
    }
    // Flushing the folder makes the rename itself last. Its result does not change the answer,
    // since the file is already replaced.
    if (!folder.empty()) {
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

}  // namespace platform
