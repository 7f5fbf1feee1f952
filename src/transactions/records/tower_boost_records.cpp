/*
 * Stores and applies changes to the timed boosts of single towers: adding, extending, reducing and
 * removing them, plus a migration that moves one boost from a tower to the global boosts.
 * Templates share the code between header versions, and extend and reduce share one more template
 * whose parameter selects the effect. Each Apply finds the tower by id and works on its boost
 * collection; adding and extending also raise the rewarded-ad counter. Binary reads must follow
 * the order of the writes, since fields are told apart by position alone.
 */
#include "transactions/records/tower_boost_records.h"

#include <string>

namespace {

// Turns a null id into an empty string before the lookup, so null and "" ask for the same tower.
// It returns a reference, so the boost changes made through it land in the database's own tower.
TowersTower& TowerOf(TransactionDB& game, const NullableString& towerId) {
    return game.Towers().GetTower(towerId.value_or(std::string()));
}

}  // namespace

template <class Header>
void TowerBoostAddRecord<Header>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(towerId);
    stream.Write(static_cast<std::int32_t>(type));
    stream.Write(startTime);
    stream.Write(duration);
}

template <class Header>
void TowerBoostAddRecord<Header>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    towerId = stream.ReadString();
    type = static_cast<GlobalBoostTypes>(stream.ReadInt());
    startTime = stream.ReadDateTime();
    duration = stream.ReadTimeSpan();
}

template <class Header>
std::string TowerBoostAddRecord<Header>::ToJson() const {
    auto out = this->template JsonWithHeader<json>();
    out.ti = towerId;
    out.type = type;
    out.st = JsonSeconds(startTime);
    // JSON keeps whole seconds only: a duration of 90.7 seconds is sent as 90, and fromJson
    // rebuilds a span of exactly 90. The binary form writes the span itself.
    out.du = FlooredSeconds(duration);
    return ToJsonText(out);
}

template <class Header>
bool TowerBoostAddRecord<Header>::fromJson(std::string_view text) {
    json parsed;
    // A failed parse returns before any boost field is assigned, so no half-read boost is left in
    // the record.
    if (!this->ParseJson(text, parsed)) return false;
    towerId = parsed.ti;
    type = parsed.type;
    startTime = FromJsonSeconds(parsed.st);
    duration = SpanOfSeconds(parsed.du);
    return true;
}

template <class Header>
void TowerBoostAddRecord<Header>::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = this->GameDB(db);
    TowerOf(game, towerId).Boosts().AddBoost(type, startTime, duration);
    // Counted on every call, so applying the same record again raises the counter again.
    game.Statistics().ads.IncRewardedAds();
}

template class TowerBoostAddRecord<TransactionV1>;
template class TowerBoostAddRecord<TransactionV2>;

// Change has no influence on the stored form: an extend and a reduce of the same boost have
// identical fields after the header. The duration is written as given, without a sign to mark the
// direction, so only the record's class tells which way it goes.
template <class Header, TowerBoostSpanChange Change>
void TowerBoostSpanRecord<Header, Change>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(towerId);
    stream.Write(static_cast<std::int32_t>(type));
    stream.Write(duration);
}

template <class Header, TowerBoostSpanChange Change>
void TowerBoostSpanRecord<Header, Change>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    towerId = stream.ReadString();
    type = static_cast<GlobalBoostTypes>(stream.ReadInt());
    duration = stream.ReadTimeSpan();
}

template <class Header, TowerBoostSpanChange Change>
std::string TowerBoostSpanRecord<Header, Change>::ToJson() const {
    auto out = this->template JsonWithHeader<json>();
    out.ti = towerId;
    out.type = type;
    out.du = FlooredSeconds(duration);
    return ToJsonText(out);
}

template <class Header, TowerBoostSpanChange Change>
bool TowerBoostSpanRecord<Header, Change>::fromJson(std::string_view text) {
    json parsed;
    if (!this->ParseJson(text, parsed)) return false;
    towerId = parsed.ti;
    type = parsed.type;
    duration = SpanOfSeconds(parsed.du);
    return true;
}

