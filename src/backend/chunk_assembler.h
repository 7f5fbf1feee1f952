#pragma once
// Joins the "chunkedData" pieces of a reply the server split. A set is keyed by its `id`; its
// pieces may come in any order and are joined in `idx` order once all `length` of them are there.
//
// The pieces come from the network, so every set is bounded: a repeated idx is ignored; an idx
// outside 0..length-1, a length below 1 or above maxChunks, or a length that changes within a
// set drops the set; so does a set whose text would grow above maxTextBytes, or a piece that
// would take all open sets together above that. Sets that stop getting pieces are dropped by
// DropStale, and all of them when the connection is rebuilt.

#include "backend/socket_datagram.h"
#include "engine/system/date_time.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ChunkAssembler {
public:
    static constexpr std::int32_t maxChunks = 4096;
    static constexpr engine::TimeSpan staleAfter = engine::TimeSpan::FromSeconds(30);

    struct Outcome {
        enum class Kind { Waiting, Complete, Ignored, Dropped } kind = Kind::Waiting;
        std::string text;    // Complete: the joined datagram text
        std::string reason;  // Ignored, Dropped: why, for a log line
    };

    explicit ChunkAssembler(std::size_t maxTextBytes) : maxTextBytes_(maxTextBytes) {}

    Outcome Add(const ChunkedDatagram& piece, engine::DateTime now);
    // Drops the sets whose last piece came more than staleAfter before `now`; their ids.
    std::vector<std::string> DropStale(engine::DateTime now);
    // Drops every open set; how many there were.
    std::size_t DropAll();

    std::size_t OpenSets() const { return sets_.size(); }

private:
    struct Set {
        std::int32_t length = 0;
        std::map<std::int32_t, std::string> pieces;
        std::size_t bytes = 0;
        engine::DateTime lastPiece;
    };

    Outcome Drop(const std::string& id, std::string reason);

    std::size_t maxTextBytes_;
    std::size_t openBytes_ = 0;
    std::map<std::string, Set> sets_;
};
