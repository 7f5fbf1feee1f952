/*
 * Hands each call unchanged to a target it shares ownership of and returns the target's answer as
 * it came, so a derived class alters only what it overrides.
 */
#include "engine/files/forwarding_file_system.h"

#include <cassert>

namespace engine {

ForwardingFileSystem::ForwardingFileSystem(std::shared_ptr<FileSystem> target) : target_(std::move(target)) {
    // Tests the member, because `target` is empty after the move. A non-null target is a
    // precondition of every method below: they dereference it without asking, and the assert is
    // gone in builds with NDEBUG.
    assert(target_ && "a forwarding file system needs somewhere to forward to");
}

bool ForwardingFileSystem::Exists(const std::string& name) { return target_->Exists(name); }
std::optional<Bytes> ForwardingFileSystem::ReadAll(const std::string& name) { return target_->ReadAll(name); }
std::optional<std::uint64_t> ForwardingFileSystem::Size(const std::string& name) { return target_->Size(name); }
bool ForwardingFileSystem::WriteOver(const std::string& name, ByteView bytes) { return target_->WriteOver(name, bytes); }
bool ForwardingFileSystem::Append(const std::string& name, ByteView bytes) { return target_->Append(name, bytes); }
bool ForwardingFileSystem::Truncate(const std::string& name, std::uint64_t size) { return target_->Truncate(name, size); }
bool ForwardingFileSystem::Copy(const std::string& from, const std::string& to) { return target_->Copy(from, to); }
bool ForwardingFileSystem::Delete(const std::string& name) { return target_->Delete(name); }

}  // namespace engine
