/*
 * Moves typed values to and from a byte buffer. Multi-byte numbers pass through the scratch array
 * buffer_, low byte first, and fixed-width reads go through ReadExact, which either fills that
 * array or zeroes it. A failure sets failed_, which nothing here resets, so a record can read all
 * its fields and check once at the end. Object references run beside the bytes with an index of
 * their own, so they must be read in the order they were written.
 */
#include "foundation/data_stream.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <limits>

namespace {

// Appends the UTF-8 text of `bytes`, with every maximal ill-formed subsequence replaced by one
// U+FFFD, so a damaged blob still decodes to valid text of a predictable shape. Well-formed runs
// are appended whole, so a valid text costs one copy.
void AppendValidUtf8(std::string& out, const std::uint8_t* bytes, std::size_t count) {
    static constexpr char replacement[] = "\xEF\xBF\xBD";
    std::size_t runStart = 0;  // the start of the well-formed bytes not yet appended
    std::size_t i = 0;
    while (i < count) {
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // A length of 0 marks a byte that cannot start a sequence: a stray continuation byte, C0,
        // C1, or F5 and above. low and high bound the second byte only; later ones take the full
        // 80 to BF.
        std::size_t length = 0;
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // no overlong forms
            if (lead == 0xED) high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // no overlong forms
            if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        }
        // Counts the lead and the continuation bytes that fit, so it is at least 1 and the outer
        // loop always advances. In E2 82 41 it reaches 2: one replacement stands for E2 82, and 41
        // is then read as a plain letter. In ED A0 80 it stays 1, and each of the three bytes gets
        // its own replacement.
        std::size_t valid = 1;
        if (length != 0) {
            while (valid < length && i + valid < count) {
                const std::uint8_t next = bytes[i + valid];
                const std::uint8_t min = valid == 1 ? low : 0x80;
                const std::uint8_t max = valid == 1 ? high : 0xBF;
                if (next < min || next > max) break;
                ++valid;
            }
            if (valid == length) {
                i += valid;
                continue;
            }
        }
        // Flushes the good run before the replacement so the order of the text is kept; the next
        // run starts after the bad bytes.
        out.append(reinterpret_cast<const char*>(bytes + runStart), i - runStart);
        out += replacement;
        i += valid;
        runStart = i;
    }
    out.append(reinterpret_cast<const char*>(bytes + runStart), count - runStart);
}

// Shifts make the layout independent of the host's byte order: 0x01020304 is stored as 04 03 02
// 01.
template <class Unsigned>
void PutLittleEndian(std::uint8_t* out, Unsigned value) {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

template <class Unsigned>
Unsigned GetLittleEndian(const std::uint8_t* in) {
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        // Widened before the shift, because a byte would otherwise be promoted to int, too narrow
        // for the shifts of up to 56 bits that a 64-bit value needs.
        value |= static_cast<Unsigned>(in[i]) << (8 * i);
    }
    return value;
}

}  // namespace

void MemoryStream::Write(const std::uint8_t* data, std::size_t count) {
    if (count == 0) return;
    // Grows only when the write passes the end; overwriting inside keeps the bytes behind it. With
    // the position set beyond the end, the gap is filled with zeros.
    if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
    std::memcpy(bytes_.data() + position_, data, count);
    position_ += count;
}

std::span<const std::uint8_t> MemoryStream::ReadView(std::size_t count) {
    const std::size_t taken = std::min(count, Remaining());
    const std::span<const std::uint8_t> view(bytes_.data() + position_, taken);
    position_ += taken;
    return view;
}

std::size_t MemoryStream::Read(std::uint8_t* data, std::size_t count) {
    const std::size_t copied = std::min(count, Remaining());
    // An empty buffer may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (copied > 0) std::memcpy(data, bytes_.data() + position_, copied);
    position_ += copied;
    return copied;
}

void DataStream::Write(std::uint8_t value) { stream_.Write(&value, 1); }

void DataStream::Write(bool value) { Write(static_cast<std::uint8_t>(value ? 1 : 0)); }

void DataStream::Write(std::int32_t value) {
    PutLittleEndian(buffer_, static_cast<std::uint32_t>(value));
    stream_.Write(buffer_, 4);
}

void DataStream::Write(std::int64_t value) {
    PutLittleEndian(buffer_, static_cast<std::uint64_t>(value));
    stream_.Write(buffer_, 8);
}

void DataStream::Write(std::uint64_t value) {
    PutLittleEndian(buffer_, value);
    stream_.Write(buffer_, 8);
}

void DataStream::Write(float value) {
    PutLittleEndian(buffer_, std::bit_cast<std::uint32_t>(value));
    stream_.Write(buffer_, 4);
}

void DataStream::Write(double value) {
    PutLittleEndian(buffer_, std::bit_cast<std::uint64_t>(value));
    stream_.Write(buffer_, 8);
}

void DataStream::Write(const NullableString& value) {
    if (!value) {
        // The cast picks the one-byte overload; a plain 0 is an int and would write four bytes.
        Write(static_cast<std::uint8_t>(0));
        return;
    }
    // The explicit view is needed: a std::string would match the deleted template better than the
    // string_view overload.
    Write(std::string_view(*value));
}

