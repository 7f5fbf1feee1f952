/*
 * Keeps the messages of all users in a map from user id to a list in arrival order, mirrored in
 * one JSON file. Load fills the map; after that, Hide and Post change a copy, write the copy and
 * adopt it once the write has succeeded, so memory does not run ahead of the file. List works on a
 * sorted selection of pointers and leaves the stored order alone.
 */
#include "inbox_store.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/system/guid.h"
#include "state_files.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* NewState = "new";
constexpr const char* HiddenState = "hidden";

// Unset fields are written as empty strings, and an unset state as "new", because FromJson refuses
// an entry that lacks one of these keys.
Json ToJson(const UserMessageData& message) {
    return {{"sender", message.sender.value_or("")},   {"userId", message.userId.value_or("")},
            {"messageId", message.messageId.value_or("")}, {"timestamp", message.timestamp},
            {"state", message.state.value_or(NewState)}, {"type", message.type.value_or("")},
            {"data", message.data.value_or("")}};
}

// Strict on purpose of the caller: one missing or mistyped key gives nullopt, on which Load
// rejects the whole file.
std::optional<UserMessageData> FromJson(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    for (const char* key : {"sender", "userId", "messageId", "state", "type", "data"}) {
        if (!entry.contains(key) || !entry[key].is_string()) return std::nullopt;
    }
    if (!entry.contains("timestamp") || !entry["timestamp"].is_number_integer()) return std::nullopt;
    UserMessageData message;
    message.sender = entry["sender"].get<std::string>();
    message.userId = entry["userId"].get<std::string>();
    message.messageId = entry["messageId"].get<std::string>();
    message.timestamp = entry["timestamp"].get<std::int32_t>();
    message.state = entry["state"].get<std::string>();
    message.type = entry["type"].get<std::string>();
    message.data = entry["data"].get<std::string>();
    return message;
}

// A message without a state counts as listed, since an empty optional differs from any value.
bool Listed(const UserMessageData& message) { return message.state != HiddenState; }

}  // namespace

// Starts from an empty map and empties it again on failure, so a failed load leaves no half-read
// inboxes behind.
bool InboxStore::Load(std::string& error) {
    inboxes.clear();
    if (!std::filesystem::exists(file)) return true;
    const auto text = state_files::ReadAll(file);
    // Parsing without exceptions gives a discarded value for bad JSON, and an unreadable file
    // gives null. Neither is an object, so the next check catches both.
    const Json parsed = text ? Json::parse(*text, nullptr, false) : Json();
    if (!parsed.is_object() || !parsed.contains("inboxes") || !parsed["inboxes"].is_object()) {
        error = file.string() + " is not a readable inbox list";
        return false;
    }
    for (const auto& [userId, entries] : parsed["inboxes"].items()) {
        if (!entries.is_array()) {
            error = file.string() + " holds an inbox that is no list";
            inboxes.clear();
            return false;
        }
        auto& inbox = inboxes[userId];
        for (const Json& entry : entries) {
            auto message = FromJson(entry);
            if (!message) {
                error = file.string() + " holds a message that cannot be read";
                inboxes.clear();
                return false;
            }
            inbox.push_back(std::move(*message));
        }
    }
    return true;
}

// An unknown user gets an empty page when no cursor is given. The cursor is a message id and not
// an offset, so newer messages arriving between two calls do not shift the next page. A cursor
// whose message has been hidden meanwhile gives nullopt.
std::optional<InboxStore::Page> InboxStore::List(std::string_view userId, const std::optional<std::string>& cursor) const {
    std::vector<const UserMessageData*> listed;
    for (const UserMessageData& message : Messages(userId)) {
        if (Listed(message)) listed.push_back(&message);
    }
    // Newest first; messages of the same second in the order they came.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const UserMessageData* a, const UserMessageData* b) { return a->timestamp > b->timestamp; });
    std::size_t start = 0;
    if (cursor && !cursor->empty()) {
        const auto found = std::find_if(listed.begin(), listed.end(),
                                        [&](const UserMessageData* message) { return message->messageId == *cursor; });
        if (found == listed.end()) return std::nullopt;
        start = static_cast<std::size_t>(found - listed.begin());
    }
    Page page;
    // With 45 listed messages the first page holds indices 0 to 19 and names message 20 as the
    // next start; the page from 40 ends at 45 and names none.
    const std::size_t end = std::min(listed.size(), start + PageSize);
    for (std::size_t i = start; i < end; ++i) page.messages.push_back(*listed[i]);
    if (end < listed.size()) page.nextMessageId = listed[end]->messageId;
    return page;
}

// Hiding twice is harmless: a message already hidden reports Hidden without another write.
InboxStore::HideOutcome InboxStore::Hide(std::string_view userId, std::string_view messageId) {
    const auto inbox = inboxes.find(userId);
    if (inbox == inboxes.end()) return HideOutcome::UnknownMessage;
    const auto found = std::find_if(inbox->second.begin(), inbox->second.end(),
                                    [&](const UserMessageData& message) { return message.messageId == messageId; });
    if (found == inbox->second.end()) return HideOutcome::UnknownMessage;
    if (found->state == HiddenState) return HideOutcome::Hidden;
    auto candidate = inboxes;
    // This search cannot fail, because the copy holds the message just found in the original. The
    // pointer found there cannot be used, as it would change the live store before the write.
    auto& stored = *std::find_if(candidate[std::string(userId)].begin(), candidate[std::string(userId)].end(),
                                 [&](const UserMessageData& message) { return message.messageId == messageId; });
    stored.state = HiddenState;
    if (!SaveWith(candidate)) return HideOutcome::NotStored;
    inboxes = std::move(candidate);
    return HideOutcome::Hidden;
}

// The receiver needs no inbox beforehand; the first message creates it. `now` becomes the
// timestamp, in the seconds by which List sorts.
std::optional<UserMessageData> InboxStore::Post(const std::string& sender, const std::string& receiver,
                                                const std::string& type, const std::string& data, std::int64_t now) {
    UserMessageData message;
    message.sender = sender;
    message.userId = receiver;
    message.messageId = engine::NewGuidWithoutDashes();
    message.timestamp = static_cast<std::int32_t>(now);
    message.state = NewState;
    message.type = type;
    message.data = data;
    auto candidate = inboxes;
    candidate[receiver].push_back(message);
    if (!SaveWith(candidate)) return std::nullopt;
    inboxes = std::move(candidate);
    return message;
}

// The reference stays valid until a Load or a successful Hide or Post replaces the map. An unknown
// user gets a shared empty list, so looking one up adds no inbox.
const std::vector<UserMessageData>& InboxStore::Messages(std::string_view userId) const {
    static const std::vector<UserMessageData> none;
    const auto inbox = inboxes.find(userId);
    return inbox == inboxes.end() ? none : inbox->second;
}

// Writes the candidate and not the member, which lets callers drop a change that could not be
// stored.
bool InboxStore::SaveWith(const std::map<std::string, std::vector<UserMessageData>, std::less<>>& candidate) const {
    Json all = Json::object();
    for (const auto& [userId, messages] : candidate) {
        Json entries = Json::array();
        for (const UserMessageData& message : messages) entries.push_back(ToJson(message));
        all[userId] = std::move(entries);
    }
    return state_files::WriteAtomically(file, Json{{"inboxes", all}}.dump(), /*privateFile=*/true);
}
