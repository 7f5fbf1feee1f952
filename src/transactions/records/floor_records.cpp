/*
 * Stores and replays what happens to a tower's floors: upgrades, research, claims and ship
 * purchases. Every record type follows the same pattern, with the header first, then the payload,
 * and an Apply that finds the tower by name and changes one floor. Where a record has a credits
 * balance, Apply sets that balance and leaves the cost unused, so replaying does not depend on
 * prices. Claims share a helper that puts the floor at level 1, and the later kinds also set its
 * research level.
 */
#include "transactions/records/floor_records.h"

namespace {

// The research level a claimed floor starts with: the floor balancing's maximum.
constexpr std::int32_t FullResearchLevel = 10;

// Takes the floor by reference so that the change lands in the database. The level is overwritten,
// not raised: a floor at level 7 that is claimed again goes back to 1.
void ClaimAtLevelOne(TowersTowerFloor& floor) {
    floor.SetClaimed();
    floor.SetLevel(1);
}

}  // namespace

// The cost is written ahead of the balance. Both are doubles, so a reader that swapped them would
// still run and would then set the credits to the price.
template <class Header>
void UpgradeFloorRecord<Header>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(towerId);
    stream.Write(floorId);
    stream.Write(upgradeLevel);
    stream.Write(creditsCost);
    stream.Write(creditsBalance);
    stream.Write(timestamp);
}

template <class Header>
void UpgradeFloorRecord<Header>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    towerId = stream.ReadString();
    floorId = stream.ReadInt();
    upgradeLevel = stream.ReadInt();
    creditsCost = stream.ReadDouble();
    creditsBalance = stream.ReadDouble();
    timestamp = stream.ReadDateTime();
}

template <class Header>
std::string UpgradeFloorRecord<Header>::ToJson() const {
    // `out` is the nested json struct with its header part prepared by the base class; just the
    // payload is filled in here.
    auto out = this->template JsonWithHeader<json>();
    out.ti = towerId;
    out.fi = floorId;
    out.lv = upgradeLevel;
    out.cr = creditsCost;
    out.crb = creditsBalance;
    // Date-times go through JsonSeconds here and FromJsonSeconds in fromJson; the two calls have
    // to stay paired, or the time would be read in another unit than it was written.
    out.time = JsonSeconds(timestamp);
    return ToJsonText(out);
}

template <class Header>
bool UpgradeFloorRecord<Header>::fromJson(std::string_view text) {
    json parsed;
    // A failed parse ends here, before the first payload field is assigned, so the record keeps
    // its earlier payload.
    if (!this->ParseJson(text, parsed)) return false;
    towerId = parsed.ti;
    floorId = parsed.fi;
    upgradeLevel = parsed.lv;
    creditsCost = parsed.cr;
    creditsBalance = parsed.crb;
    timestamp = FromJsonSeconds(parsed.time);
    return true;
}

// Level and balance are results, not steps. A record with upgradeLevel 7, creditsCost 200 and
// creditsBalance 800 sets level 7 and credits 800, whatever the database held before; the 200 is
// not subtracted.
template <class Header>
void UpgradeFloorRecord<Header>::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = this->GameDB(db);
    game.Inventory().currencies.SetCredits(creditsBalance, timestamp);
    TowerNamed(game, towerId).GetFloor(floorId).SetLevel(upgradeLevel);
}

// The template bodies are visible in this file alone, so the headers in use are instantiated here.
// The same holds for the other templates below.
template class UpgradeFloorRecord<TransactionV1>;
template class UpgradeFloorRecord<TransactionV2>;

// Has the same sequence of types as the upgrade payload, so the bytes alone do not tell the two
// apart; the record class has to be known before reading.
template <class Header>
void ResearchFloorRecord<Header>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(towerId);
    stream.Write(floorId);
    stream.Write(level);
    stream.Write(creditCost);
    stream.Write(creditBalance);
    stream.Write(timestamp);
}

template <class Header>
void ResearchFloorRecord<Header>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    towerId = stream.ReadString();
    floorId = stream.ReadInt();
    level = stream.ReadInt();
    creditCost = stream.ReadDouble();
    creditBalance = stream.ReadDouble();
    timestamp = stream.ReadDateTime();
}