void DataStream::Write(std::string_view value) {
    // The length field is an int32; no record holds a text anywhere near 2 GiB.
    assert(value.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
    Write(static_cast<std::uint8_t>(1));
    Write(static_cast<std::int32_t>(value.size()));
    stream_.Write(reinterpret_cast<const std::uint8_t*>(value.data()), value.size());
}

void DataStream::Write(engine::DateTime value) { Write(value.ToUniversalTime().ticks); }

void DataStream::Write(engine::TimeSpan value) { Write(value.ticks); }

// All or nothing: when too few bytes remain, the position does not move and the failure sticks, so
// later reads fail even if they would fit.
bool DataStream::ReadExact(std::uint8_t* data, std::size_t count) {
    if (failed_ || stream_.Remaining() < count) {
        failed_ = true;
        // Without this the caller would decode bytes left in the shared scratch array by an
        // earlier read or write.
        std::memset(data, 0, count);
        return false;
    }
    stream_.Read(data, count);
    return true;
}

std::uint8_t DataStream::ReadByte() {
    // The result can be ignored here and in the readers below, since a failed read leaves zeros to
    // decode.
    ReadExact(buffer_, 1);
    return buffer_[0];
}

bool DataStream::ReadBool() { return ReadByte() != 0; }

std::int32_t DataStream::ReadInt() {
    ReadExact(buffer_, 4);
    return static_cast<std::int32_t>(GetLittleEndian<std::uint32_t>(buffer_));
}

std::int64_t DataStream::ReadLong() {
    ReadExact(buffer_, 8);
    return static_cast<std::int64_t>(GetLittleEndian<std::uint64_t>(buffer_));
}

std::uint64_t DataStream::ReadULong() {
    ReadExact(buffer_, 8);
    return GetLittleEndian<std::uint64_t>(buffer_);
}

float DataStream::ReadFloat() {
    ReadExact(buffer_, 4);
    return std::bit_cast<float>(GetLittleEndian<std::uint32_t>(buffer_));
}

double DataStream::ReadDouble() {
    ReadExact(buffer_, 8);
    return std::bit_cast<double>(GetLittleEndian<std::uint64_t>(buffer_));
}

NullableString DataStream::ReadString() {
    const std::uint8_t marker = ReadByte();
    // A failed read and a stored null both answer nullopt; only Failed() tells them apart. Any
    // non-zero marker counts as present.
    if (failed_ || marker == 0) return std::nullopt;
    const std::int32_t length = ReadInt();
    if (failed_) return std::nullopt;
    if (length < 0 || static_cast<std::size_t>(length) > stream_.Remaining()) {
        failed_ = true;
        return std::nullopt;
    }
    // The length is now bounded by bytes that exist, so the text cannot be made huge by a hostile
    // length field. It is decoded straight out of the stream's buffer.
    const std::span<const std::uint8_t> raw = stream_.ReadView(static_cast<std::size_t>(length));
    std::string text;
    // Exact for valid text; replacements take three bytes each, so damaged text may grow beyond
    // it.
    text.reserve(raw.size());
    AppendValidUtf8(text, raw.data(), raw.size());
    return text;
}

engine::DateTime DataStream::ReadDateTime() { return engine::DateTime::Utc(ReadLong()); }

engine::TimeSpan DataStream::ReadTimeSpan() { return engine::TimeSpan{ReadLong()}; }

std::int32_t DataStream::ReadCount(std::size_t minElementBytes) {
    const std::int32_t count = ReadInt();
    if (failed_) return 0;
    // A minimum of 0 would otherwise divide by zero below.
    const std::size_t perElement = std::max<std::size_t>(minElementBytes, 1);
    // Dividing instead of multiplying cannot overflow. With 20 bytes left and 8 per element, 20 /
    // 8 = 2, so a count of 2 passes and 3 fails.
    if (count < 0 || static_cast<std::size_t>(count) > stream_.Remaining() / perElement) {
        failed_ = true;
        return 0;
    }
    return count;
}

// Running out of entries does not mark the stream failed, so a list's length should first be
// checked through ReadObjectCount.
ObjectReference DatastreamWithObjects::ReadObject() {
    if (idx_ < 0 || static_cast<std::size_t>(idx_) >= objs_.size()) return ObjectReference();
    return objs_[static_cast<std::size_t>(idx_++)];
}

std::int32_t DatastreamWithObjects::ReadObjectCount() {
    const std::int32_t count = ReadInt();
    if (Failed()) return 0;
    // Counting does not move idx_; only ReadObject does. With 5 entries and 2 already read, a
    // count of 3 passes and 4 fails. The comparison keeps the subtraction from wrapping if the
    // caller's list has shrunk meanwhile.
    const std::size_t left = static_cast<std::size_t>(idx_) < objs_.size() ? objs_.size() - static_cast<std::size_t>(idx_) : 0;
    if (count < 0 || static_cast<std::size_t>(count) > left) {
        MarkFailed();
        return 0;
    }
    return count;
}
