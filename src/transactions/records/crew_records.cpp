/*
 * Implements the hire, assign and resign records as templates over the header version, so that
 * each released version shares one body per action. A record is filled by its constructor or by
 * one of its two readers, and Apply then looks up the tower by id and changes its crew or a
 * floor's slots. Hiring also overwrites the credit balance and may count a rewarded ad. Assigning
 * is the one action with a precondition: the member must already belong to the tower's crew, so
 * the hire has to be applied first.
 */
#include "transactions/records/crew_records.h"

#include <string>

namespace {

// Database lookups take a plain string, so a null id and an empty id name the same entry. The
// record itself keeps the difference, and both writers receive the null as it is.
std::string KeyOf(const NullableString& id) { return id.value_or(std::string()); }

}  // namespace

// Balance and time are not taken from the member. They stay at 0 and NoDateTime until
// SetCreditsBalance is called, and Apply passes them on unchecked, so call it before the record is
// applied or written.
template <class Header, HireSettlement Settlement>
CrewHireRecord<Header, Settlement>::CrewHireRecord(NullableString towerId, const TowersTowerCrewMember& member)
    : towerId(std::move(towerId)),
      crewMemberId(member.Id()),
      name(member.Name()),
      characterId(member.CharacterId()),
      tier(member.Tier()),
      purchaseCost(member.PurchaseCost()) {
    for (const TowersTowerCrewMemberPerk& perk : member.Perks()) perks.emplace_back(perk.Type(), perk.Value());
}

template <class Header, HireSettlement Settlement>
void CrewHireRecord<Header, Settlement>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(towerId);
    stream.Write(crewMemberId);
    stream.Write(name);
    stream.Write(characterId);
    stream.Write(tier);
    stream.Write(purchaseCost);
    stream.Write(static_cast<std::int32_t>(perks.size()));
    for (const auto& [type, value] : perks) {
        stream.Write(static_cast<std::int32_t>(type));
        stream.Write(value);
    }
    stream.Write(creditsBalance);
    stream.Write(time);
    // Both settlement fields exist in every instantiation, but only the one this version carries
    // goes into the stream. Writing the other would add bytes that Deserialize does not read.
    if constexpr (Settlement == HireSettlement::AdWatched) stream.Write(adWatched);
    if constexpr (Settlement == HireSettlement::VideoResult) stream.Write(static_cast<std::int32_t>(videoResult));
}

template <class Header, HireSettlement Settlement>
void CrewHireRecord<Header, Settlement>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    towerId = stream.ReadString();
    crewMemberId = stream.ReadString();
    name = stream.ReadString();
    characterId = stream.ReadString();
    tier = stream.ReadInt();
    purchaseCost = stream.ReadDouble();
    perks.clear();
    const std::int32_t count = stream.ReadCount(8);  // int32 type and float value
    for (std::int32_t i = 0; i < count; ++i) {
        // The type is read in its own statement because C++ does not fix the order in which
        // function arguments are evaluated; two reads inside one call could swap type and value.
        const auto type = static_cast<CrewMemberPerkTypes>(stream.ReadInt());
        perks.emplace_back(type, stream.ReadFloat());
    }
    creditsBalance = stream.ReadDouble();
    time = stream.ReadDateTime();
    if constexpr (Settlement == HireSettlement::AdWatched) adWatched = stream.ReadBool();
    if constexpr (Settlement == HireSettlement::VideoResult) videoResult = static_cast<VideoResult>(stream.ReadInt());
}

template <class Header, HireSettlement Settlement>
std::string CrewHireRecord<Header, Settlement>::ToJson() const {
    // The base class depends on Header, so the compiler finds its members only through `this->`,
    // and `template` marks the following `<` as an argument list.
    auto out = this->template JsonWithHeader<json>();
    out.tid = towerId;
    out.id = crewMemberId;
    out.na = name;
    out.cid = characterId;
    out.ti = tier;
    out.pc = purchaseCost;
    for (const auto& [type, value] : perks) out.pe.push_back({type, value});
    out.crb = creditsBalance;
    // JSON holds whole seconds, so a hire started at 12.7 s is read back as 12 s.
    out.time = JsonSeconds(time);
    // Both values are copied for every version; VisitFields of the `json` record decides which
    // key, if any, is emitted.
    out.ad = adWatched;
    out.vr = videoResult;
    return ToJsonText(out);
}

template <class Header, HireSettlement Settlement>
bool CrewHireRecord<Header, Settlement>::fromJson(std::string_view text) {
    json parsed;
    // Parsing comes before any field is touched, so a rejected text leaves the old perks in place
    // too.
    if (!this->ParseJson(text, parsed)) return false;
    towerId = parsed.tid;
    crewMemberId = parsed.id;
    name = parsed.na;
    characterId = parsed.cid;
    tier = parsed.ti;
    purchaseCost = parsed.pc;
    perks.clear();
    for (const jsonPerk& perk : parsed.pe) perks.emplace_back(perk.t, perk.v);
    creditsBalance = parsed.crb;
    time = FromJsonSeconds(parsed.time);
    if constexpr (Settlement == HireSettlement::AdWatched) adWatched = parsed.ad;
    if constexpr (Settlement == HireSettlement::VideoResult) videoResult = parsed.vr;
    return true;
}