template <class Header>
std::string ResearchFloorRecord<Header>::ToJson() const {
    auto out = this->template JsonWithHeader<json>();
    out.ti = towerId;
    out.fi = floorId;
    out.lv = level;
    out.cr = creditCost;
    out.crb = creditBalance;
    out.time = JsonSeconds(timestamp);
    return ToJsonText(out);
}

template <class Header>
bool ResearchFloorRecord<Header>::fromJson(std::string_view text) {
    json parsed;
    if (!this->ParseJson(text, parsed)) return false;
    towerId = parsed.ti;
    floorId = parsed.fi;
    level = parsed.lv;
    creditCost = parsed.cr;
    creditBalance = parsed.crb;
    timestamp = FromJsonSeconds(parsed.time);
    return true;
}

template <class Header>
void ResearchFloorRecord<Header>::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = this->GameDB(db);
    game.Inventory().currencies.SetCredits(creditBalance, timestamp);
    // Sets the research level and leaves the floor's normal level and its claim alone. The value
    // is the level reached, so level 4 means 4 and not four more.
    TowerNamed(game, towerId).GetFloor(floorId).SetResearchLevel(level);
}

template class ResearchFloorRecord<TransactionV1>;
template class ResearchFloorRecord<TransactionV2>;

// Tower and floor are the whole payload: this kind of claim records neither a price nor a balance.
template <class Header>
void ClaimFloorRecord<Header>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(towerId);
    stream.Write(floorId);
}

template <class Header>
void ClaimFloorRecord<Header>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    towerId = stream.ReadString();
    floorId = stream.ReadInt();
}

template <class Header>
std::string ClaimFloorRecord<Header>::ToJson() const {
    auto out = this->template JsonWithHeader<json>();
    out.ti = towerId;
    out.fi = floorId;
    return ToJsonText(out);
}

template <class Header>
bool ClaimFloorRecord<Header>::fromJson(std::string_view text) {
    json parsed;
    if (!this->ParseJson(text, parsed)) return false;
    towerId = parsed.ti;
    floorId = parsed.fi;
    return true;
}

// Credits and research level stay as they are. A balance change that goes with such a claim has to
// come from elsewhere.
template <class Header>
void ClaimFloorRecord<Header>::Apply(TransactionDBBase& db, bool) {
    ClaimAtLevelOne(TowerNamed(this->GameDB(db), towerId).GetFloor(floorId));
}

template class ClaimFloorRecord<TransactionV1>;
template class ClaimFloorRecord<TransactionV2>;

// The first two fields match the shorter claim payload, and the three credit fields follow. A
// reader for the shorter form would leave those three unread in the stream.
void ClaimFloorTransaction_v3::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(towerId);
    stream.Write(floorId);
    stream.Write(creditCost);
    stream.Write(creditBalance);
    stream.Write(timestamp);
}

void ClaimFloorTransaction_v3::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    towerId = stream.ReadString();
    floorId = stream.ReadInt();
    creditCost = stream.ReadDouble();
    creditBalance = stream.ReadDouble();
    timestamp = stream.ReadDateTime();
}

std::string ClaimFloorTransaction_v3::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.ti = towerId;
    out.fi = floorId;
    out.cr = creditCost;
    out.crb = creditBalance;
    out.time = JsonSeconds(timestamp);
    return ToJsonText(out);
}

// Unlike the shorter claim, this one needs the balance and time from the JSON, because Apply hands
// both to SetCredits.
bool ClaimFloorTransaction_v3::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    towerId = parsed.ti;
    floorId = parsed.fi;
    creditCost = parsed.cr;
    creditBalance = parsed.crb;
    timestamp = FromJsonSeconds(parsed.time);
    return true;
}

void ClaimFloorTransaction_v3::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = GameDB(db);
    game.Inventory().currencies.SetCredits(creditBalance, timestamp);
    // Held as a reference because two further calls act on this floor; a copy would lose both
    // changes.
    TowersTowerFloor& floor = TowerNamed(game, towerId).GetFloor(floorId);
    // The research level comes from the constant and not from the record, so changing the constant
    // also changes how claims stored earlier are replayed.
    floor.SetResearchLevel(FullResearchLevel);
    ClaimAtLevelOne(floor);
}

