#pragma once
// Every backend message is one JSON object: the envelope below, then the fields of its class in
// declaration order, written and read through the record field lists (transactions/json_fields.h).
// A class states its address once:
//
//     class AuthLoginPasswordDatagram : public DatagramOf<AuthLoginPasswordDatagram> {
//     public:
//         static constexpr std::string_view className = "AuthLoginPasswordDatagram";
//         static constexpr SocketDatagramAttribute attribute{"auth", "loginPassword"};
//         static constexpr bool authenticatedDatagram = false;  // true: carries the auth token
//         std::optional<std::string> userId;
//         template <class Fields> void VisitFields(Fields& fields) { fields("userId", userId); }
//     };

#include "transactions/json_fields.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The (type, subType) address of a datagram class; an empty subType stands for none ("ping").
struct SocketDatagramAttribute {
    std::string_view type;
    std::string_view subType;
};

class SocketDatagram {
public:
    // On the wire, in this order.
    std::int32_t datagramId = -1;
    std::optional<std::string> type;
    std::optional<std::string> subType;
    std::optional<std::string> errorText = std::string();
    std::int32_t errorCode = -1;
    std::optional<std::string> authToken;
    // Not on the wire.
    std::int32_t cachedLength = -1;
    std::string zv_original_JsonText;

    SocketDatagram() = default;
    SocketDatagram(const SocketDatagram&) = default;
    SocketDatagram& operator=(const SocketDatagram&) = default;
    virtual ~SocketDatagram() = default;

    // A local failure handed to a request's callback: id -1, type "error", code -1.
    static std::unique_ptr<SocketDatagram> Error(std::string text);

    bool IsError() const { return type == "error"; }
    void SetLengthDirty() { cachedLength = -1; }
    // Copies the class's address into `type` and `subType`; false for a class without one.
    bool EnsureTypes();

    virtual std::string_view ClassName() const { return "SocketDatagram"; }
    // Null for a class that has no address of its own.
    virtual const SocketDatagramAttribute* Attribute() const { return nullptr; }
    virtual bool IsAuthenticated() const { return false; }

    OrderedJson ToJsonObject() const;
    // Bytes that are not UTF-8 (a damaged stored credential, say) go out as U+FFFD: the text
    // stays JSON and the request is sent, rather than lost.
    std::string ToJson() const { return ToJsonObject().dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

    // Reads the envelope and the class's fields from `object`. A key that is absent keeps its
    // field; a key of the wrong type (or an `object` that is no object) gives false and the text
    // of the first problem in `error`.
    bool ReadJson(const OrderedJson& object, std::string* error = nullptr);

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("datagramId", datagramId);
        fields("type", type);
        fields("subType", subType);
        fields("errorText", errorText);
        fields("errorCode", errorCode);
        fields("authToken", authToken);
    }

protected:
    virtual void WriteClassFields(JsonFieldWriter&) const {}
    virtual void ReadClassFields(JsonFieldReader&) {}
};

template <class Derived>
class DatagramOf : public SocketDatagram {
public:
    std::string_view ClassName() const override { return Derived::className; }
    const SocketDatagramAttribute* Attribute() const override { return &Derived::attribute; }
    bool IsAuthenticated() const override { return Derived::authenticatedDatagram; }

protected:
    // The field list takes a mutable record; writing only reads it.
    void WriteClassFields(JsonFieldWriter& writer) const override {
        const_cast<Derived&>(static_cast<const Derived&>(*this)).VisitFields(writer);
    }
    void ReadClassFields(JsonFieldReader& reader) override { static_cast<Derived&>(*this).VisitFields(reader); }
};

// One piece of a reply that the server split; the pieces' `chunk` texts joined in `idx` order
// are the reply's text. It has no address of its own: the transport reads it by its type.
class ChunkedDatagram : public SocketDatagram {
public:
    static constexpr std::string_view chunkedDataType = "chunkedData";

    std::optional<std::string> id;
    std::int32_t idx = 0;
    std::int32_t length = 0;
    std::optional<std::string> chunk;

    std::string_view ClassName() const override { return "ChunkedDatagram"; }

    template <class Fields>
    void VisitChunkFields(Fields& fields) {
        fields("id", id);
        fields("idx", idx);
        fields("length", length);
        fields("chunk", chunk);
    }

protected:
    void WriteClassFields(JsonFieldWriter& writer) const override {
        const_cast<ChunkedDatagram&>(*this).VisitChunkFields(writer);
    }
    void ReadClassFields(JsonFieldReader& reader) override { VisitChunkFields(reader); }
};
