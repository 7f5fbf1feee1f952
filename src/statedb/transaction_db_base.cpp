/*
 * Keeps a versioned database image in two file copies and advances it by applying transaction
 * records. `latestTransaction` is the version: it is stored in the image header, decides which
 * copy is loaded first, and must equal a record's DBVersion before that record is applied. Derived
 * classes supply the content through serialize_internal, deserialize_internal and reset_internal,
 * while this code handles the header, the copies and the version.
 */
#include "statedb/transaction_db_base.h"

#include "foundation/hashed_file_util.h"
#include "engine/files/file_system.h"
#include "statedb/frame_budget.h"

namespace {

// Versions only the header; the content behind it carries a version number of its own, written by
// the derived class.
constexpr std::int32_t ImageVersion = 1;

struct ImageHeader {
    std::int32_t version = 0;
    std::uint64_t latestTransaction = 0;
};

// Leaves the stream just behind the header, where deserialize_internal has to start. The field
// order must match BuildImage.
ImageHeader ReadHeader(MemoryStream& stream) {
    DataStream data(stream);
    ImageHeader header;
    header.version = data.ReadInt();
    header.latestTransaction = data.ReadULong();
    return header;
}

// For the choice between the copies an image of another version counts as version 0.
std::uint64_t ChoiceVersion(const engine::Bytes& payload) {
    MemoryStream stream(payload);
    const ImageHeader header = ReadHeader(stream);
    return header.version == ImageVersion ? header.latestTransaction : 0;
}

}  // namespace

Logger& TransactionDBBase::Log() {
    static Logger logger("TransactionDBBase");
    return logger;
}

NullableString TransactionDBBase::Name() const {
    // Only logs: a missing name is still returned as null, and the callers here go on with an
    // empty one.
    if (!name) Log().Error("Accessing Name before setting it!");
    return name;
}

// Prefix "p" and name "n" give "p_na.db" for copy 0 and "p_nb.db" for copy 1; without a prefix
// they are "na.db" and "nb.db".
std::string TransactionDBBase::GetDBFilePath(const NullableString& prefix, std::string_view name, int copyIndex) {
    std::string path;
    if (prefix && !prefix->empty()) path = *prefix + "_";
    path += name;
    path += copyIndex == 0 ? "a.db" : "b.db";
    return path;
}

std::vector<std::uint8_t> TransactionDBBase::BuildImage() const {
    MemoryStream stream;
    DataStream data(stream);
    data.Write(ImageVersion);
    data.Write(latestTransaction);
    serialize_internal(data);
    return stream.TakeBytes();
}

bool TransactionDBBase::Save() {
    const auto ownName = Name().value_or("");
    const auto image = BuildImage();
    if (!HashedFileUtil::SaveTwin(GetDBFilePath(prefix, ownName, 0), GetDBFilePath(prefix, ownName, 1), image)) {
        Log().Error("Saving " + ownName + " failed at version " + std::to_string(latestTransaction) + ".");
        return false;
    }
    // Moves only after a successful save, so after a failure it still names the last version known
    // to be saved.
    lastSavedTransaction = latestTransaction;
    return true;
}

