/*
 * Describes the messages with type "gameDB": three requests marked as authenticated and two
 * messages marked as not. Each class gives its address as a compile-time constant, from which the
 * catalogue builds its row, and lists its fields in VisitFields as pairs of wire name and member.
 * Members are passed by non-const reference, so a visitor can fill them as well as read them.
 */
#pragma once
// The journal upload and the partitions of a player's database.

#include "backend/socket_datagram.h"
#include "transactions/jsonlong.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameDBGetLatestTransactionIdDatagram : public DatagramOf<GameDBGetLatestTransactionIdDatagram> {
public:
    static constexpr std::string_view className = "GameDBGetLatestTransactionIdDatagram";
    // The address says "Last" where the class name says "Latest"; lookup goes by the address, so
    // the two need not agree.
    static constexpr SocketDatagramAttribute attribute{"gameDB", "getLastTransactionId"};
    static constexpr bool authenticatedDatagram = true;

    // There is nothing to visit: the message has no fields of its own.
    template <class Fields>
    void VisitFields(Fields&) {}
};

class GameDBApplyTransactionDatagram : public DatagramOf<GameDBApplyTransactionDatagram> {
public:
    static constexpr std::string_view className = "GameDBApplyTransactionDatagram";
    static constexpr SocketDatagramAttribute attribute{"gameDB", "applyTransactions"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> transactions;

    template <class Fields>
    void VisitFields(Fields& fields) {
        // The log text recognises this key by its spelling and shows only the length of the
        // string, so a renamed key would appear in log lines in full.
        fields("transactions", transactions);
    }
};

class GameDBLastTransactionIdDatagram : public DatagramOf<GameDBLastTransactionIdDatagram> {
public:
    static constexpr std::string_view className = "GameDBLastTransactionIdDatagram";
    // Differs from the request's subtype only by the missing "get"; the two must stay distinct, as
    // one address can name only one class.
    static constexpr SocketDatagramAttribute attribute{"gameDB", "lastTransactionId"};
    static constexpr bool authenticatedDatagram = false;

    jsonlong transactionId;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("transactionId", transactionId);
    }
};

class GameDBGetUserPartitionDatagram : public DatagramOf<GameDBGetUserPartitionDatagram> {
public:
    static constexpr std::string_view className = "GameDBGetUserPartitionDatagram";
    static constexpr SocketDatagramAttribute attribute{"gameDB", "getUserPartition"};
    static constexpr bool authenticatedDatagram = true;

    // Optional, so a missing id can be told from an empty one.
    std::optional<std::string> partitionId;
    std::optional<std::string> userId;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("partitionId", partitionId);
        fields("userId", userId);
    }
};

class GameDBUserPartitionDatagram : public DatagramOf<GameDBUserPartitionDatagram> {
public:
    static constexpr std::string_view className = "GameDBUserPartitionDatagram";
    static constexpr SocketDatagramAttribute attribute{"gameDB", "userPartition"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> partition;
    std::optional<std::string> partitionId;

    template <class Fields>
    void VisitFields(Fields& fields) {
        // The quoted names are the wire format; renaming a member does not change the message, but
        // changing a string does.
        fields("partition", partition);
        fields("partitionId", partitionId);
    }
};
