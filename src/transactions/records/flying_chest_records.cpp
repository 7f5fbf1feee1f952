/*
 * Turns flying chest records into bytes and JSON and back, and applies them to the player's
 * currencies and statistics. Three payloads are handled: a plain credits reward, one with a cost
 * and a result, and one that holds either SpaceCash or credits. In each, Serialize and Deserialize
 * mirror one another value by value, while ToJson and fromJson go through the nested json struct.
 * Apply works only from the stored members, so it gives the same calls whether the record was
 * built in memory or read back.
 */
#include "transactions/records/flying_chest_records.h"

template <class Header>
void FlyingChestRecord<Header>::Serialize(DataStream& stream) const {
    // The call is qualified so that it runs the header's own version; an unqualified one would
    // come back to this override. The header goes first because Deserialize reads it first.
    Header::Serialize(stream);
    stream.Write(towerId);
    stream.Write(credits);
    stream.Write(creditsBalance);
    stream.Write(timestamp);
}

template <class Header>
void FlyingChestRecord<Header>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    towerId = stream.ReadString();
    // Values are read purely by position. Two doubles follow each other here, so swapping these
    // lines would raise no error but would exchange the reward and the balance.
    credits = stream.ReadDouble();
    creditsBalance = stream.ReadDouble();
    timestamp = stream.ReadDateTime();
}

template <class Header>
std::string FlyingChestRecord<Header>::ToJson() const {
    // JsonWithHeader belongs to a base that depends on Header, so the compiler finds it only
    // through this->, and needs the word template to read the angle bracket as an argument list.
    // PaidFlyingChestRecord has a fixed base and can call it plainly.
    auto out = this->template JsonWithHeader<json>();
    out.ti = towerId;
    out.cr = credits;
    out.crb = creditsBalance;
    out.time = JsonSeconds(timestamp);
    return ToJsonText(out);
}

template <class Header>
bool FlyingChestRecord<Header>::fromJson(std::string_view text) {
    json parsed;
    // Parsing goes into a local struct, so when the text is rejected the payload members keep the
    // values they had.
    if (!this->ParseJson(text, parsed)) return false;
    towerId = parsed.ti;
    credits = parsed.cr;
    creditsBalance = parsed.crb;
    timestamp = FromJsonSeconds(parsed.time);
    return true;
}

template <class Header>
void FlyingChestRecord<Header>::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = this->GameDB(db);
    // The stored balance is set as it stands and the reward itself is not added. With credits 500
    // and creditsBalance 12500, the call passes 12500, and the 500 serves only as a record of the
    // gain.
    game.Inventory().currencies.SetCredits(creditsBalance, timestamp);
    game.Statistics().ads.IncRewardedAds();
}

// The member bodies are in this source file, so both headers in use are instantiated here. The
// lines must stay below the definitions, since an explicit instantiation covers only members
// already defined at that point.
template class FlyingChestRecord<TransactionV1>;
template class FlyingChestRecord<TransactionV2>;

void PaidFlyingChestRecord::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(towerId);
    stream.Write(credits);
    stream.Write(creditsBalance);
    stream.Write(timestamp);
    stream.Write(cost);
    stream.Write(static_cast<std::int32_t>(result));
}

void PaidFlyingChestRecord::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    towerId = stream.ReadString();
    credits = stream.ReadDouble();
    creditsBalance = stream.ReadDouble();
    timestamp = stream.ReadDateTime();
    cost = stream.ReadInt();
    result = static_cast<VideoResult>(stream.ReadInt());
}

std::string PaidFlyingChestRecord::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.ti = towerId;
    out.cr = credits;
    out.crb = creditsBalance;
    out.time = JsonSeconds(timestamp);
    out.co = cost;
    out.re = result;
    return ToJsonText(out);
}

bool PaidFlyingChestRecord::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    towerId = parsed.ti;
    credits = parsed.cr;
    creditsBalance = parsed.crb;
    timestamp = FromJsonSeconds(parsed.time);
    cost = parsed.co;
    result = parsed.re;
    return true;
}

