#pragma once
// The players' inboxes: "messages.json" in the state folder, replaced whole on every change.
//
//   {"inboxes": {"<userId>": [{"sender", "userId", "messageId", "timestamp", "state", "type",
//                              "data"}, ...]}}
//
// A message is "new" until its receiver hides it; it then stays stored as "hidden" and is no
// longer listed. A listing goes newest first, in pages; a page's cursor is the id of the message
// the next page starts with.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/user_messages_datagrams.h"

class InboxStore {
public:
    static constexpr std::size_t PageSize = 20;

    explicit InboxStore(std::filesystem::path folder) : file(std::move(folder) / "messages.json") {}

    // Reads the file; a missing file is a store of empty inboxes. False, with `error` saying why,
    // for a file that cannot be read.
    bool Load(std::string& error);

    struct Page {
        std::vector<UserMessageData> messages;
        std::optional<std::string> nextMessageId;  // none on the last page
    };
    // The page of the listed messages starting at `cursor` (none: the first page); nullopt for a
    // cursor that names no listed message.
    std::optional<Page> List(std::string_view userId, const std::optional<std::string>& cursor) const;

    enum class HideOutcome { Hidden, UnknownMessage, NotStored };
    HideOutcome Hide(std::string_view userId, std::string_view messageId);

    // Stores a new message in the receiver's inbox and returns it; nullopt when the file could not
    // be written (the store then holds no trace of it).
    std::optional<UserMessageData> Post(const std::string& sender, const std::string& receiver, const std::string& type,
                                        const std::string& data, std::int64_t now);

    // Every stored message of the user, hidden ones too, in the order they came.
    const std::vector<UserMessageData>& Messages(std::string_view userId) const;

private:
    bool SaveWith(const std::map<std::string, std::vector<UserMessageData>, std::less<>>& candidate) const;

    std::filesystem::path file;
    std::map<std::string, std::vector<UserMessageData>, std::less<>> inboxes;
};
