/*
 * Describes the datagrams that look up a player by a Google or Game Center identity and that tie
 * such an identity to an account. Each platform has its own lookup and set-reference request,
 * while the result classes are shared. Both lookups are marked as not authenticated and both
 * set-reference requests as authenticated. VisitFields names the fields for whichever visitor is
 * passed in, so the strings there, not the member names, are the external names.
 */
#pragma once
// Lookup and binding of platform games accounts.

#include "backend/socket_datagram.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TPAGoogleLookupDatagaram : public DatagramOf<TPAGoogleLookupDatagaram> {
public:
    static constexpr std::string_view className = "TPAGoogleLookupDatagaram";
    static constexpr SocketDatagramAttribute attribute{"thirdPartyAccounts", "googleLookup"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> idToken;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("idToken", idToken);
    }
};

// A result without a known user may leave userId and password unset, so test the optionals before
// reading them. When set, they are account credentials and should be handled as such.
class TPALookupResultDatagram : public DatagramOf<TPALookupResultDatagram> {
public:
    static constexpr std::string_view className = "TPALookupResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"thirdPartyAccounts", "lookupResult"};
    static constexpr bool authenticatedDatagram = false;

    bool isKnownUser = false;
    std::optional<std::string> userId;
    std::optional<std::string> password;
    // Not optional, so a 0 that was sent looks the same as the default.
    std::int32_t lastLogin = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("isKnownUser", isKnownUser);
        fields("userId", userId);
        fields("password", password);
        fields("lastLogin", lastLogin);
    }
};

// Carries the same idToken field as the Google lookup; what sets the two apart is the attribute
// and the authenticated mark.
class TPAGoogleSetReferenceIdDatagram : public DatagramOf<TPAGoogleSetReferenceIdDatagram> {
public:
    static constexpr std::string_view className = "TPAGoogleSetReferenceIdDatagram";
    static constexpr SocketDatagramAttribute attribute{"thirdPartyAccounts", "googleSetReferenceId"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> idToken;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("idToken", idToken);
    }
};

class TPASetReferenceIdResultDatagram : public DatagramOf<TPASetReferenceIdResultDatagram> {
public:
    static constexpr std::string_view className = "TPASetReferenceIdResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"thirdPartyAccounts", "setReferenceIdResult"};
    static constexpr bool authenticatedDatagram = false;

    // The outcome as text. Being optional, it keeps an unset result apart from an empty one.
    std::optional<std::string> result;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("result", result);
    }
};

class TPAGameCenterLookupDatagram : public DatagramOf<TPAGameCenterLookupDatagram> {
public:
    static constexpr std::string_view className = "TPAGameCenterLookupDatagram";
    static constexpr SocketDatagramAttribute attribute{"thirdPartyAccounts", "gameCenterLookup"};
    static constexpr bool authenticatedDatagram = false;

    // Game Center identity proof, every part as text.
    std::optional<std::string> playerId;
    // GameKit supplies the salt and signature as bytes and the timestamp as an integer, so the
    // sender has to convert them to text first; no conversion happens here.
    std::optional<std::string> salt;
    std::optional<std::string> timestamp;
    std::optional<std::string> certificate;
    std::optional<std::string> signature;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("playerId", playerId);
        fields("salt", salt);
        fields("timestamp", timestamp);
        fields("certificate", certificate);
        fields("signature", signature);
    }
};

// Has the same five proof fields as the lookup, in the same order. They are declared separately,
// so a change to the proof has to be made in both classes.
class TPAGameCenterSetReferenceIdDatagram : public DatagramOf<TPAGameCenterSetReferenceIdDatagram> {
public:
    static constexpr std::string_view className = "TPAGameCenterSetReferenceIdDatagram";
    static constexpr SocketDatagramAttribute attribute{"thirdPartyAccounts", "gameCenterSetReferenceId"};
    static constexpr bool authenticatedDatagram = true;

    // Game Center identity proof, every part as text.
    std::optional<std::string> playerId;
    std::optional<std::string> salt;
    std::optional<std::string> timestamp;
    std::optional<std::string> certificate;
    std::optional<std::string> signature;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("playerId", playerId);
        fields("salt", salt);
        fields("timestamp", timestamp);
        fields("certificate", certificate);
        fields("signature", signature);
    }
};
