/*
 * Stores and applies the four changes to a global boost: adding, extending, reducing and removing
 * it. Each record names its boost by type, and Apply looks that type up in the boosts of the
 * towers when it runs, so the result depends on the records applied before it. Adding and
 * extending can also be paid for with a rewarded ad or with items, which a shared helper books
 * after the boost has been handled. Reducing and removing touch the boost alone.
 */
#include "transactions/records/global_boost_records.h"

namespace {

// The part every activation shares, whether or not a boost entry changed.
void CountAdAndItems(TransactionDB& game, bool withAd, ItemTypes itemType, std::int32_t itemCount) {
    // The ad and the items are checked independently, so a record that carries both books both.
    if (withAd) game.Statistics().ads.IncRewardedAds();
    // A count of 0 or below means that no item was spent, and the item type is then ignored. With
    // a count of 2, both items are taken in one call.
    if (itemCount >= 1) game.Inventory().items.UseItem(itemType, itemCount);
}

}  // namespace

void AddGlobalBoostTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    // The enum is stored as its number, so renumbering GlobalBoostTypes would change the meaning
    // of bytes already written.
    stream.Write(static_cast<std::int32_t>(type));
    stream.Write(startTime);
    stream.Write(duration);
    stream.Write(withAd);
    stream.Write(static_cast<std::int32_t>(itemType));
    stream.Write(itemCount);
}

void AddGlobalBoostTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    type = static_cast<GlobalBoostTypes>(stream.ReadInt());
    startTime = stream.ReadDateTime();
    // The span is read in its own stream type, so the binary form does not go through the rounding
    // to seconds that JSON needs.
    duration = stream.ReadTimeSpan();
    withAd = stream.ReadBool();
    itemType = static_cast<ItemTypes>(stream.ReadInt());
    itemCount = stream.ReadInt();
}

std::string AddGlobalBoostTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.ty = type;
    out.st = JsonSeconds(startTime);
    // JSON keeps whole seconds only: a duration of 90.7 seconds goes out as 90 and fromJson
    // restores 90. Applying a record after a trip through JSON can thus give a slightly shorter
    // boost than the one in memory.
    out.du = FlooredSeconds(duration);
    out.ad = withAd;
    out.it = itemType;
    out.ic = itemCount;
    return ToJsonText(out);
}

bool AddGlobalBoostTransaction::fromJson(std::string_view text) {
    json parsed;
    // On failure the function leaves before the first assignment, so the payload is never half
    // replaced.
    if (!ParseJson(text, parsed)) return false;
    type = parsed.ty;
    startTime = FromJsonSeconds(parsed.st);
    duration = SpanOfSeconds(parsed.du);
    withAd = parsed.ad;
    itemType = parsed.it;
    itemCount = parsed.ic;
    return true;
}

void AddGlobalBoostTransaction::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = GameDB(db);
    game.Towers().GlobalBoosts().AddBoost(type, startTime, duration);
    CountAdAndItems(game, withAd, itemType, itemCount);
}

void ExtendGlobalBoostTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(static_cast<std::int32_t>(type));
    // No start time is written, unlike in AddGlobalBoostTransaction: the extension works on the
    // entry already present. The two binary layouts therefore part ways right after the type.
    stream.Write(duration);
    stream.Write(withAd);
    stream.Write(static_cast<std::int32_t>(itemType));
    stream.Write(itemCount);
}

void ExtendGlobalBoostTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    type = static_cast<GlobalBoostTypes>(stream.ReadInt());
    duration = stream.ReadTimeSpan();
    withAd = stream.ReadBool();
    itemType = static_cast<ItemTypes>(stream.ReadInt());
    itemCount = stream.ReadInt();
}

std::string ExtendGlobalBoostTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.ty = type;
    out.du = FlooredSeconds(duration);
    out.ad = withAd;
    out.it = itemType;
    out.ic = itemCount;
    return ToJsonText(out);
}

bool ExtendGlobalBoostTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    type = parsed.ty;
    duration = SpanOfSeconds(parsed.du);
    withAd = parsed.ad;
    itemType = parsed.it;
    itemCount = parsed.ic;
    return true;
}

void ExtendGlobalBoostTransaction::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = GameDB(db);
    // With no entry for the type the pointer is null and the extension is dropped; no boost is
    // created in its place. The next line is outside the condition, so the ad and the items are
    // booked even then.
    if (TowersBoostsEntry* boost = game.Towers().GlobalBoosts().GetBoost(type)) boost->Extend(duration);
    CountAdAndItems(game, withAd, itemType, itemCount);
}

void ReduceGlobalBoostTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(static_cast<std::int32_t>(type));
    stream.Write(duration);
}

void ReduceGlobalBoostTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    type = static_cast<GlobalBoostTypes>(stream.ReadInt());
    duration = stream.ReadTimeSpan();
}

std::string ReduceGlobalBoostTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.ty = type;
    // Floored like the other durations, so a reduction of less than one second becomes 0 in JSON.
    out.du = FlooredSeconds(duration);
    return ToJsonText(out);
}

bool ReduceGlobalBoostTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    type = parsed.ty;
    duration = SpanOfSeconds(parsed.du);
    return true;
}

void ReduceGlobalBoostTransaction::Apply(TransactionDBBase& db, bool) {
    // Does nothing when there is no boost of this type. The duration is the amount to take off,
    // not the time that should remain.
    if (TowersBoostsEntry* boost = GameDB(db).Towers().GlobalBoosts().GetBoost(type)) boost->Reduce(duration);
}

void RemoveGlobalBoostTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(static_cast<std::int32_t>(type));
}

void RemoveGlobalBoostTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    type = static_cast<GlobalBoostTypes>(stream.ReadInt());
}

std::string RemoveGlobalBoostTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.ty = type;
    return ToJsonText(out);
}

bool RemoveGlobalBoostTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    // The type is the whole payload; start time and duration are not kept, so this record can't be
    // used to restore the boost it removed.
    type = parsed.ty;
    return true;
}

void RemoveGlobalBoostTransaction::Apply(TransactionDBBase& db, bool) {
    GameDB(db).Towers().GlobalBoosts().RemoveBoost(type);
}

// Adds one entry per record class. A new boost record has to be added here as well to appear in
// the list.
void RegisterGlobalBoostRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<AddGlobalBoostTransaction>());
    classes.push_back(TransactionClassOf<ExtendGlobalBoostTransaction>());
    classes.push_back(TransactionClassOf<RemoveGlobalBoostTransaction>());
    classes.push_back(TransactionClassOf<ReduceGlobalBoostTransaction>());
}
