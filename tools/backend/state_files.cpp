/*
 * Replaces files whole and guards a folder with a lock, using POSIX calls directly because the
 * standard streams offer neither fsync nor flock.
 */
#include "state_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace state_files {

namespace {

// One write may take only part of the content: if 4 of 10 bytes go out, the loop goes on with the
// other 6. A call interrupted by a signal is repeated.
bool WriteFully(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. Failures are ignored, as the new file is already in place by
// then.
void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

bool WriteAtomically(const std::filesystem::path& file, std::string_view content, bool privateFile) {
    // Beside the target, so both are on one file system and the rename can be atomic.
    const std::filesystem::path temporary = file.string() + ".tmp";
    ::unlink(temporary.c_str());
    const mode_t mode = privateFile ? 0600 : 0644;
    // The mode applies only to a file that open creates. Hence the unlink of a leftover first, and
    // O_EXCL.
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0) return false;
    const bool written = WriteFully(descriptor, content) && ::fsync(descriptor) == 0;
    // Closed even after a failed write, so the descriptor does not leak.
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
    return true;
}

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return content;
}

// Does not wait for the lock. The kernel drops it when the process ends, so a lock file left
// behind blocks nobody.
std::optional<FolderLock> FolderLock::Acquire(const std::filesystem::path& lockFile) {
    const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) return std::nullopt;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    return FolderLock(descriptor);
}

FolderLock::~FolderLock() {
    if (descriptor >= 0) ::close(descriptor);
}

}  // namespace state_files