template <class Header, TowerBoostSpanChange Change>
void TowerBoostSpanRecord<Header, Change>::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = this->GameDB(db);
    // The result is a pointer because the tower may have no boost of this type; in that case the
    // span change is skipped and no boost is added in its place.
    TowersBoostsEntry* boost = TowerOf(game, towerId).Boosts().GetBoost(type);
    // Decided at compile time for each instantiation. An extend counts a rewarded ad even if no
    // boost was found, while a reduce leaves the statistics alone. Another TowerBoostSpanChange
    // value would fall into the reduce branch unless it gets its own.
    if constexpr (Change == TowerBoostSpanChange::Extend) {
        if (boost) boost->Extend(duration);
        game.Statistics().ads.IncRewardedAds();
    } else {
        if (boost) boost->Reduce(duration);
    }
}

// Both changes are needed with both headers, hence four lines; a new change or header needs its
// combinations added here.
template class TowerBoostSpanRecord<TransactionV1, TowerBoostSpanChange::Extend>;
template class TowerBoostSpanRecord<TransactionV2, TowerBoostSpanChange::Extend>;
template class TowerBoostSpanRecord<TransactionV1, TowerBoostSpanChange::Reduce>;
template class TowerBoostSpanRecord<TransactionV2, TowerBoostSpanChange::Reduce>;

template <class Header>
void TowerBoostRemoveRecord<Header>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(towerId);
    stream.Write(static_cast<std::int32_t>(type));
}

template <class Header>
void TowerBoostRemoveRecord<Header>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    towerId = stream.ReadString();
    type = static_cast<GlobalBoostTypes>(stream.ReadInt());
}

template <class Header>
std::string TowerBoostRemoveRecord<Header>::ToJson() const {
    auto out = this->template JsonWithHeader<json>();
    out.ti = towerId;
    out.type = type;
    return ToJsonText(out);
}

template <class Header>
bool TowerBoostRemoveRecord<Header>::fromJson(std::string_view text) {
    json parsed;
    if (!this->ParseJson(text, parsed)) return false;
    towerId = parsed.ti;
    type = parsed.type;
    return true;
}

// Needs just the tower and the type, and unlike adding a boost it leaves the ad counter as it is.
template <class Header>
void TowerBoostRemoveRecord<Header>::Apply(TransactionDBBase& db, bool) {
    TowerOf(this->GameDB(db), towerId).Boosts().RemoveBoost(type);
}

template class TowerBoostRemoveRecord<TransactionV1>;
template class TowerBoostRemoveRecord<TransactionV2>;

// Writes no tower id or boost type, because Apply fixes both; time and duration describe the boost
// to be created.
void MigrateTowerBoostTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(time);
    stream.Write(duration);
}

void MigrateTowerBoostTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    time = stream.ReadDateTime();
    duration = stream.ReadTimeSpan();
}

std::string MigrateTowerBoostTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.time = JsonSeconds(time);
    out.du = WholeSeconds(duration);
    return ToJsonText(out);
}

bool MigrateTowerBoostTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    time = FromJsonSeconds(parsed.time);
    duration = SpanOfSeconds(parsed.du);
    return true;
}

void MigrateTowerBoostTransaction::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = GameDB(db);
    // Nothing is read from the removed boost, so the global one gets its start and length from
    // this record alone. With a duration of 3600 seconds, the new boost is added with 3600,
    // whatever the tower's boost had left. Other towers and other boost types are not touched.
    game.Towers().GetTower("Tower_01").Boosts().RemoveBoost(GlobalBoostTypes::Boost_x2_Ad);
    game.Towers().GlobalBoosts().AddBoost(GlobalBoostTypes::Boost_x2_Ad, time, duration);
}

// Lists the earlier and _v2 classes side by side, so records in either form have an entry; a new
// boost record must be appended here too.
void RegisterTowerBoostRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<AddTowerBoostTransaction>());
    classes.push_back(TransactionClassOf<RemoveTowerBoostTransaction>());
    classes.push_back(TransactionClassOf<ExtendTowerBoostTransaction>());
    classes.push_back(TransactionClassOf<ReduceTowerBoostTransaction>());
    classes.push_back(TransactionClassOf<AddTowerBoostTransaction_v2>());
    classes.push_back(TransactionClassOf<ExtendTowerBoostTransaction_v2>());
    classes.push_back(TransactionClassOf<ReduceTowerBoostTransaction_v2>());
    classes.push_back(TransactionClassOf<RemoveTowerBoostTransaction_v2>());
    classes.push_back(TransactionClassOf<MigrateTowerBoostTransaction>());
}
