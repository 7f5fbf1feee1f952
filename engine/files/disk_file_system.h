#pragma once
// The file system on disk: every name is a file directly under one root folder. Each call opens,
// works and closes; nothing stays open or buffered between calls, so a byte that a write reported
// is with the operating system.

#include "engine/files/file_system.h"

#include <filesystem>

namespace engine {

class DiskFileSystem final : public FileSystem {
public:
    explicit DiskFileSystem(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    bool Exists(const std::string& name) override;
    std::optional<Bytes> ReadAll(const std::string& name) override;
    std::optional<std::uint64_t> Size(const std::string& name) override;
    bool WriteOver(const std::string& name, ByteView bytes) override;
    bool Append(const std::string& name, ByteView bytes) override;
    bool Truncate(const std::string& name, std::uint64_t size) override;
    // Copying a file onto itself leaves it as it is and answers true.
    bool Copy(const std::string& from, const std::string& to) override;
    bool Delete(const std::string& name) override;

private:
    std::string PathOf(const std::string& name) const;

    std::filesystem::path root_;
};

}  // namespace engine
