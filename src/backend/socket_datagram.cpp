/*
 * Converts a datagram to one JSON object and back, envelope first and class fields second.
 * EnsureTypes fills in the address separately; ToJsonObject does not call it and writes type and
 * subType as they stand.
 */
#include "backend/socket_datagram.h"

#include <utility>

std::unique_ptr<SocketDatagram> SocketDatagram::Error(std::string text) {
    auto error = std::make_unique<SocketDatagram>();
    error->datagramId = -1;
    error->type = "error";
    error->errorCode = -1;
    error->errorText = std::move(text);
    return error;
}

bool SocketDatagram::EnsureTypes() {
    const SocketDatagramAttribute* attribute = Attribute();
    if (attribute == nullptr) return false;
    type = std::string(attribute->type);
    if (attribute->subType.empty()) {
        // Clears a value left from earlier, so that a class without a subType does not send a
        // stale one.
        subType.reset();
    } else {
        subType = std::string(attribute->subType);
    }
    return true;
}

OrderedJson SocketDatagram::ToJsonObject() const {
    JsonFieldWriter writer;
    const_cast<SocketDatagram&>(*this).VisitFields(writer);
    WriteClassFields(writer);
    return writer.Take();
}

bool SocketDatagram::ReadJson(const OrderedJson& object, std::string* error) {
    JsonFieldReader reader(object, JsonFieldReader::MissingKeys::KeepField);
    if (!object.is_object()) {
        if (error != nullptr) *error = "not a JSON object";
        return false;
    }
    // VisitFields is not virtual, so this visits the envelope only; the virtual ReadClassFields
    // adds the rest. Fields read before a failure keep their new values.
    VisitFields(reader);
    ReadClassFields(reader);
    if (reader.Failed()) {
        if (error != nullptr) *error = reader.Error();
        return false;
    }
    return true;
}