// There is no floor id in this payload, since claiming a tower concerns its floor 1, which Apply
// fills in.
void ClaimTowerTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(towerId);
    stream.Write(creditCost);
    stream.Write(creditBalance);
    stream.Write(timestamp);
}

void ClaimTowerTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    towerId = stream.ReadString();
    creditCost = stream.ReadDouble();
    creditBalance = stream.ReadDouble();
    timestamp = stream.ReadDateTime();
}

std::string ClaimTowerTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.ti = towerId;
    out.cr = creditCost;
    out.crb = creditBalance;
    out.time = JsonSeconds(timestamp);
    return ToJsonText(out);
}

bool ClaimTowerTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    towerId = parsed.ti;
    creditCost = parsed.cr;
    creditBalance = parsed.crb;
    timestamp = FromJsonSeconds(parsed.time);
    return true;
}

// Ends like a version 3 claim of floor 1: the balance is set, the research level becomes 10 and
// the floor is claimed at level 1. The tower's other floors are not touched.
void ClaimTowerTransaction::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = GameDB(db);
    game.Inventory().currencies.SetCredits(creditBalance, timestamp);
    TowersTowerFloor& floor = TowerNamed(game, towerId).GetFloor(1);
    floor.SetResearchLevel(FullResearchLevel);
    ClaimAtLevelOne(floor);
}

// The ship is named by tower, floor and ship id together, and all three are needed to find it
// again in Apply.
template <class Header>
void BuyShipRecord<Header>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(towerId);
    stream.Write(floorId);
    stream.Write(shipId);
    stream.Write(cost);
    stream.Write(creditsBalance);
    stream.Write(time);
}

template <class Header>
void BuyShipRecord<Header>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    towerId = stream.ReadString();
    floorId = stream.ReadInt();
    shipId = stream.ReadInt();
    cost = stream.ReadDouble();
    creditsBalance = stream.ReadDouble();
    time = stream.ReadDateTime();
}

template <class Header>
std::string BuyShipRecord<Header>::ToJson() const {
    auto out = this->template JsonWithHeader<json>();
    // The keys here are "tid", "fid" and "sid", not the "ti" and "fi" of the other floor records,
    // so JSON code cannot be copied between them unchanged.
    out.tid = towerId;
    out.fid = floorId;
    out.sid = shipId;
    out.co = cost;
    out.crb = creditsBalance;
    out.time = JsonSeconds(time);
    return ToJsonText(out);
}

template <class Header>
bool BuyShipRecord<Header>::fromJson(std::string_view text) {
    json parsed;
    if (!this->ParseJson(text, parsed)) return false;
    towerId = parsed.tid;
    floorId = parsed.fid;
    shipId = parsed.sid;
    cost = parsed.co;
    creditsBalance = parsed.crb;
    time = FromJsonSeconds(parsed.time);
    return true;
}

// Marks the ship on its floor and then sets the balance. With cost 50 and creditsBalance 450 the
// credits become 450; the cost is kept in the record but not used here.
template <class Header>
void BuyShipRecord<Header>::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = this->GameDB(db);
    TowerNamed(game, towerId).GetFloor(floorId).MarkShipBought(shipId);
    game.Inventory().currencies.SetCredits(creditsBalance, time);
}

template class BuyShipRecord<TransactionV1>;
template class BuyShipRecord<TransactionV2>;

// Versions of one record are separate classes, so each needs its own entry; a class left out would
// not be in the list the registry receives.
void RegisterFloorRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<UpgradeFloorTransaction>());
    classes.push_back(TransactionClassOf<ResearchFloorTransaction>());
    classes.push_back(TransactionClassOf<ClaimFloorTransaction>());
    classes.push_back(TransactionClassOf<BuyShipTransaction>());
    classes.push_back(TransactionClassOf<BuyShipTransaction_v2>());
    classes.push_back(TransactionClassOf<ClaimFloorTransaction_v2>());
    classes.push_back(TransactionClassOf<ResearchFloorTransaction_v2>());
    classes.push_back(TransactionClassOf<UpgradeFloorTransaction_v2>());
    classes.push_back(TransactionClassOf<ClaimFloorTransaction_v3>());
    classes.push_back(TransactionClassOf<ClaimTowerTransaction>());
}
