#pragma once
// The one binary encoder and decoder of stored records: fixed little-endian encodings over a byte
// stream the caller owns. Reads are bounded: a read that would run past the end of the stream, or a
// string whose length is negative or longer than what remains, reads nothing, answers a zero or
// empty value and marks the stream failed. Records check `Failed()` after reading.
//
// Wire encodings: byte; bool as one byte 1/0 (any non-zero reads true); int32, int64, uint64,
// float, double as their little-endian bytes; a string as marker byte 0 (null) or 1 (present) and
// for a present string an int32 byte count and that many UTF-8 bytes; a date-time as the int64
// ticks of its UTC value; a time span as its int64 ticks. There is no list encoding: a record
// writes its own int32 count (read back with `ReadCount`) and then the elements.

#include <cstdint>
#include <optional>
#include <span>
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
    // Up to `count` bytes from the position, as a view into the buffer, and moves past them. The
    // view lasts until the next write.
    std::span<const std::uint8_t> ReadView(std::size_t count);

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

    // Reads an int32 element count for a record's collection. A negative count, or one larger than
    // the remaining bytes could hold at `minElementBytes` each, reads as 0 and marks the stream
    // failed, so a hostile count never drives a long loop or a huge allocation.
    std::int32_t ReadCount(std::size_t minElementBytes = 1);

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

// A reference to an editor-made object (an asset or a scene object) that a stored blob points at.
// Our objects refer to each other by id; the empty id is the null reference.
class ObjectReference {
public:
    ObjectReference() = default;
    explicit ObjectReference(std::string id) : id_(std::move(id)) {}

    bool IsNull() const { return id_.empty(); }
    explicit operator bool() const { return !IsNull(); }
    const std::string& Id() const { return id_; }

    friend bool operator==(const ObjectReference&, const ObjectReference&) = default;

private:
    std::string id_;
};

// A `DataStream` that also passes object references beside the bytes, in a side list the caller
// owns: a writer fills it (and the caller stores it next to the bytes), a reader is handed the
// stored list before it reads.
class DatastreamWithObjects : public DataStream {
public:
    using Object = ObjectReference;
    using ObjectList = std::vector<ObjectReference>;

    DatastreamWithObjects(MemoryStream& stream, ObjectList& objects) : DataStream(stream), objs_(objects) {}

    using DataStream::Write;
    // Appends the reference to the side list; writes no bytes.
    void Write(const ObjectReference& object) { objs_.push_back(object); }

    // The next entry of the side list, or the null reference once the list is used up.
    ObjectReference ReadObject();
    // Reads the int32 count of a list of references. References carry no bytes, so the count is
    // bounded by the side-list entries not yet read: a larger or negative count reads as 0 and
    // marks the stream failed.
    std::int32_t ReadObjectCount();

    ObjectList& Objects() { return objs_; }

private:
    ObjectList& objs_;
    std::int32_t idx_ = 0;
};
