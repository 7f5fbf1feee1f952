/*
 * Carries out each operation with POSIX calls on a descriptor opened for that one call, and
 * reports failure as false or nullopt. Names become paths in PathOf, and the helpers cope with
 * signals and with transfers shorter than asked. Descriptor closes the file on every early return,
 * so a method can leave at the first failure, while writers close explicitly and count that result
 * in their answer.
 */
#include "engine/files/disk_file_system.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr mode_t NewFileMode = 0644;

// Closes a descriptor when it goes out of scope; Close() reports the result for writers, whose
// last error may only show at close.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Two owners of one number would close it twice, and the second close could hit a file opened
    // in between.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool Valid() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    // Gives up the number before closing, so the destructor cannot close it again, even when close
    // reports an error. Meant for a valid descriptor and one call: a second would pass -1 to close
    // and answer false.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A signal can interrupt open before it yields a descriptor, so EINTR tries again; other errors
// come back as a negative result with errno set. O_CLOEXEC keeps the descriptor out of programs
// started by exec. `mode` matters only together with O_CREAT.
int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes all of `bytes` at `offset` (or at the end for an append-mode descriptor when offset is
// negative). A short write is retried from where it stopped; false on the first real error.
bool WriteFully(int fd, ByteView bytes, off_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        // pwrite takes its position from the argument, so `done` is added each round: if 4 of 10
        // bytes went out at offset 0, the next round sends 6 at offset 4. Plain write needs no
        // such sum, because the descriptor's own position moves on.
        const ssize_t written = offset < 0 ? ::write(fd, bytes.data() + done, left)
                                           : ::pwrite(fd, bytes.data() + done, left, offset + static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // No progress without an error would keep the loop spinning, so it counts as a failure.
        if (written == 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Follows symbolic links, as stat does, and turns down folders and devices. Use `info` only after
// a true answer.
bool IsRegularFile(const std::string& path, struct stat* info) {
    return ::stat(path.c_str(), info) == 0 && S_ISREG(info->st_mode);
}

}  // namespace

DiskFileSystem::DiskFileSystem(std::filesystem::path root) : root_(std::move(root)) {}

std::string DiskFileSystem::PathOf(const std::string& name) const { return (root_ / name).string(); }

bool DiskFileSystem::Exists(const std::string& name) {
    struct stat info {};
    return IsRegularFile(PathOf(name), &info);
}

std::optional<Bytes> DiskFileSystem::ReadAll(const std::string& name) {
    Descriptor file(OpenRetrying(PathOf(name).c_str(), O_RDONLY));
    if (!file.Valid()) return std::nullopt;
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the file read. The type test
    // is needed because a folder can be opened read-only.
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;

    Bytes bytes;
    // The size only spares reallocations. The loop below runs to end of file, so a file that grows
    // or shrinks meanwhile yields what was really read.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

std::optional<std::uint64_t> DiskFileSystem::Size(const std::string& name) {
    struct stat info {};
    if (!IsRegularFile(PathOf(name), &info)) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

bool DiskFileSystem::WriteOver(const std::string& name, ByteView bytes) {
    // No O_TRUNC: bytes past the new content keep their old values.
    Descriptor file(OpenRetrying(PathOf(name).c_str(), O_WRONLY | O_CREAT, NewFileMode));
    if (!file.Valid()) return false;
    const bool written = WriteFully(file.Get(), bytes, 0);
    return file.Close() && written;
}

bool DiskFileSystem::Append(const std::string& name, ByteView bytes) {
    // With O_APPEND the system puts each write at the current end, so a retry after a short write
    // continues behind the bytes already added.
    Descriptor file(OpenRetrying(PathOf(name).c_str(), O_WRONLY | O_CREAT | O_APPEND, NewFileMode));
    if (!file.Valid()) return false;
    const bool written = WriteFully(file.Get(), bytes, -1);
    return file.Close() && written;
}

bool DiskFileSystem::Truncate(const std::string& name, std::uint64_t size) {
    const std::string path = PathOf(name);
    struct stat info {};
    // truncate can also lengthen a file with zeros, so a larger size is refused first: 100 for an
    // 80-byte file answers false and changes nothing.
    if (!IsRegularFile(path, &info) || size > static_cast<std::uint64_t>(info.st_size)) return false;
    return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

bool DiskFileSystem::Copy(const std::string& from, const std::string& to) {
    Descriptor source(OpenRetrying(PathOf(from).c_str(), O_RDONLY));
    if (!source.Valid()) return false;
    struct stat sourceInfo {};
    if (::fstat(source.Get(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode)) return false;

    // Opening the target with O_TRUNC would empty the source too when both are the same file.
    struct stat targetInfo {};
    // Equal device and inode mean one file, even when reached through a link or another spelling.
    // When this stat fails, as for a target that does not exist yet, the copy goes ahead.
    if (::stat(PathOf(to).c_str(), &targetInfo) == 0 && targetInfo.st_dev == sourceInfo.st_dev &&
        targetInfo.st_ino == sourceInfo.st_ino) {
        return true;
    }

    // From here the target's old content is gone, and a later failure leaves it empty or with a
    // prefix of the source.
    Descriptor target(OpenRetrying(PathOf(to).c_str(), O_WRONLY | O_CREAT | O_TRUNC, NewFileMode));
    if (!target.Valid()) return false;
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(source.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        // -1 selects plain write, which continues where the previous block ended; offset 0 would
        // put each block over the first.
        if (!WriteFully(target.Get(), ByteView(buffer, static_cast<std::size_t>(got)), -1)) return false;
    }
    return target.Close();
}

bool DiskFileSystem::Delete(const std::string& name) {
    if (::unlink(PathOf(name).c_str()) == 0) return true;
    return errno == ENOENT;
}

}  // namespace engine
