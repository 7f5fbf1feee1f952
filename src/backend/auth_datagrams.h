#pragma once
// Registration and login.

#include "backend/socket_datagram.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AuthRegisterDatagram : public DatagramOf<AuthRegisterDatagram> {
public:
    static constexpr std::string_view className = "AuthRegisterDatagram";
    static constexpr SocketDatagramAttribute attribute{"auth", "register"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> thirdPartyId;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("thirdPartyId", thirdPartyId);
    }
};

class AuthRegisterResultDatagram : public DatagramOf<AuthRegisterResultDatagram> {
public:
    static constexpr std::string_view className = "AuthRegisterResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"auth", "registerResult"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> userId;
    std::optional<std::string> password;
    std::optional<std::string> handle;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("userId", userId);
        fields("password", password);
        fields("handle", handle);
    }
};

class AuthLoginPasswordDatagram : public DatagramOf<AuthLoginPasswordDatagram> {
public:
    static constexpr std::string_view className = "AuthLoginPasswordDatagram";
    static constexpr SocketDatagramAttribute attribute{"auth", "loginPassword"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> userId;
    std::optional<std::string> password;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("userId", userId);
        fields("password", password);
    }
};

class AuthTokenUpdateDatagram : public DatagramOf<AuthTokenUpdateDatagram> {
public:
    static constexpr std::string_view className = "AuthTokenUpdateDatagram";
    static constexpr SocketDatagramAttribute attribute{"auth", "tokenUpdate"};
    static constexpr bool authenticatedDatagram = false;

    // The reply repeats the envelope's key; this field and the envelope's are filled from it alike.
    std::optional<std::string> authToken;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("authToken", authToken);
    }
};

class AuthAdminLoginDatagram : public DatagramOf<AuthAdminLoginDatagram> {
public:
    static constexpr std::string_view className = "AuthAdminLoginDatagram";
    static constexpr SocketDatagramAttribute attribute{"auth", "adminLogin"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> userId;
    std::optional<std::string> password;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("userId", userId);
        fields("password", password);
    }
};
