/*
 * Defines the socket messages for moving an account, grouped under the "migration" route. An
 * account can be copied by user id and password, by a Google token or by a Game Center proof, and
 * each way has a request, a text state update and a result. A separate request then fetches the
 * copied partitions. Each datagram names its route in `attribute` and lists its fields in
 * VisitFields, the one place that ties members to their names in the message. MigrateDbContext
 * follows the password path: copy first, then getDB, then the check of the dbData reply.
 */
#pragma once
// The server-side copy of a player from the previous backend.

#include "backend/socket_datagram.h"
#include "transactions/jsonlong.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One partition of a downloaded database. `data` is JSON carried as text inside the message, so it
// is parsed in a second step by the partition's own FromJson. Both fields are optional, which
// keeps a missing value distinct from an empty one.
struct MigrationDBDataEntry {
    std::optional<std::string> partitionId;
    std::optional<std::string> data;

    // Fields are passed by non-const reference, so a visitor can fill them as well as read them. A
    // new member takes part only if it is also listed here.
    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("partitionId", partitionId);
        fields("data", data);
    }
};

// Asks the current backend to copy the account from the previous one.
class MigrationCopyUserDatagram : public DatagramOf<MigrationCopyUserDatagram> {
public:
    static constexpr std::string_view className = "MigrationCopyUserDatagram";
    static constexpr SocketDatagramAttribute attribute{"migration", "copyUser"};
    // Not marked as authenticated: the player has no account on the current backend yet, and the
    // request brings its own credentials. The other datagrams here are marked the same way.
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> userId;
    // The password travels in this field, so the datagram's content must stay out of the logs.
    std::optional<std::string> password;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("userId", userId);
        fields("password", password);
    }
};

// Text about a copy that is still running; the outcome comes separately in
// MigrationCopyUserResultDatagram.
class MigrationCopyUserStateUpdateDatagram : public DatagramOf<MigrationCopyUserStateUpdateDatagram> {
public:
    static constexpr std::string_view className = "MigrationCopyUserStateUpdateDatagram";
    static constexpr SocketDatagramAttribute attribute{"migration", "copyUserStateUpdate"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> text;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("text", text);
    }
};

// Ends a copy by user id and password. The result is free text at this level; the type sets no
// list of values.
class MigrationCopyUserResultDatagram : public DatagramOf<MigrationCopyUserResultDatagram> {
public:
    static constexpr std::string_view className = "MigrationCopyUserResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"migration", "copyUserResult"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> result;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("result", result);
    }
};

// Requests the copied partitions. It repeats the credentials, so it doesn't rely on the earlier
// copy request.
class MigrationGetDBDatagram : public DatagramOf<MigrationGetDBDatagram> {
public:
    static constexpr std::string_view className = "MigrationGetDBDatagram";
    static constexpr SocketDatagramAttribute attribute{"migration", "getDB"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> userId;
    std::optional<std::string> password;
    // The ids of the wanted partitions, for example "inventory", "tower" and "statistics" in the
    // account move.
    std::vector<std::string> partitions;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("userId", userId);
        fields("password", password);
        fields("partitions", partitions);
    }
};

// The reply to getDB. The entries may come in any order, because onDownloadDbCompleted sorts them
// by id and not by position.
class MigrationDBDataDatagram : public DatagramOf<MigrationDBDataDatagram> {
public:
    static constexpr std::string_view className = "MigrationDBDataDatagram";
    static constexpr SocketDatagramAttribute attribute{"migration", "dbData"};
    static constexpr bool authenticatedDatagram = false;

    // Becomes the id of the current database when the image is stored, so it must belong to the
    // same state as the partitions.
    jsonlong transactionId;
    // Not read by the account move, which uses only the transaction id and the partitions.
    std::optional<std::string> sequenceToken;
    std::vector<MigrationDBDataEntry> partitions;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("transactionId", transactionId);
        fields("sequenceToken", sequenceToken);
        fields("partitions", partitions);
    }
};

// The copy request for a Google account: the ID token takes the place of user id and password.
class MigrationCopyGoogleUserDatagran : public DatagramOf<MigrationCopyGoogleUserDatagran> {
public:
    static constexpr std::string_view className = "MigrationCopyGoogleUserDatagran";
    static constexpr SocketDatagramAttribute attribute{"migration", "copyGoogleUser"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> idToken;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("idToken", idToken);
    }
};

// The Google counterpart of the copy's state update, with a route of its own so that the two kinds
// of copy can be told apart.
class MigrationCopyGoogleUserStateUpdateDatagram : public DatagramOf<MigrationCopyGoogleUserStateUpdateDatagram> {
public:
    static constexpr std::string_view className = "MigrationCopyGoogleUserStateUpdateDatagram";
    static constexpr SocketDatagramAttribute attribute{"migration", "copyGoogleUserStateUpdate"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> text;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("text", text);
    }
};

class MigrationCopyGoogleUserResultDatagram : public DatagramOf<MigrationCopyGoogleUserResultDatagram> {
public:
    static constexpr std::string_view className = "MigrationCopyGoogleUserResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"migration", "copyGoogleUserResult"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> result;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("result", result);
    }
};

// The copy request for a Game Center player. The proof holds only as a whole: the signature covers
// the player id, the salt and the timestamp, so these must come from the same Game Center answer.
class MigrationCopyGameCenterUserDatagram : public DatagramOf<MigrationCopyGameCenterUserDatagram> {
public:
    static constexpr std::string_view className = "MigrationCopyGameCenterUserDatagram";
    static constexpr SocketDatagramAttribute attribute{"migration", "copyGameCenterUser"};
    static constexpr bool authenticatedDatagram = false;

    // Game Center identity proof, every part as text.
    std::optional<std::string> playerId;
    // Salt and signature are raw bytes in Game Center's API, so they need a text encoding that
    // both ends agree on; the type itself doesn't fix one.
    std::optional<std::string> salt;
    // A 64-bit number in Game Center's API. As text it keeps its exact digits, which the signature
    // check depends on.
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

// The outcome of a Game Center copy, in the same form as the other two results.
class MigrationCopyGameCenterUserResultDatagram : public DatagramOf<MigrationCopyGameCenterUserResultDatagram> {
public:
    static constexpr std::string_view className = "MigrationCopyGameCenterUserResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"migration", "copyGameCenterUserResult"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> result;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("result", result);
    }
};

// Progress text of a Game Center copy; it doesn't end the copy.
class MigrationCopyGameCenterUserStateUpdateDatagram : public DatagramOf<MigrationCopyGameCenterUserStateUpdateDatagram> {
public:
    static constexpr std::string_view className = "MigrationCopyGameCenterUserStateUpdateDatagram";
    static constexpr SocketDatagramAttribute attribute{"migration", "copyGameCenterUserStateUpdate"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> text;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("text", text);
    }
};
