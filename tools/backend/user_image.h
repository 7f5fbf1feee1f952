#pragma once
// The server's copy of one player's database: the game's own database image, replayed record by
// record from the player's uploads with the game's record classes, and a digest of every record
// it accepted, so that a batch the client sends again after a lost answer is recognised.
//
// Files in the state folder (the engine's file layer points there): "<userId>_SERVERa.db" and
// "...b.db" (the game's twin image files) and "<userId>.versions" (32-byte SHA-256 per accepted
// version, in version order). The digests are written before the image; on loading, digests
// beyond the image's version belong to a save that did not finish and are dropped.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "statedb/transaction_db.h"

class StoreLedgerCheck;
class TransactionRegistry;

struct BatchOutcome {
    std::size_t applied = 0;
    std::size_t skipped = 0;
    // The refusal's text, starting with its keyword; none when every record was taken.
    std::optional<std::string> refusal;
};

class UserImage {
public:
    // `folder` is the state folder the engine's file layer is rooted at.
    UserImage(std::filesystem::path folder, const std::string& userId);

    // Loads the saved image; a player without files starts empty. False when files exist but none
    // can be read: the image is then unusable and nothing may be saved over it.
    bool Load();

    // Replays the records of an upload (standard Base64 of the UTF-8 JSON array) in order, up to
    // the first one refused. The records before a refusal stay applied; nothing is saved here.
    BatchOutcome ApplyBatch(std::string_view base64, TransactionRegistry& registry);

    // Writes digests and image. False when either write failed; the in-memory image then goes
    // back to what the files hold, so that no answer ever reports a version that is not stored.
    bool Save();

    // Checks every uploaded store purchase against the store's ledger from now on; null checks
    // none. The check outlives the image.
    void SetPurchaseCheck(const StoreLedgerCheck* check) { purchaseCheck = check; }

    const TransactionDB& Database() const { return db; }
    std::uint64_t Version() const { return db.LatestTransaction(); }

private:
    using Digest = std::array<std::uint8_t, 32>;

    std::optional<std::string> ApplyRecord(const std::string& json, TransactionRegistry& registry);
    std::filesystem::path VersionsFile() const;

    std::filesystem::path folder;
    std::string userId;
    TransactionDB db;
    std::vector<Digest> accepted;
    const StoreLedgerCheck* purchaseCheck = nullptr;
};
