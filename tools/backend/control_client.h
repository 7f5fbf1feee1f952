#pragma once
// The client of a running server's control endpoint: posts one JSON command to "/control" on the
// loopback address a server printed ("ws://127.0.0.1:PORT"), within a time limit.

#include <optional>
#include <string>

struct ControlReply {
    int status = 0;  // the HTTP status; 0 when no answer came
    std::string body;
};

// Nullopt, with `error` saying why, for an address that is not a ws:// one on the loopback
// interface, or when the server could not be reached or did not answer within 10 seconds.
std::optional<ControlReply> PostControl(const std::string& url, const std::string& json, std::string& error);
