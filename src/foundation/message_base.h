#pragma once
// A bus message with an id and a type name.

#include <cstdint>
#include <string>
#include <utility>

class MessageBase {
public:
    explicit MessageBase(std::string type) : type_(std::move(type)) {}
    virtual ~MessageBase() = default;

    std::int32_t MessageId() const { return msgId_; }
    void SetMessageId(std::int32_t id) { msgId_ = id; }
    const std::string& Type() const { return type_; }

private:
    std::int32_t msgId_ = 0;
    std::string type_;
};
