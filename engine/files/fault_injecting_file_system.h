#pragma once
// A file system for tests that fails writes on purpose, over a real one (usually a DiskFileSystem
// over a scratch folder). The three faults, each armed from the moment it is set:
//
//   FailWriteCall(k)     the k-th write call from now writes nothing and answers false; the calls
//                        before and after it work. A transient error such as EIO.
//   CrashAfterBytes(n)   the first n bytes handed to write calls from now are written; the call
//                        that would go past them writes only its share and answers false, and
//                        from then on every change (write, truncate, delete) does nothing and
//                        answers false, as if the process had died there. Reads still work.
//   DiskFullAfterBytes(n) files may grow by n more bytes; a write that needs more writes what
//                        fits and answers false, and so does every later one that needs room.
//                        Overwriting bytes inside a file, truncating and deleting still work.
//
// Write calls are WriteOver, Append and Copy. A partial WriteOver leaves a prefix of the new bytes
// over the old content, a partial Append a prefix at the end, a partial Copy a prefix of the
// source in place of the target: what each call's contract allows.
//
// A crash test writes through this file system, then reads the folder back through a fresh
// DiskFileSystem (or the target) as the next start of the app would.

#include "engine/files/forwarding_file_system.h"

#include <cstdint>
#include <optional>

namespace engine {

class FaultInjectingFileSystem final : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;

    // k counts from 1.
    void FailWriteCall(int k);
    void CrashAfterBytes(std::uint64_t n);
    void DiskFullAfterBytes(std::uint64_t n);
    // Disarms every fault and forgets a crash.
    void Heal();

    bool Crashed() const { return crashed_; }
    // Write calls and bytes actually written since creation, for choosing k and n.
    int WriteCalls() const { return writeCalls_; }
    std::uint64_t BytesWritten() const { return bytesWritten_; }

    bool WriteOver(const std::string& name, ByteView bytes) override;
    bool Append(const std::string& name, ByteView bytes) override;
    bool Truncate(const std::string& name, std::uint64_t size) override;
    bool Copy(const std::string& from, const std::string& to) override;
    bool Delete(const std::string& name) override;

private:
    struct Admission {
        std::uint64_t bytes = 0;  // how many of the call's bytes may be written
        bool crashes = false;     // the crash point lies inside this call
    };
    // Counts one write call of `length` bytes, of which the first `inPlace` land on bytes the
    // file already has, and says how much of it the armed faults let through; nullopt when the
    // call must write nothing at all (after a crash, or the failing call).
    std::optional<Admission> Admit(std::uint64_t length, std::uint64_t inPlace);
    // Books what a call wrote against the armed faults.
    void Account(const Admission& admission, std::uint64_t inPlace);

    int writeCalls_ = 0;
    std::uint64_t bytesWritten_ = 0;
    std::optional<int> failingCall_;  // the value of writeCalls_ that fails
    std::optional<std::uint64_t> crashBudget_;
    std::optional<std::uint64_t> diskRoom_;
    bool crashed_ = false;
};

}  // namespace engine