void PaidFlyingChestRecord::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = GameDB(db);
    // Held by reference so that the credits and the SpaceCash below change the inventory itself
    // and not a copy.
    InventoryCurrencies& currencies = game.Inventory().currencies;
    currencies.SetCredits(creditsBalance, timestamp);
    if (result == VideoResult::VideoAd) game.Statistics().ads.IncRewardedAds();
    // The cost counts only for Premium. A record with cost 5 and result VideoAd still stores the 5
    // but takes no SpaceCash; with Vip, NoAds or None only the credits are set.
    if (result == VideoResult::Premium) currencies.UseSpaceCash(cost);
}

void FlyingChestTransaction_v6::SetCashReward(std::int32_t spaceCash, engine::DateTime time) {
    cash = spaceCash;
    timestamp = time;
    rewardType = FlyingChestRewardType::SpaceCash;
}

void FlyingChestTransaction_v6::SetCreditsReward(double amount, double balance, engine::DateTime time) {
    credits = amount;
    creditsBalance = balance;
    timestamp = time;
    // The last of the two reward setters decides the kind and the time. After a credits reward of
    // 500 followed by a cash reward of 3, Apply adds 3 SpaceCash; the 500 is still written out but
    // has no effect.
    rewardType = FlyingChestRewardType::Credits;
}

void FlyingChestTransaction_v6::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(towerId);
    stream.Write(credits);
    stream.Write(creditsBalance);
    stream.Write(timestamp);
    // The result comes straight after the time here, whereas PaidFlyingChestRecord writes the cost
    // there. The layouts are not interchangeable: a cost of 5 read in this order would become the
    // result.
    stream.Write(static_cast<std::int32_t>(result));
    stream.Write(cash);
    stream.Write(static_cast<std::int32_t>(rewardType));
}

void FlyingChestTransaction_v6::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    towerId = stream.ReadString();
    credits = stream.ReadDouble();
    creditsBalance = stream.ReadDouble();
    timestamp = stream.ReadDateTime();
    result = static_cast<VideoResult>(stream.ReadInt());
    cash = stream.ReadInt();
    rewardType = static_cast<FlyingChestRewardType>(stream.ReadInt());
}

std::string FlyingChestTransaction_v6::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.ti = towerId;
    out.cr = credits;
    out.crb = creditsBalance;
    out.ca = cash;
    out.time = JsonSeconds(timestamp);
    out.re = result;
    out.rt = rewardType;
    return ToJsonText(out);
}

bool FlyingChestTransaction_v6::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    towerId = parsed.ti;
    credits = parsed.cr;
    creditsBalance = parsed.crb;
    cash = parsed.ca;
    timestamp = FromJsonSeconds(parsed.time);
    result = parsed.re;
    rewardType = parsed.rt;
    return true;
}

void FlyingChestTransaction_v6::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = GameDB(db);
    switch (rewardType) {
        case FlyingChestRewardType::SpaceCash:
            // SpaceCash is given as an amount to add, since the record holds no SpaceCash balance,
            // unlike the credits below.
            game.Inventory().currencies.AddSpaceCash(cash);
            game.Statistics().flyingChest.SetLastCashReward(timestamp);
            break;
        case FlyingChestRewardType::Credits:
            game.Inventory().currencies.SetCredits(creditsBalance, timestamp);
            break;
        // A kind of None, or a stored number that matches no enumerator, gives no reward. The ad
        // check after the switch still runs.
        default:
            break;
    }
    if (result == VideoResult::VideoAd) game.Statistics().ads.IncRewardedAds();
}

void RegisterFlyingChestRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<FlyingChestTransaction>());
    classes.push_back(TransactionClassOf<FlyingChestTransaction_v2>());
    classes.push_back(TransactionClassOf<FlyingChestTransaction_v3>());
    classes.push_back(TransactionClassOf<FlyingChestTransaction_v4>());
    classes.push_back(TransactionClassOf<FlyingChestTransaction_v5>());
    classes.push_back(TransactionClassOf<FlyingChestTransaction_v6>());
}
