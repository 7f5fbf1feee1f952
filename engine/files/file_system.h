#pragma once
// Every file operation of the game goes through this interface. Names are relative to the data
// folder ("v2_LIVEa.db"); the disk implementation resolves them under its root. A failure is an
// answer the caller must look at: nothing here throws, and nothing reports success it did not have.
// Tests swap in a wrapper that fails a chosen write, fills the disk or stops at byte N.

#include "engine/system/bytes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // True when a regular file of that name exists.
    virtual bool Exists(const std::string& name) = 0;

    // The whole content of the file, or nullopt when it is missing or cannot be read.
    virtual std::optional<Bytes> ReadAll(const std::string& name) = 0;

    // The file's size in bytes, or nullopt when it is missing.
    virtual std::optional<std::uint64_t> Size(const std::string& name) = 0;

    // Writes `bytes` from offset 0, creating the file when missing and never shortening it: bytes
    // past the end of `bytes` keep their old content. False when not every byte was written; the
    // file may then hold any prefix of the new bytes over the old content.
    virtual bool WriteOver(const std::string& name, ByteView bytes) = 0;

    // Appends `bytes` at the end, creating the file when missing, and hands them to the operating
    // system before answering. False when not every byte was written; a prefix may have been.
    virtual bool Append(const std::string& name, ByteView bytes) = 0;

    // Cuts the file to `size` bytes (size must not exceed the current size). False on failure.
    virtual bool Truncate(const std::string& name, std::uint64_t size) = 0;

    // Copies `from` over `to`, replacing it. False when `from` is missing or the copy failed;
    // `to` then holds its old content or a partial copy.
    virtual bool Copy(const std::string& from, const std::string& to) = 0;

    // Deletes the file. True when it is gone afterwards, also when it never existed.
    virtual bool Delete(const std::string& name) = 0;
};

// The process-wide file system that game code uses. Until one is set it is a disk file system
// over the app's data folder.
FileSystem& Files();
// Replaces the process-wide file system (the app at start, tests around a case). Null restores
// the default.
void SetFiles(std::shared_ptr<FileSystem> files);

}  // namespace engine
