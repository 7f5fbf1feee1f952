/*
 * Turns the data-only records into binary and JSON and back. In binary the fields follow the
 * header without names, so each Deserialize must read in exactly the order its Serialize wrote.
 * For JSON a local json object stands between the text and the members, and each value has a key.
 * The registration function at the end hands the final classes to the catalogue.
 */
#include "transactions/records/tracking_records.h"

template <class Header>
void TrackingRecord<Header>::Serialize(DataStream& stream) const {
    Header::Serialize(stream);
    stream.Write(name);
    stream.Write(value);
}

template <class Header>
void TrackingRecord<Header>::Deserialize(DataStream& stream) {
    Header::Deserialize(stream);
    name = stream.ReadString();
    value = stream.ReadFloat();
}

template <class Header>
std::string TrackingRecord<Header>::ToJson() const {
    // The template keyword is required because JsonWithHeader comes from a base that depends on
    // Header.
    auto out = this->template JsonWithHeader<json>();
    out.na = name;
    out.va = value;
    return ToJsonText(out);
}

template <class Header>
bool TrackingRecord<Header>::fromJson(std::string_view text) {
    json parsed;
    // Parsing goes into a local object first, so on failure name and value keep what they held.
    if (!this->ParseJson(text, parsed)) return false;
    name = parsed.na;
    value = parsed.va;
    return true;
}

// The member bodies live in this file, so other files can link only against the header types
// instantiated here; a third header type needs its own line.
template class TrackingRecord<TransactionV1>;
template class TrackingRecord<TransactionV2>;

void AttributionTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(attributinData);
}

void AttributionTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    attributinData = stream.ReadString();
}

std::string AttributionTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.da = attributinData;
    return ToJsonText(out);
}

bool AttributionTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    attributinData = parsed.da;
    return true;
}

void ProviderAttributionRecord::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(provider);
    stream.Write(attributionData);
}

void ProviderAttributionRecord::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    // Both fields are strings, so reading them in the wrong order would raise no type mismatch and
    // would silently swap provider and data.
    provider = stream.ReadString();
    attributionData = stream.ReadString();
}

std::string ProviderAttributionRecord::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.pr = provider;
    out.da = attributionData;
    return ToJsonText(out);
}

bool ProviderAttributionRecord::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    provider = parsed.pr;
    attributionData = parsed.da;
    return true;
}

void DevLogTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(category);
    stream.Write(message);
}

void DevLogTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    category = stream.ReadString();
    message = stream.ReadString();
}

std::string DevLogTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.ca = category;
    out.me = message;
    return ToJsonText(out);
}

bool DevLogTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    category = parsed.ca;
    message = parsed.me;
    return true;
}

// ProviderAttributionRecord has no CommandId and is not listed itself; its two final classes are.
// Id 82 may follow 83 because the catalogue sorts afterwards.
void RegisterTrackingRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<TrackingTransaction>());
    classes.push_back(TransactionClassOf<TrackingTransaction_v2>());
    classes.push_back(TransactionClassOf<AttributionTransaction>());
    classes.push_back(TransactionClassOf<DevLogTransaction>());
    classes.push_back(TransactionClassOf<AttributionTransaction_v2>());
    classes.push_back(TransactionClassOf<AttributionTransaction_v3>());
}
