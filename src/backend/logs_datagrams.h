#pragma once
// The engine-log stream to support staff, and the operators' log tools.

#include "backend/socket_datagram.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct EngineLogEntry {
    std::int32_t ts = 0;
    std::int32_t ty = 0;
    std::optional<std::string> log;
    std::optional<std::string> st;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("ts", ts);
        fields("ty", ty);
        fields("log", log);
        fields("st", st);
    }
};

struct StoredLogEntry {
    std::int32_t timestamp = 0;
    std::optional<std::string> message;
    std::int32_t ingestionTime = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("timestamp", timestamp);
        fields("message", message);
        fields("ingestionTime", ingestionTime);
    }
};

class LogsStartEngineLogStreamDatagram : public DatagramOf<LogsStartEngineLogStreamDatagram> {
public:
    static constexpr std::string_view className = "LogsStartEngineLogStreamDatagram";
    static constexpr SocketDatagramAttribute attribute{"logs", "startEngineLogStream"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> recipientToken;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("recipientToken", recipientToken);
    }
};

class LogsStopEngineLogStreamDatagram : public DatagramOf<LogsStopEngineLogStreamDatagram> {
public:
    static constexpr std::string_view className = "LogsStopEngineLogStreamDatagram";
    static constexpr SocketDatagramAttribute attribute{"logs", "stopEngineLogStream"};
    static constexpr bool authenticatedDatagram = false;

    template <class Fields>
    void VisitFields(Fields&) {}
};

class LogsSendEngineLogsDatagram : public DatagramOf<LogsSendEngineLogsDatagram> {
public:
    static constexpr std::string_view className = "LogsSendEngineLogsDatagram";
    static constexpr SocketDatagramAttribute attribute{"logs", "sendEngineLogs"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> messageToken;
    std::vector<EngineLogEntry> logs;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("messageToken", messageToken);
        fields("logs", logs);
    }
};

class LogsEngineLogStreamDataDatagram : public DatagramOf<LogsEngineLogStreamDataDatagram> {
public:
    static constexpr std::string_view className = "LogsEngineLogStreamDataDatagram";
    static constexpr SocketDatagramAttribute attribute{"logs", "engineLogStreamData"};
    static constexpr bool authenticatedDatagram = false;

    std::vector<EngineLogEntry> logs;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("logs", logs);
    }
};

class LogsGetDatagram : public DatagramOf<LogsGetDatagram> {
public:
    static constexpr std::string_view className = "LogsGetDatagram";
    static constexpr SocketDatagramAttribute attribute{"logs", "get"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> category;
    std::optional<std::string> userId;
    std::optional<std::string> nextToken;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("category", category);
        fields("userId", userId);
        fields("nextToken", nextToken);
    }
};

class LogsGetResultDatagram : public DatagramOf<LogsGetResultDatagram> {
public:
    static constexpr std::string_view className = "LogsGetResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"logs", "getResult"};
    static constexpr bool authenticatedDatagram = false;

    std::vector<StoredLogEntry> logs;
    std::optional<std::string> nextToken;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("logs", logs);
        fields("nextToken", nextToken);
    }
};

class LogsStartClientStreamDatagram : public DatagramOf<LogsStartClientStreamDatagram> {
public:
    static constexpr std::string_view className = "LogsStartClientStreamDatagram";
    static constexpr SocketDatagramAttribute attribute{"logs", "startClientStream"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> userId;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("userId", userId);
    }
};

class LogsStartClientStreamResultDatagram : public DatagramOf<LogsStartClientStreamResultDatagram> {
public:
    static constexpr std::string_view className = "LogsStartClientStreamResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"logs", "startClientStreamResult"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> result;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("result", result);
    }
};

class LogsStopClientStreamDatagram : public DatagramOf<LogsStopClientStreamDatagram> {
public:
    static constexpr std::string_view className = "LogsStopClientStreamDatagram";
    static constexpr SocketDatagramAttribute attribute{"logs", "stopClientStream"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> userId;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("userId", userId);
    }
};

class LogsStopClientStreamResultDatagram : public DatagramOf<LogsStopClientStreamResultDatagram> {
public:
    static constexpr std::string_view className = "LogsStopClientStreamResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"logs", "stopClientStreamResult"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> result;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("result", result);
    }
};
