/*
 * Decides how many bytes of each write call may reach the target and passes on only that prefix.
 * WriteOver, Append and Copy share one sequence: work out how much lands on existing bytes, ask
 * Admit, write the admitted share, then book it with Account. Truncate and Delete are not counted
 * and are blocked only after a crash, while reads go straight to the target.
 */
#include "engine/files/fault_injecting_file_system.h"

#include <algorithm>
#include <cassert>

namespace engine {

void FaultInjectingFileSystem::FailWriteCall(int k) {
    assert(k >= 1 && "write calls count from 1");
    // Kept as an absolute call number: after 5 calls, k = 2 arms call 7.
    failingCall_ = writeCalls_ + k;
}

void FaultInjectingFileSystem::CrashAfterBytes(std::uint64_t n) { crashBudget_ = n; }

void FaultInjectingFileSystem::DiskFullAfterBytes(std::uint64_t n) { diskRoom_ = n; }

void FaultInjectingFileSystem::Heal() {
    // The two counters are left running, since they count from creation.
    failingCall_.reset();
    crashBudget_.reset();
    diskRoom_.reset();
    crashed_ = false;
}

std::optional<FaultInjectingFileSystem::Admission> FaultInjectingFileSystem::Admit(std::uint64_t length,
                                                                                   std::uint64_t inPlace) {
    // Refused before counting, so writeCalls_ stands still after a crash.
    if (crashed_) return std::nullopt;
    ++writeCalls_;
    if (failingCall_ && *failingCall_ == writeCalls_) {
        failingCall_.reset();
        return std::nullopt;
    }
    Admission admission{length, false};
    // Only growth needs room: 100 bytes with 60 in place and 30 of room are cut to 90.
    if (diskRoom_) admission.bytes = std::min(admission.bytes, inPlace + *diskRoom_);
    // The crash applies only if its point comes no later than the full disk's. A budget equal to
    // the length lets the call through whole: with 10 left, a 10-byte call succeeds and the next
    // nonempty one writes nothing and crashes.
    if (crashBudget_ && *crashBudget_ < length && *crashBudget_ <= admission.bytes) {
        admission.bytes = *crashBudget_;
        admission.crashes = true;
    }
    return admission;
}

void FaultInjectingFileSystem::Account(const Admission& admission, std::uint64_t inPlace) {
    bytesWritten_ += admission.bytes;
    // Neither subtraction can wrap, because Admit lets through no more than the crash budget and
    // no more growth than the room left.
    if (crashBudget_) *crashBudget_ -= admission.bytes;
    if (diskRoom_ && admission.bytes > inPlace) *diskRoom_ -= admission.bytes - inPlace;
    if (admission.crashes) crashed_ = true;
}

bool FaultInjectingFileSystem::WriteOver(const std::string& name, ByteView bytes) {
    const std::uint64_t inPlace = std::min<std::uint64_t>(bytes.size(), Target().Size(name).value_or(0));
    const auto admission = Admit(bytes.size(), inPlace);
    if (!admission) return false;
    bool ok = true;
    // An empty write is still passed on, as it may create the file; a nonempty one cut to zero
    // bytes leaves the target untouched.
    if (admission->bytes > 0 || bytes.empty()) ok = Target().WriteOver(name, bytes.first(admission->bytes));
    Account(*admission, inPlace);
    return ok && admission->bytes == bytes.size();
}

bool FaultInjectingFileSystem::Append(const std::string& name, ByteView bytes) {
    const auto admission = Admit(bytes.size(), 0);
    if (!admission) return false;
    bool ok = true;
    if (admission->bytes > 0 || bytes.empty()) ok = Target().Append(name, bytes.first(admission->bytes));
    Account(*admission, 0);
    return ok && admission->bytes == bytes.size();
}

bool FaultInjectingFileSystem::Copy(const std::string& from, const std::string& to) {
    const std::optional<Bytes> source = Target().ReadAll(from);
    const std::uint64_t length = source ? source->size() : 0;
    // The target's old blocks are reused by the copy, so only the part beyond them needs room.
    const std::uint64_t inPlace = std::min<std::uint64_t>(length, Target().Size(to).value_or(0));
    const auto admission = Admit(length, inPlace);
    if (!admission) return false;
    // Tested after Admit, so a copy without a source still counts as a write call.
    if (!source) return false;
    bool ok = false;
    if (admission->bytes == length) {
        ok = Target().Copy(from, to);
    } else if (admission->bytes > 0) {
        // WriteOver never shortens a file, so without this delete the old tail would remain behind
        // the prefix.
        Target().Delete(to);
        Target().WriteOver(to, ByteView(*source).first(admission->bytes));
    }
    Account(*admission, inPlace);
    return ok;
}

bool FaultInjectingFileSystem::Truncate(const std::string& name, std::uint64_t size) {
    if (crashed_) return false;
    return Target().Truncate(name, size);
}

bool FaultInjectingFileSystem::Delete(const std::string& name) {
    if (crashed_) return false;
    return Target().Delete(name);
}

}  // namespace engine
