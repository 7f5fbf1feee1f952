#include "backend/user_message.h"

namespace {

UserMessageState StateOf(const std::optional<std::string>& text) {
    if (text == "new") return UserMessageState::New;
    if (text == "hidden") return UserMessageState::Hidden;
    return UserMessageState::Unknown;
}

}  // namespace

UserMessage::UserMessage(const UserMessageData& data)
    : senderId(data.sender.value_or(std::string())),
      receiverId(data.userId.value_or(std::string())),
      messageId(data.messageId.value_or(std::string())),
      timestamp(data.timestamp),
      state(StateOf(data.state)),
      type(data.type.value_or(std::string())),
      payloadData(data.data.value_or(std::string())) {}

engine::DateTime UserMessage::Timestamp() const {
    return engine::DateTime::Utc(engine::UnixEpochTicks + static_cast<std::int64_t>(timestamp) * engine::TicksPerSecond);
}

std::shared_ptr<UserMessagePayload> UserMessage::Payload() const {
    if (!cachedPayloadObject) cachedPayloadObject = UserMessagePayloadUtil::ExtractPayload(type, payloadData);
    return cachedPayloadObject;
}
