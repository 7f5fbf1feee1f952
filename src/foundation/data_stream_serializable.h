#pragma once
// Small value records that write and read themselves through a `DataStream`.

#include <string>
#include <utility>

#include "foundation/data_stream.h"

// The outcome of reading a record: success, or the reason it could not be read. A failed read
// leaves the record as it was and marks the stream failed.
class SerializationResult {
public:
    static SerializationResult Success() { return SerializationResult(); }
    static SerializationResult Failure(std::string message) { return SerializationResult(std::move(message)); }

    bool Succeeded() const { return succeeded_; }
    explicit operator bool() const { return succeeded_; }
    // Empty on success.
    const std::string& Message() const { return message_; }

private:
    SerializationResult() = default;
    explicit SerializationResult(std::string message) : succeeded_(false), message_(std::move(message)) {}

    bool succeeded_ = true;
    std::string message_;
};

class IDataStreamSerializable {
public:
    virtual ~IDataStreamSerializable() = default;

    virtual void Serialize(DataStream& stream) const = 0;
    virtual SerializationResult Deserialize(DataStream& stream) = 0;
};
