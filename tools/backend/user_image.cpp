/*
 * Replays uploaded game records onto one player's database image and keeps a SHA-256 digest of
 * each record it applies. An upload is decoded from Base64 to a JSON array, and its elements pass
 * one by one through type, version, sequence-token and purchase checks before they change the
 * image. The database and the digest list must advance together, because a resent record is
 * recognised by the digest found at its version. Loading comes before applying, and applied
 * records reach the files only through a save.
 */
#include "user_image.h"

#include "store_ledger_check.h"

#include <openssl/sha.h>

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/system/base64.h"
#include "state_files.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1.h"

namespace {

// Serves both as the database's name and in the paths whose existence Load tests, so the two uses
// must stay equal.
constexpr const char* ImageName = "SERVER";

std::array<std::uint8_t, 32> DigestOf(const std::string& text) {
    std::array<std::uint8_t, 32> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return digest;
}

}  // namespace

UserImage::UserImage(std::filesystem::path folder, const std::string& userId)
    : folder(std::move(folder)), userId(userId) {
    db.SetPrefix(userId);
    db.SetName(std::string(ImageName));
}

std::filesystem::path UserImage::VersionsFile() const { return folder / (userId + ".versions"); }

bool UserImage::Load() {
    // One of the twin files is enough to count as a saved player; a digest file alone is not.
    const bool anyFile = std::filesystem::exists(folder / TransactionDBBase::GetDBFilePath(userId, ImageName, 0)) ||
                         std::filesystem::exists(folder / TransactionDBBase::GetDBFilePath(userId, ImageName, 1));
    accepted.clear();
    if (!anyFile) {
        // Only a failed first save leaves records in an image that has no files.
        if (db.LatestTransaction() != 0) db.ResetDB();
        return true;
    }
    if (!db.TryLoad()) return false;
    // A missing digest file reads as an empty list and does not fail the load.
    const auto versions = state_files::ReadAll(VersionsFile()).value_or(std::string());
    // The division drops an incomplete digest at the end, and the minimum drops digests beyond the
    // image. With 100 bytes and an image at version 2, 100 / 32 gives 3 and the count becomes 2.
    const std::size_t count = std::min<std::size_t>(versions.size() / 32, db.LatestTransaction());
    accepted.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::copy_n(reinterpret_cast<const std::uint8_t*>(versions.data()) + i * 32, 32, accepted[i].begin());
    }
    return true;
}

bool UserImage::Save() {
    std::string versions;
    versions.reserve(accepted.size() * 32);
    for (const Digest& digest : accepted) versions.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    // The order matters: when the digest write fails, the image is not written at all. The other
    // way round, a stored record could lack its digest, and its resend would be refused instead of
    // skipped.
    if (state_files::WriteAtomically(VersionsFile(), versions, true) && db.Save()) return true;
    Load();
    return false;
}

BatchOutcome UserImage::ApplyBatch(std::string_view base64, TransactionRegistry& registry) {
    BatchOutcome outcome;
    const auto bytes = engine::Base64Decode(base64);
    nlohmann::ordered_json records;
    // With exceptions turned off, bad JSON gives a discarded value, which fails the array test
    // below just as the null left by bad Base64 does.
    if (bytes) records = nlohmann::ordered_json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!bytes || !records.is_array() || records.empty()) {
        outcome.refusal = "Cannot parse transactions: the payload is no Base64 of a JSON array of records";
        return outcome;
    }
    for (const auto& record : records) {
        // Dumping removes differences in spacing, while the ordered type keeps the keys as sent. A
        // resend with other spacing therefore still matches its digest; one with reordered keys
        // does not.
        const std::string json = record.dump();
        const std::uint64_t before = db.LatestTransaction();
        auto refusal = ApplyRecord(json, registry);
        if (refusal) {
            outcome.refusal = std::move(refusal);
            return outcome;
        }
        // ApplyRecord returns no refusal for a resent record as well as for a new one, so only an
        // unchanged version tells them apart.
        if (db.LatestTransaction() == before) {
            ++outcome.skipped;
        } else {
            ++outcome.applied;
        }
    }
    return outcome;
}

std::optional<std::string> UserImage::ApplyRecord(const std::string& json, TransactionRegistry& registry) {
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("cmd") || !parsed["cmd"].is_number_integer()) {
        return "Cannot parse transactions: a record has no type id";
    }
    const auto typeId = parsed["cmd"].get<std::int64_t>();
    // The range is tested before narrowing; otherwise 4294967297 would become 1 and select another
    // type's class.
    const TransactionClass* recordClass =
        typeId >= INT32_MIN && typeId <= INT32_MAX ? registry.GetType(static_cast<std::int32_t>(typeId)) : nullptr;
    if (recordClass == nullptr) return "ERR_UNKNOWN_CMD: type id " + std::to_string(typeId);

    std::unique_ptr<ITransaction> record = recordClass->create();
    auto* readable = dynamic_cast<TransactionV1*>(record.get());
    if (readable == nullptr || !readable->fromJson(json)) {
        return "Cannot parse transactions: type id " + std::to_string(typeId) + " does not read from its JSON";
    }

    const std::uint64_t version = record->DBVersion();
    const std::uint64_t expected = db.LatestTransaction();
    // With 5 expected, version 3 is either a known resend or a conflict, 7 leaves a gap and is
    // refused, and only 5 goes on to the checks below.
    if (version < expected) {
        // A record the client sends again because it never saw the answer.
        if (version < accepted.size() && accepted[version] == DigestOf(json)) return std::nullopt;
        return "ERR_UNEXPECTED_TRANSACTION_ID: version " + std::to_string(version) + " differs from the accepted one";
    }
    if (version > expected) {
        return "ERR_UNEXPECTED_TRANSACTION_ID: expected version " + std::to_string(expected) + ", got " +
               std::to_string(version);
    }
    if (record->SupportsSequenceToken() && readable->PreviousSequenceToken() != db.SequenceToken()) {
        return "ERR_UNEXPECTED_SEQUENCE_TOKEN: version " + std::to_string(version) + " does not follow the last record";
    }
    if (purchaseCheck != nullptr) {
        // Runs before anything touches the image, and not for resends, which have already
        // returned.
        if (std::optional<std::string> refusal = purchaseCheck->Check(*record)) return refusal;
    }
    try {
        if (!record->CheckPreConditions(db)) {
            return "ERR_VALIDATION: version " + std::to_string(version) + " (type id " + std::to_string(typeId) +
                   ") does not apply to the player's state";
        }
        if (!db.ApplyTransaction(*record)) {
            return "ERR_UNEXPECTED_TRANSACTION_ID: version " + std::to_string(version) + " was not applied";
        }
    } catch (const std::exception& failure) {
        // The record may have changed part of the image; only a reload from the files undoes it.
        Load();
        return "ERR_VALIDATION: version " + std::to_string(version) + " failed: " + failure.what();
    }
    // Reached only after the database took the record, so a refused record leaves no digest
    // behind.
    accepted.push_back(DigestOf(json));
    return std::nullopt;
}
