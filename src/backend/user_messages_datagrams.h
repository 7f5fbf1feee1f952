#pragma once
// The server inbox.

#include "backend/socket_datagram.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct UserMessageData {
    std::optional<std::string> sender;
    std::optional<std::string> userId;
    std::optional<std::string> messageId;
    std::int32_t timestamp = 0;
    std::optional<std::string> state;
    std::optional<std::string> type;
    std::optional<std::string> data;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("sender", sender);
        fields("userId", userId);
        fields("messageId", messageId);
        fields("timestamp", timestamp);
        fields("state", state);
        fields("type", type);
        fields("data", data);
    }
};

class UserMessagesListDatagram : public DatagramOf<UserMessagesListDatagram> {
public:
    static constexpr std::string_view className = "UserMessagesListDatagram";
    static constexpr SocketDatagramAttribute attribute{"userMessages", "list"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> userId;
    std::optional<std::string> nextMessageId;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("userId", userId);
        fields("nextMessageId", nextMessageId);
    }
};

class UserMessagesListResultDatagram : public DatagramOf<UserMessagesListResultDatagram> {
public:
    static constexpr std::string_view className = "UserMessagesListResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"userMessages", "listResult"};
    static constexpr bool authenticatedDatagram = false;

    std::vector<UserMessageData> messages;
    std::optional<std::string> nextMessageId;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("messages", messages);
        fields("nextMessageId", nextMessageId);
    }
};

class USerMessagesNewMessageDatagram : public DatagramOf<USerMessagesNewMessageDatagram> {
public:
    static constexpr std::string_view className = "USerMessagesNewMessageDatagram";
    static constexpr SocketDatagramAttribute attribute{"userMessages", "newMessage"};
    static constexpr bool authenticatedDatagram = false;

    UserMessageData message;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("message", message);
    }
};

class UserMessagesHideDatagram : public DatagramOf<UserMessagesHideDatagram> {
public:
    static constexpr std::string_view className = "UserMessagesHideDatagram";
    static constexpr SocketDatagramAttribute attribute{"userMessages", "hide"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> messageId;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("messageId", messageId);
    }
};

class UserMessagesHideResultDatagram : public DatagramOf<UserMessagesHideResultDatagram> {
public:
    static constexpr std::string_view className = "UserMessagesHideResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"userMessages", "hideResult"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> result;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("result", result);
    }
};

class UserMessagesPostDatagram : public DatagramOf<UserMessagesPostDatagram> {
public:
    static constexpr std::string_view className = "UserMessagesPostDatagram";
    static constexpr SocketDatagramAttribute attribute{"userMessages", "post"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> receiverId;
    std::optional<std::string> messageType;
    std::optional<std::string> messageData;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("receiverId", receiverId);
        fields("messageType", messageType);
        fields("messageData", messageData);
    }
};

class UserMessagesPostResultDatagram : public DatagramOf<UserMessagesPostResultDatagram> {
public:
    static constexpr std::string_view className = "UserMessagesPostResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"userMessages", "postResult"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> result;
    bool receivedStatus = false;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("result", result);
        fields("receivedStatus", receivedStatus);
    }
};