// The purchase cost is only stored with the member and never subtracted here: creditsBalance is
// already the amount left after paying. With 100 credits and a cost of 30, the record carries 70.
template <class Header, HireSettlement Settlement>
void CrewHireRecord<Header, Settlement>::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = this->GameDB(db);
    game.Towers().GetTower(KeyOf(towerId)).Crew().SetCrewMember(KeyOf(crewMemberId), KeyOf(name), KeyOf(characterId),
                                                                 tier, purchaseCost, perks);
    game.Inventory().currencies.SetCredits(creditsBalance, time);
    if constexpr (Settlement == HireSettlement::AdWatched) {
        if (adWatched) game.Statistics().ads.IncRewardedAds();
    }
    if constexpr (Settlement == HireSettlement::VideoResult) {
        if (videoResult == VideoResult::VideoAd) game.Statistics().ads.IncRewardedAds();
    }
}

// The template bodies live in this source file, so every pairing of header and settlement that a
// record class derives from needs a line here, or linking fails. The last line serves both _v4 and
// _v5, which differ only in command id and type name.
template class CrewHireRecord<TransactionV1, HireSettlement::Nothing>;
template class CrewHireRecord<TransactionV1, HireSettlement::AdWatched>;
template class CrewHireRecord<TransactionV2, HireSettlement::AdWatched>;
template class CrewHireRecord<TransactionV2, HireSettlement::VideoResult>;

template <class Header>
void CrewAssignRecord<Header>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(towerId);
    stream.Write(floorId);
    stream.Write(shipId);
    stream.Write(slot);
    stream.Write(crewMemberId);
}

// The reads must follow the order of Serialize exactly, since the stream carries no field names.
// Three int32 values in a row would be swapped without any error.
template <class Header>
void CrewAssignRecord<Header>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    towerId = stream.ReadString();
    floorId = stream.ReadInt();
    shipId = stream.ReadInt();
    slot = stream.ReadInt();
    crewMemberId = stream.ReadString();
}

template <class Header>
std::string CrewAssignRecord<Header>::ToJson() const {
    auto out = this->template JsonWithHeader<json>();
    out.tid = towerId;
    out.fid = floorId;
    out.sid = shipId;
    out.sl = slot;
    out.id = crewMemberId;
    return ToJsonText(out);
}

template <class Header>
bool CrewAssignRecord<Header>::fromJson(std::string_view text) {
    json parsed;
    if (!this->ParseJson(text, parsed)) return false;
    towerId = parsed.tid;
    floorId = parsed.fid;
    shipId = parsed.sid;
    slot = parsed.sl;
    crewMemberId = parsed.id;
    return true;
}

// Searches the whole crew list for the id. Floor, ship and slot play no part in the result.
template <class Header>
bool CrewAssignRecord<Header>::CheckPreConditions(TransactionDBBase& db) {
    const TowersTowerCrew& crew = this->GameDB(db).Towers().GetTower(KeyOf(towerId)).Crew();
    for (const TowersTowerCrewMember& member : crew.GetAllCrewMembers()) {
        if (member.Id() == crewMemberId) return true;
    }
    return false;
}

// Membership is not tested again here; CheckPreConditions is the step that turns down a member the
// tower does not have.
template <class Header>
void CrewAssignRecord<Header>::Apply(TransactionDBBase& db, bool) {
    this->GameDB(db).Towers().GetTower(KeyOf(towerId)).GetFloor(floorId).AssignCrewMember(shipId, slot,
                                                                                        KeyOf(crewMemberId));
}

template class CrewAssignRecord<TransactionV1>;
template class CrewAssignRecord<TransactionV2>;

template <class Header>
void CrewResignRecord<Header>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(towerId);
    stream.Write(floorId);
    stream.Write(shipId);
    stream.Write(slot);
}

template <class Header>
void CrewResignRecord<Header>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    towerId = stream.ReadString();
    floorId = stream.ReadInt();
    shipId = stream.ReadInt();
    slot = stream.ReadInt();
}

template <class Header>
std::string CrewResignRecord<Header>::ToJson() const {
    auto out = this->template JsonWithHeader<json>();
    out.tid = towerId;
    out.fid = floorId;
    out.sid = shipId;
    out.sl = slot;
    return ToJsonText(out);
}

template <class Header>
bool CrewResignRecord<Header>::fromJson(std::string_view text) {
    json parsed;
    if (!this->ParseJson(text, parsed)) return false;
    towerId = parsed.tid;
    floorId = parsed.fid;
    shipId = parsed.sid;
    slot = parsed.sl;
    return true;
}

// The record names a slot and not a member, so it clears the slot whoever sits there. It keeps the
// inherited precondition, which always holds.
template <class Header>
void CrewResignRecord<Header>::Apply(TransactionDBBase& db, bool) {
    this->GameDB(db).Towers().GetTower(KeyOf(towerId)).GetFloor(floorId).ResignCrewMember(shipId, slot);
}

template class CrewResignRecord<TransactionV1>;
template class CrewResignRecord<TransactionV2>;

// Entries run in ascending CommandId, from 15 to 85. Older versions stay listed beside newer ones
// because stored journals can still contain them.
void RegisterCrewRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<AddCrewMemberTransaction>());
    classes.push_back(TransactionClassOf<AssignCrewMemberTransaction>());
    classes.push_back(TransactionClassOf<ResignCrewMemberTransaction>());
    classes.push_back(TransactionClassOf<AddCrewMemberTransaction_v2>());
    classes.push_back(TransactionClassOf<AddCrewMemberTransaction_v3>());
    classes.push_back(TransactionClassOf<AssignCrewMemberTransaction_v2>());
    classes.push_back(TransactionClassOf<ResignCrewMemberTransaction_v2>());
    classes.push_back(TransactionClassOf<AddCrewMemberTransaction_v4>());
    classes.push_back(TransactionClassOf<AddCrewMemberTransaction_v5>());
}
