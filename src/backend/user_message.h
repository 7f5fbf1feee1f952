#pragma once
// One entry of the player's server inbox.

#include "backend/user_message_payload.h"
#include "backend/user_messages_datagrams.h"
#include "engine/system/date_time.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// On the wire "new" and "hidden", exactly; any other text is Unknown.
enum class UserMessageState : std::int32_t { Unknown = 0, New = 1, Hidden = 2 };

class UserMessage {
public:
    std::string senderId;    // "sender" on the wire
    std::string receiverId;  // "userId" on the wire
    std::string messageId;
    std::int32_t timestamp = 0;  // seconds since 1970-01-01 UTC
    UserMessageState state = UserMessageState::Unknown;
    std::string type;
    std::string payloadData;  // Base64

    UserMessage() = default;
    explicit UserMessage(const UserMessageData& data);

    engine::DateTime Timestamp() const;
    // The payload class registered for `type`, or null.
    const UserMessagePayloadClass* PayloadType() const { return UserMessageTypeRegistry::GetType(type); }
    // The decoded payload, read on first use; null when it cannot be read.
    std::shared_ptr<UserMessagePayload> Payload() const;

private:
    mutable std::shared_ptr<UserMessagePayload> cachedPayloadObject;
};
