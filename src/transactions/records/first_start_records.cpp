/*
 * Stores and replays the first start of a game in three versions. Two share a template and differ
 * in their header type, while the third is a class of its own that adds the time of the first
 * start. Replaying copies the install data into the statistics and then claims the opening floor
 * through one shared helper, so all versions leave that floor in the same state.
 */
#include "transactions/records/first_start_records.h"

namespace {

// Every new game starts in the first tower with its ground floor claimed; a first-start record
// sets the level to 1 whatever it was before and leaves the rest of the tower alone.
void ClaimFirstFloor(TransactionDB& db) {
    // Tower and floor are fixed because the records carry no ids for them. The reference is needed
    // so that both calls below change the database's own floor and not a copy.
    TowersTowerFloor& floor = db.Towers().GetTower("Tower_01").GetFloor(1);
    floor.SetClaimed();
    floor.SetLevel(1);
}

}  // namespace

template <class Header>
void InitGameRecord<Header>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(installVersion);
    stream.Write(abGroup);
    stream.Write(platform);
}

// All three values are strings, so a read out of step with Serialize would raise no type error and
// just put, say, the platform into abGroup.
template <class Header>
void InitGameRecord<Header>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    installVersion = stream.ReadString();
    abGroup = stream.ReadString();
    platform = stream.ReadString();
}

template <class Header>
std::string InitGameRecord<Header>::ToJson() const {
    auto out = this->template JsonWithHeader<json>();
    out.iv = installVersion;
    out.ab = abGroup;
    out.pl = platform;
    return ToJsonText(out);
}

template <class Header>
bool InitGameRecord<Header>::fromJson(std::string_view text) {
    json parsed;
    // Returning here leaves the three strings untouched, as they are assigned from `parsed` only
    // after success.
    if (!this->ParseJson(text, parsed)) return false;
    installVersion = parsed.iv;
    abGroup = parsed.ab;
    platform = parsed.pl;
    return true;
}

// The second parameter has no name because a reapplied record is handled just like a first one.
template <class Header>
void InitGameRecord<Header>::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = this->GameDB(db);
    StatisticsMeta& meta = game.Statistics().meta;
    meta.SetInstallVersion(installVersion);
    meta.SetABGroup(abGroup);
    meta.SetPlatform(platform);
    ClaimFirstFloor(game);
}

// One instantiation for each header in use; a further header type needs a line here, as the bodies
// are not in the header file.
template class InitGameRecord<TransactionV1>;
template class InitGameRecord<TransactionV2>;

void InitGameTransaction_v3::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(installVersion);
    stream.Write(abGroup);
    stream.Write(platform);
    // Coming last, the date leaves the three strings in the same order as in the template's
    // payload.
    stream.Write(firstStart);
}

void InitGameTransaction_v3::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    installVersion = stream.ReadString();
    abGroup = stream.ReadString();
    platform = stream.ReadString();
    firstStart = stream.ReadDateTime();
}

std::string InitGameTransaction_v3::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.iv = installVersion;
    out.ab = abGroup;
    out.pl = platform;
    // The JSON field is a 32-bit count of seconds, so a round trip through JSON drops fractions
    // that the binary form keeps.
    out.fs = JsonSeconds(firstStart);
    return ToJsonText(out);
}

bool InitGameTransaction_v3::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    installVersion = parsed.iv;
    abGroup = parsed.ab;
    platform = parsed.pl;
    firstStart = FromJsonSeconds(parsed.fs);
    return true;
}

// Repeats the template's steps instead of calling them, since this class does not derive from
// InitGameRecord; a change to one Apply does not reach the other.
void InitGameTransaction_v3::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = GameDB(db);
    StatisticsMeta& meta = game.Statistics().meta;
    meta.SetFirstStart(firstStart);
    meta.SetInstallVersion(installVersion);
    meta.SetABGroup(abGroup);
    meta.SetPlatform(platform);
    ClaimFirstFloor(game);
}

// A new version has to be added to this list by hand.
void RegisterFirstStartRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<InitGameTransaction>());
    classes.push_back(TransactionClassOf<InitGameTransaction_v2>());
    classes.push_back(TransactionClassOf<InitGameTransaction_v3>());
}
