#pragma once
// Faults the server plays on purpose, so that tests and testers can watch the client cope: a JSON
// array of rules, each {"pair": "type/subType" or "*", "nth": 1-based occurrence of that pair since
// the start (absent: every one), "action": ..., and the action's own keys}:
//
//   error    {"code", "text"}    answer this error instead of handling the request
//   delay    {"seconds"}         handle, answer that much later
//   drop                         handle, never answer
//   close                        handle, then close the connection with status 1001
//   cut                          handle, then cut the TCP connection without a close
//   garbage  {"bytes"}           a text of that many bytes that is no JSON, then the answer
//   oversize {"bytes"}           a frame of that many bytes, then the answer
//   chunk    {"pieces", "order": "forward" | "reverse" | [idx...], "repeat": [idx...],
//             "omit": [idx...]}  the answer in "chunkedData" pieces
//   push     {"datagram"}        that datagram (an object) on its own, then the answer
//   reply    {"datagram"}        that datagram (an object, given the request's datagramId) in
//                                place of handling the request
//
// The previous backend's HTTP side takes rules whose pair is "http/<action>" (the form's "action"
// field): error {"code", "text"} answers that status and body without handling; delay, drop and
// cut as above (cut closes the TCP connection without an answer).
//
// The first rule that fires for a request is the one applied.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct FaultRule {
    enum class Action { Error, Delay, Drop, Close, Cut, Garbage, Oversize, Chunk, Push, Reply };

    std::string pair;
    std::optional<std::int64_t> nth;
    Action action = Action::Error;
    nlohmann::ordered_json parameters;  // the rule as given, for the action's own keys
    std::int64_t seen = 0;              // requests of the rule's pair so far
};

class FaultRules {
public:
    // Adds the rules of a JSON array; false, with `error` naming the first bad rule and nothing
    // added, for anything else.
    bool Add(const nlohmann::ordered_json& rules, std::string& error);

    // Counts one request of `pair` against every rule and returns the first that fires, or null.
    const FaultRule* Match(const std::string& pair);

    bool Empty() const { return rules.empty(); }

private:
    std::vector<FaultRule> rules;
};

// The pieces of a chunked answer in the order the rule sends them: {"type": "chunkedData",
// "id", "idx", "length", "chunk"} texts.
std::vector<std::string> ChunkPieces(const std::string& answer, const FaultRule& rule, const std::string& chunkId);
