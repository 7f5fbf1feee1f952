/*
 * Checks fault rules given as JSON, counts requests against them and cuts an answer into chunk
 * texts. Add validates a whole array before it stores a rule, so Match and ChunkPieces can read a
 * rule's required keys without checking again. Match keeps a counter in each rule, which makes its
 * result depend on the requests counted before.
 */
#include "fault_rules.h"

#include <algorithm>
#include <map>

#include "backend/socket_datagram.h"

namespace {

using Json = nlohmann::ordered_json;

const std::map<std::string, FaultRule::Action> actionNames = {
    {"error", FaultRule::Action::Error},     {"delay", FaultRule::Action::Delay},
    {"drop", FaultRule::Action::Drop},       {"close", FaultRule::Action::Close},
    {"cut", FaultRule::Action::Cut},         {"garbage", FaultRule::Action::Garbage},
    {"oversize", FaultRule::Action::Oversize}, {"chunk", FaultRule::Action::Chunk},
    {"push", FaultRule::Action::Push},       {"reply", FaultRule::Action::Reply},
};

// Bounds that keep a mistyped rule from exhausting the server's memory or its timer.
constexpr std::int64_t MaxBytes = 64LL * 1024 * 1024;
// ChunkPieces builds a text for each piece, so this bounds how many strings one answer can turn
// into.
constexpr std::int64_t MaxPieces = 100'000;
constexpr double MaxDelaySeconds = 24 * 3600;

// An unsigned JSON number beyond the int64 range turns negative in get and so fails the lower
// bound.
bool IsCount(const Json& rule, const char* key, std::int64_t maximum) {
    return rule.contains(key) && rule[key].is_number_integer() && rule[key].get<std::int64_t>() >= 0 &&
           rule[key].get<std::int64_t>() <= maximum;
}

// Returns the rest of a sentence that Add begins with "fault rule N", or nullopt for a usable
// rule. The object check comes first, and contains comes before each key is read, because
// operator[] on a const object requires the key to exist. The optional "text", "order", "repeat"
// and "omit" are not checked here.
std::optional<std::string> Problem(const Json& rule) {
    if (!rule.is_object()) return "is no object";
    if (!rule.contains("pair") || !rule["pair"].is_string()) return "has no \"pair\"";
    if (rule.contains("nth") && (!rule["nth"].is_number_integer() || rule["nth"].get<std::int64_t>() < 1)) {
        return "has an \"nth\" below 1";
    }
    if (!rule.contains("action") || !rule["action"].is_string()) return "has no \"action\"";
    const auto action = actionNames.find(rule["action"].get<std::string>());
    if (action == actionNames.end()) return "names an unknown action";
    switch (action->second) {
        case FaultRule::Action::Error:
            if (!rule.contains("code") || !rule["code"].is_number_integer()) return "has no error \"code\"";
            break;
        case FaultRule::Action::Delay:
            // The negated comparison also turns away NaN, which would pass a plain "below 0" test.
            if (!rule.contains("seconds") || !rule["seconds"].is_number() || !(rule["seconds"].get<double>() >= 0) ||
                rule["seconds"].get<double>() > MaxDelaySeconds) {
                return "has no \"seconds\" from 0 to a day";
            }
            break;
        case FaultRule::Action::Garbage:
        case FaultRule::Action::Oversize:
            if (!IsCount(rule, "bytes", MaxBytes)) return "has no \"bytes\" from 0 to 64 MiB";
            break;
        case FaultRule::Action::Chunk:
            if (!IsCount(rule, "pieces", MaxPieces) || rule["pieces"].get<std::int64_t>() < 1) {
                return "has no \"pieces\" from 1 to 100000";
            }
            break;
        case FaultRule::Action::Push:
        case FaultRule::Action::Reply:
            if (!rule.contains("datagram") || !rule["datagram"].is_object()) return "has no \"datagram\" object";
            break;
        default:
            break;
    }
    return std::nullopt;
}

// Accepts a single integer as well as a list: 3 and [3] both give {3}. Elements that are no
// integers are skipped, and an absent key or another type gives an empty list.
std::vector<std::int64_t> Indices(const Json& rule, const char* key) {
    std::vector<std::int64_t> indices;
    if (!rule.contains(key)) return indices;
    if (rule[key].is_number_integer()) return {rule[key].get<std::int64_t>()};
    if (!rule[key].is_array()) return indices;
    for (const Json& index : rule[key]) {
        if (index.is_number_integer()) indices.push_back(index.get<std::int64_t>());
    }
    return indices;
}

}  // namespace

