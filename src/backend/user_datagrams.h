#pragma once
// The player's account: connection registration, properties, and the operators' lookups.

#include "backend/socket_datagram.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct UserProperty {
    std::optional<std::string> key;
    std::optional<std::string> value;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("key", key);
        fields("value", value);
    }
};

struct UserResponse {
    std::int32_t lastLogin = 0;
    std::int32_t created = 0;
    std::vector<UserProperty> properties;
    std::optional<std::string> thirdPartyId;
    std::optional<std::string> userId;
    std::optional<std::string> lastLoginType;
    bool timeCheater = false;
    std::optional<std::string> password;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("lastLogin", lastLogin);
        fields("created", created);
        fields("properties", properties);
        fields("thirdPartyId", thirdPartyId);
        fields("userId", userId);
        fields("lastLoginType", lastLoginType);
        fields("timeCheater", timeCheater);
        fields("password", password);
    }
};

class UserRegisterConnectionDatagram : public DatagramOf<UserRegisterConnectionDatagram> {
public:
    static constexpr std::string_view className = "UserRegisterConnectionDatagram";
    static constexpr SocketDatagramAttribute attribute{"user", "registerConnection"};
    static constexpr bool authenticatedDatagram = true;

    template <class Fields>
    void VisitFields(Fields&) {}
};

class USerRegisterConnectionResponse : public DatagramOf<USerRegisterConnectionResponse> {
public:
    static constexpr std::string_view className = "USerRegisterConnectionResponse";
    static constexpr SocketDatagramAttribute attribute{"user", "registerConnectionResult"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> messageToken;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("messageToken", messageToken);
    }
};

class UserSetPropertiesDatagram : public DatagramOf<UserSetPropertiesDatagram> {
public:
    static constexpr std::string_view className = "UserSetPropertiesDatagram";
    static constexpr SocketDatagramAttribute attribute{"user", "setProperties"};
    static constexpr bool authenticatedDatagram = true;

    std::vector<UserProperty> properties;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("properties", properties);
    }
};

class UserSetPropertiesResponse : public DatagramOf<UserSetPropertiesResponse> {
public:
    static constexpr std::string_view className = "UserSetPropertiesResponse";
    static constexpr SocketDatagramAttribute attribute{"user", "setPropertiesResult"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> result;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("result", result);
    }
};

class UserImpersonateDatagram : public DatagramOf<UserImpersonateDatagram> {
public:
    static constexpr std::string_view className = "UserImpersonateDatagram";
    static constexpr SocketDatagramAttribute attribute{"user", "impersonate"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> handle;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("handle", handle);
    }
};

class UserImpersonateResultDatagram : public DatagramOf<UserImpersonateResultDatagram> {
public:
    static constexpr std::string_view className = "UserImpersonateResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"user", "impersonateResult"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> userId;
    std::optional<std::string> password;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("userId", userId);
        fields("password", password);
    }
};

class UserLookupDatagram : public DatagramOf<UserLookupDatagram> {
public:
    static constexpr std::string_view className = "UserLookupDatagram";
    static constexpr SocketDatagramAttribute attribute{"user", "lookup"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> handle;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("handle", handle);
    }
};

class UserLookupResultDatagram : public DatagramOf<UserLookupResultDatagram> {
public:
    static constexpr std::string_view className = "UserLookupResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"user", "lookupResult"};
    static constexpr bool authenticatedDatagram = false;

    std::vector<std::string> users;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("users", users);
    }
};

class UserGetDatagram : public DatagramOf<UserGetDatagram> {
public:
    static constexpr std::string_view className = "UserGetDatagram";
    static constexpr SocketDatagramAttribute attribute{"user", "get"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> userId;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("userId", userId);
    }
};

class UserGetResultDatagram : public DatagramOf<UserGetResultDatagram> {
public:
    static constexpr std::string_view className = "UserGetResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"user", "getResult"};
    static constexpr bool authenticatedDatagram = false;

    UserResponse user;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("user", user);
    }
};
