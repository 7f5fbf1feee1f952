/*
 * Writes, reads and applies the records that open and close a play session, with one template for
 * each serving both header versions. A record travels either as a binary stream or as JSON text,
 * and Apply then carries its values into the game database: a start touches only the session
 * statistics, while an end also overwrites the credits balance. The binary form has no field
 * names, so Serialize and Deserialize must keep the same field order.
 */
#include "transactions/records/session_records.h"

template <class Header>
void SessionStartRecord<Header>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(time);
}

template <class Header>
void SessionStartRecord<Header>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    time = stream.ReadDateTime();
}

template <class Header>
std::string SessionStartRecord<Header>::ToJson() const {
    auto out = this->template JsonWithHeader<json>();
    out.time = JsonSeconds(time);
    return ToJsonText(out);
}

template <class Header>
bool SessionStartRecord<Header>::fromJson(std::string_view text) {
    json parsed;
    // The member is assigned only after a successful parse, so a failed one leaves the time as it
    // was.
    if (!this->ParseJson(text, parsed)) return false;
    time = FromJsonSeconds(parsed.time);
    return true;
}

template <class Header>
void SessionStartRecord<Header>::Apply(TransactionDBBase& db, bool) {
    StatisticsSessions& sessions = this->GameDB(db).Statistics().sessions;
    sessions.IncCount();
    sessions.SetSessionStart(time);
}

// The member templates are defined in this source, so a further header type would need its own
// instantiation here to link.
template class SessionStartRecord<TransactionV1>;
template class SessionStartRecord<TransactionV2>;

template <class Header>
void SessionEndRecord<Header>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(creditsBalance);
    stream.Write(time);
    stream.Write(playTime);
}

template <class Header>
void SessionEndRecord<Header>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    creditsBalance = stream.ReadDouble();
    time = stream.ReadDateTime();
    playTime = stream.ReadTimeSpan();
}

template <class Header>
std::string SessionEndRecord<Header>::ToJson() const {
    auto out = this->template JsonWithHeader<json>();
    out.time = JsonSeconds(time);
    out.crb = creditsBalance;
    out.pt = WholeSeconds(playTime);
    return ToJsonText(out);
}

template <class Header>
bool SessionEndRecord<Header>::fromJson(std::string_view text) {
    json parsed;
    if (!this->ParseJson(text, parsed)) return false;
    time = FromJsonSeconds(parsed.time);
    creditsBalance = parsed.crb;
    playTime = SpanOfSeconds(parsed.pt);
    return true;
}

template <class Header>
void SessionEndRecord<Header>::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = this->GameDB(db);
    // The balance is set rather than added, so it does not depend on what the database held
    // before.
    game.Inventory().currencies.SetCredits(creditsBalance, time);
    // A play time of 90.7 seconds adds 90, the same number ToJson sends as "pt".
    game.Statistics().sessions.AddPlayTime(WholeSeconds(playTime));
}

template class SessionEndRecord<TransactionV1>;
template class SessionEndRecord<TransactionV2>;

void RegisterSessionRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<SessionStartTransaction>());
    classes.push_back(TransactionClassOf<SessionEndTransaction>());
    classes.push_back(TransactionClassOf<SessionEndTransaction_v2>());
    classes.push_back(TransactionClassOf<SessionStartTransaction_v2>());
}
