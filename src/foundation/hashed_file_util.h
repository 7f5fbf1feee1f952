#pragma once
// Safe files: an int32 payload length, the payload and the payload's MD5 digest (16 bytes), all
// little-endian, kept as two twin files. Writing goes over a file from its start without
// shortening it, so a file may hold stale bytes after the digest, which readers ignore. A file is
// intact when length, payload and digest can all be read and the digest matches.
//
// Settings payloads live in name + "_A.dat" and name + "_B.dat"; the database copies use the same
// format under their own names.

#include <optional>
#include <string>
#include <string_view>

#include "engine/system/bytes.h"

class HashedFileUtil {
public:
    // Stores `payload` in both twin files of `name`. True when both were written in full.
    static bool SaveSecure(std::string_view name, engine::ByteView payload);
    // The payload of the "_A.dat" file, or of the "_B.dat" file when A is not intact; nullopt
    // when neither is.
    static std::optional<engine::Bytes> LoadSecure(std::string_view name);

    // Writes one safe file over `fileName`. True when every byte was written.
    static bool Save(const std::string& fileName, engine::ByteView payload);
    // The payload of `fileName`, or nullopt unless the file is intact.
    static std::optional<engine::Bytes> Load(const std::string& fileName);

    // Writes `payload` to two twin files so that at every moment one of them stays intact: the
    // first file is written first, unless it is the only intact one, in which case the second
    // goes first. A failed write stops before the other file is touched. True when both were
    // written in full.
    static bool SaveTwin(const std::string& first, const std::string& second, engine::ByteView payload);

    // The safe-file bytes of a payload, and the payload of safe-file bytes (nullopt unless
    // intact; bytes after the digest are ignored).
    static engine::Bytes Encode(engine::ByteView payload);
    static std::optional<engine::Bytes> Decode(engine::ByteView file);
};