bool FaultRules::Add(const Json& given, std::string& error) {
    if (!given.is_array()) {
        error = "fault rules are no JSON array";
        return false;
    }
    // Rules collect here first, so a bad third rule leaves the first two out of the store as well.
    std::vector<FaultRule> added;
    for (std::size_t index = 0; index < given.size(); ++index) {
        const Json& rule = given[index];
        if (const auto problem = Problem(rule)) {
            error = "fault rule " + std::to_string(index + 1) + " " + *problem;
            return false;
        }
        FaultRule parsed;
        parsed.pair = rule["pair"].get<std::string>();
        if (rule.contains("nth")) parsed.nth = rule["nth"].get<std::int64_t>();
        // Cannot throw, since Problem has already found the name in the map.
        parsed.action = actionNames.at(rule["action"].get<std::string>());
        parsed.parameters = rule;
        added.push_back(std::move(parsed));
    }
    rules.insert(rules.end(), added.begin(), added.end());
    return true;
}

// The pointer leads into the rules vector, so it must not be kept across an Add, which may move
// the elements.
const FaultRule* FaultRules::Match(const std::string& pair) {
    const FaultRule* fired = nullptr;
    for (FaultRule& rule : rules) {
        if (rule.pair != "*" && rule.pair != pair) continue;
        // Counting goes on after a rule has fired, so later rules keep a true count. With two "*"
        // rules of nth 1 and 2, the first request fires the first rule and the second request the
        // second.
        ++rule.seen;
        if (fired == nullptr && (!rule.nth || *rule.nth == rule.seen)) fired = &rule;
    }
    return fired;
}

// Needs a rule that passed the chunk check: "pieces" of at least 1 keeps the division below from
// dividing by zero.
std::vector<std::string> ChunkPieces(const std::string& answer, const FaultRule& rule, const std::string& chunkId) {
    const std::size_t pieces = static_cast<std::size_t>(rule.parameters["pieces"].get<std::int64_t>());
    // Rounded up so that the pieces cover the whole answer: 10 bytes in 4 pieces give size 3 and
    // parts of 3, 3, 3 and 1. With 5 bytes the size is 2 and the fourth piece is empty.
    const std::size_t size = (answer.size() + pieces - 1) / pieces;
    std::vector<std::int64_t> order;
    const Json& given = rule.parameters.contains("order") ? rule.parameters["order"] : Json("forward");
    if (given.is_array()) {
        order = Indices(rule.parameters, "order");
    } else {
        for (std::size_t idx = 0; idx < pieces; ++idx) order.push_back(static_cast<std::int64_t>(idx));
        if (given == "reverse") std::reverse(order.begin(), order.end());
    }
    const auto omitted = Indices(rule.parameters, "omit");
    const auto repeated = Indices(rule.parameters, "repeat");
    // Repeats follow the whole ordered run: 3 pieces with "repeat" [0] go out as 0, 1, 2, 0. An
    // index in "omit" is dropped from the repeats too.
    for (const std::int64_t idx : repeated) order.push_back(idx);

    std::vector<std::string> texts;
    for (const std::int64_t idx : order) {
        if (std::find(omitted.begin(), omitted.end(), idx) != omitted.end()) continue;
        ChunkedDatagram piece;
        piece.type = std::string(ChunkedDatagram::chunkedDataType);
        piece.id = chunkId;
        piece.idx = static_cast<std::int32_t>(idx);
        piece.length = static_cast<std::int32_t>(pieces);
        // A negative index, or one past the last piece, still yields a text, with an empty chunk.
        const std::size_t start = idx >= 0 ? static_cast<std::size_t>(idx) * size : answer.size();
        piece.chunk = start < answer.size() ? answer.substr(start, size) : std::string();
        texts.push_back(piece.ToJson());
    }
    return texts;
}