bool TransactionDBBase::TryLoad(const NullableString& copyName) {
    // A given copyName loads another database's files under the same prefix; the own name stays,
    // so a later Save writes to the own files.
    const std::string from = copyName ? *copyName : Name().value_or("");
    std::optional<engine::Bytes> copies[2] = {HashedFileUtil::Load(GetDBFilePath(prefix, from, 0)),
                                              HashedFileUtil::Load(GetDBFilePath(prefix, from, 1))};
    // Copy 1 wins ties; copy 0 wins only when copy 1 is older.
    int order[2] = {1, 0};
    // Copies at versions 13 and 12 are tried as 0, 1; at 12 and 12 the order stays 1, 0. With one
    // copy absent the order does not matter, as the loop skips it.
    if (copies[0] && copies[1] && ChoiceVersion(*copies[1]) < ChoiceVersion(*copies[0])) {
        order[0] = 0;
        order[1] = 1;
    }
    bool emptied = false;
    for (const int index : order) {
        if (!copies[index]) continue;
        MemoryStream stream(*copies[index]);
        const ImageHeader header = ReadHeader(stream);
        if (header.version != ImageVersion) {
            Log().Error("Unknown database image version: " + std::to_string(header.version));
            // Nothing has been read into the database yet at this point, so no reset is needed,
            // unlike after a failed read below.
            continue;
        }
        DataStream data(stream);
        deserialize_internal(data);
        if (data.Failed()) {
            // The digest matched but the blob does not read: take the other copy if it does.
            Log().Error("Database copy " + GetDBFilePath(prefix, from, index) + " does not read.");
            // Clears what the failed read may have left, so the other copy starts from empty
            // content. Content held before the call is lost too.
            reset_internal();
            emptied = true;
            continue;
        }
        latestTransaction = header.latestTransaction;
        // The content just came from disk, so it counts as saved.
        lastSavedTransaction = header.latestTransaction;
        return true;
    }
    // A half-read blob was emptied: the version must say so too.
    if (emptied) {
        latestTransaction = 0;
        lastSavedTransaction = 0;
    }
    // When no copy was found or each had an unknown header version, the content and versions from
    // before the call are still in place.
    return false;
}

bool TransactionDBBase::ResetDB() {
    Log().Info("Reseting Database.");
    const auto ownName = Name().value_or("");
    // Both results are stored before they are combined, so a failed first deletion does not skip
    // the second. Memory is emptied either way; the return value speaks only of the files.
    const bool deletedA = engine::Files().Delete(GetDBFilePath(prefix, ownName, 0));
    const bool deletedB = engine::Files().Delete(GetDBFilePath(prefix, ownName, 1));
    reset_internal();
    latestTransaction = 0;
    lastSavedTransaction = 0;
    return deletedA && deletedB;
}

bool TransactionDBBase::ApplyStep(ITransaction& record, bool reapply) {
    // Refuses a record applied from within another record's Apply. This return comes before the
    // guard exists, so the outer call's flag stays set.
    if (inTransaction) {
        Log().Error("Cannot interrupt current Transaction!");
        return false;
    }
    // Cleared on every way out, also when the record's Apply leaves by an exception.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{inTransaction};
    inTransaction = true;

    // At version 41 a record with DBVersion 41 and increment 1 is applied and leads to 42; offered
    // again, it no longer matches and is ignored.
    if (record.DBVersion() != latestTransaction) {
        Log().Debug("Ignoring Transaction " + std::string(record.TypeName()) + " " + std::to_string(record.DBVersion()));
        return false;
    }
    record.Apply(*this, reapply);
    // Reached only when Apply returns, so an exception leaves the version unchanged. The cast
    // through int64 keeps the sign, so an increment of -1 takes 42 to 41.
    latestTransaction += static_cast<std::uint64_t>(static_cast<std::int64_t>(record.DBIncrement()));
    if (record.SupportsSequenceToken()) SetSequenceToken(record.NextSequenceToken());
    return true;
}

// `records` is a reference held across suspensions, so the caller must keep the list and this
// database alive and the list unchanged until the routine ends. The list is walked once, so it has
// to be in version order: from version 10, records 8, 10 and 11 with increment 1 end at 12, while
// 11 before 10 would end at 11.
engine::Routine TransactionDBBase::ReapplyTransactionsCo(const std::vector<TransactionPtr>& records) {
    FrameBudget budget;
    for (const TransactionPtr& record : records) {
        // Records that do not fit are passed over without the apply step's debug line.
        if (record->DBVersion() == latestTransaction) ReapplyTransaction(*record);
        // Suspends only between records, never inside one, but other code may then see a database
        // that is only partly caught up.
        if (budget.Spent()) {
            co_await engine::NextFrame{};
            budget.Restart();
        }
    }
}
