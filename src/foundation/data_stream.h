#pragma once
// The one binary encoder and decoder of stored records: fixed little-endian encodings over a byte
// stream the caller owns. Reads are bounded: a read that would run past the end of the stream, or a
// string whose length is negative or longer than what remains, reads nothing, answers a zero or
// empty value and marks the stream failed. Records check `Failed()` after reading.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/date_time.h"

using NullableString = std::optional<std::string>;

// A growable byte buffer with a read/write position, the stream `DataStream` wraps.
class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // Writes at the position, overwriting or growing the buffer.
    void Write(const std::uint8_t* data, std::size_t count);
    // Copies up to `count` bytes from the position; answers how many were copied.
    std::size_t Read(std::uint8_t* data, std::size_t count);

    std::size_t Position() const { return position_; }
    void SetPosition(std::size_t position) { position_ = position; }
    std::size_t Length() const { return bytes_.size(); }
    std::size_t Remaining() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> TakeBytes() { position_ = 0; return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

class DataStream {
public:
    explicit DataStream(MemoryStream& stream) : stream_(stream) {}
    virtual ~DataStream() = default;

    void Write(std::uint8_t value);
    void Write(bool value);
    void Write(std::int32_t value);
    void Write(std::int64_t value);
    void Write(std::uint64_t value);
    void Write(float value);
    void Write(double value);
    void Write(const NullableString& value);  // nullopt writes the null string
    void Write(std::string_view value);
    void Write(const char* value) { Write(std::string_view(value)); }
    void Write(engine::DateTime value);  // converted to UTC, then its ticks
    void Write(engine::TimeSpan value);
    // No implicit conversions: every field is written with exactly the width it is declared with.
    template <class T>
    void Write(T) = delete;

    std::uint8_t ReadByte();
    bool ReadBool();
    std::int32_t ReadInt();
    std::int64_t ReadLong();
    std::uint64_t ReadULong();
    float ReadFloat();
    double ReadDouble();
    NullableString ReadString();
    engine::DateTime ReadDateTime();  // marked UTC
    engine::TimeSpan ReadTimeSpan();

    // True once any read ran past the end of the stream or met an impossible length.
    bool Failed() const { return failed_; }
    // Lets a record report its own decode failure (an unknown version it cannot skip, a bad count).
    void MarkFailed() { failed_ = true; }
    MemoryStream& Stream() { return stream_; }

private:
    bool ReadExact(std::uint8_t* data, std::size_t count);

    MemoryStream& stream_;
    std::uint8_t buffer_[32] = {};
    bool failed_ = false;
};
