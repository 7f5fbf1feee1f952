/*
 * Carries two families of enter-tower records between memory, the binary stream and JSON text, and
 * replays them on the game database. Each method handles the header before the payload, and the
 * four conversion methods of a family have to agree on the fields, so adding one means touching
 * all four. Apply takes the stored balance as the outcome instead of working it out again from the
 * reward. The function at the end puts the concrete versions on the registry's class list.
 */
#include "transactions/records/enter_tower_records.h"

template <class Header, bool CountsAd>
void EnterTowerRecord<Header, CountsAd>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(towerId);
    stream.Write(creditsBalance);
    stream.Write(timestamp);
    stream.Write(credits);
    stream.Write(offlineTime);
    stream.Write(adWatched);
}

// The reads have to follow the order of the writes in Serialize. No field names are written there,
// so swapping creditsBalance and credits, both doubles, would go unnoticed.
template <class Header, bool CountsAd>
void EnterTowerRecord<Header, CountsAd>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    towerId = stream.ReadString();
    creditsBalance = stream.ReadDouble();
    timestamp = stream.ReadDateTime();
    credits = stream.ReadDouble();
    offlineTime = stream.ReadTimeSpan();
    adWatched = stream.ReadBool();
}

template <class Header, bool CountsAd>
std::string EnterTowerRecord<Header, CountsAd>::ToJson() const {
    // The base class depends on Header, so `this->` is needed to find the name there and
    // `template` to have `<json>` read as template arguments.
    auto out = this->template JsonWithHeader<json>();
    out.ti = towerId;
    out.crb = creditsBalance;
    out.time = JsonSeconds(timestamp);
    out.cr = credits;
    out.ot = jsonlong::From(offlineTime.ticks);
    out.ad = adWatched;
    return ToJsonText(out);
}

template <class Header, bool CountsAd>
bool EnterTowerRecord<Header, CountsAd>::fromJson(std::string_view text) {
    json parsed;
    // Assignments start only after a successful parse, so a failed one leaves the payload fields
    // as they were.
    if (!this->ParseJson(text, parsed)) return false;
    towerId = parsed.ti;
    creditsBalance = parsed.crb;
    timestamp = FromJsonSeconds(parsed.time);
    credits = parsed.cr;
    offlineTime = {parsed.ot.LongValue()};
    adWatched = parsed.ad;
    return true;
}

template <class Header, bool CountsAd>
void EnterTowerRecord<Header, CountsAd>::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = this->GameDB(db);
    // The balance already includes the reward: with creditsBalance 500 and credits 120 the call
    // passes 500, not 620.
    game.Inventory().currencies.SetCredits(creditsBalance, timestamp);
    TowerNamed(game, towerId).SuspendState().ClearPendingIdleReward();
    // With adWatched true, id 5 counts nothing, while ids 10 and 34 add one.
    if (CountsAd && adWatched) game.Statistics().ads.IncRewardedAds();
}

// The member bodies live in this file, so a new pairing of header and flag needs its own line here
// or it will not link.
template class EnterTowerRecord<TransactionV1, false>;
template class EnterTowerRecord<TransactionV1, true>;
template class EnterTowerRecord<TransactionV2, true>;

void SettledEnterTowerRecord::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(towerId);
    stream.Write(creditsBalance);
    stream.Write(timestamp);
    stream.Write(credits);
    // The cost sits before the time span, so this payload and that of id 34 part ways after
    // credits.
    stream.Write(cost);
    stream.Write(offlineTime);
    stream.Write(static_cast<std::int32_t>(result));
}

void SettledEnterTowerRecord::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    towerId = stream.ReadString();
    creditsBalance = stream.ReadDouble();
    timestamp = stream.ReadDateTime();
    credits = stream.ReadDouble();
    cost = stream.ReadInt();
    offlineTime = stream.ReadTimeSpan();
    result = static_cast<VideoResult>(stream.ReadInt());
}

std::string SettledEnterTowerRecord::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.ti = towerId;
    out.crb = creditsBalance;
    out.time = JsonSeconds(timestamp);
    out.cr = credits;
    out.co = cost;
    out.ot = jsonlong::From(offlineTime.ticks);
    out.re = result;
    return ToJsonText(out);
}

bool SettledEnterTowerRecord::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    towerId = parsed.ti;
    creditsBalance = parsed.crb;
    timestamp = FromJsonSeconds(parsed.time);
    credits = parsed.cr;
    cost = parsed.co;
    offlineTime = {parsed.ot.LongValue()};
    result = parsed.re;
    return true;
}

// Results other than Premium and VideoAd, such as Vip or None, change just the balance and the
// idle-reward flag.
void SettledEnterTowerRecord::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = GameDB(db);
    game.Inventory().currencies.SetCredits(creditsBalance, timestamp);
    TowerNamed(game, towerId).SuspendState().ClearPendingIdleReward();
    // The result decides, not the cost: on id 70, SetCost(30) followed by SetAdWatched() takes no
    // SpaceCash and counts one ad.
    if (result == VideoResult::Premium) game.Inventory().currencies.UseSpaceCash(cost);
    if (result == VideoResult::VideoAd) game.Statistics().ads.IncRewardedAds();
}

void RegisterEnterTowerRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<EnterTowerTransaction>());
    classes.push_back(TransactionClassOf<EnterTowerTransaction_v2>());
    classes.push_back(TransactionClassOf<EnterTowerTransaction_v3>());
    classes.push_back(TransactionClassOf<EnterTowerTransaction_v4>());
    classes.push_back(TransactionClassOf<EnterTowerTransaction_v5>());
    classes.push_back(TransactionClassOf<EnterTowerTransaction_v6>());
}
