#pragma once
// A file system that passes every call on to another one. Derive from it to change one call and
// keep the rest, as tests do to fail a chosen operation.

#include "engine/files/file_system.h"

namespace engine {

class ForwardingFileSystem : public FileSystem {
public:
    explicit ForwardingFileSystem(std::shared_ptr<FileSystem> target);

    FileSystem& Target() { return *target_; }

    bool Exists(const std::string& name) override;
    std::optional<Bytes> ReadAll(const std::string& name) override;
    std::optional<std::uint64_t> Size(const std::string& name) override;
    bool WriteOver(const std::string& name, ByteView bytes) override;
    bool Append(const std::string& name, ByteView bytes) override;
    bool Truncate(const std::string& name, std::uint64_t size) override;
    bool Copy(const std::string& from, const std::string& to) override;
    bool Delete(const std::string& name) override;

private:
    std::shared_ptr<FileSystem> target_;
};

}  // namespace engine
