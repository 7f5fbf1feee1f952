#include "backend/chunk_assembler.h"

#include <utility>

ChunkAssembler::Outcome ChunkAssembler::Drop(const std::string& id, std::string reason) {
    const auto found = sets_.find(id);
    if (found != sets_.end()) {
        openBytes_ -= found->second.bytes;
        sets_.erase(found);
    }
    return {Outcome::Kind::Dropped, {}, std::move(reason)};
}

ChunkAssembler::Outcome ChunkAssembler::Add(const ChunkedDatagram& piece, engine::DateTime now) {
    const std::string id = piece.id.value_or(std::string());
    const std::string position = std::to_string(piece.idx) + " of " + std::to_string(piece.length);
    if (piece.length < 1 || piece.length > maxChunks) return Drop(id, "a length of " + std::to_string(piece.length));
    if (piece.idx < 0 || piece.idx >= piece.length) return Drop(id, "piece " + position);

    auto [found, opened] = sets_.try_emplace(id);
    Set& set = found->second;
    if (opened) set.length = piece.length;
    if (set.length != piece.length) {
        return Drop(id, "a length of " + std::to_string(piece.length) + " after " + std::to_string(set.length));
    }
    if (set.pieces.contains(piece.idx)) {
        set.lastPiece = now;
        return {Outcome::Kind::Ignored, {}, "piece " + position + " again"};
    }
    const std::size_t size = piece.chunk ? piece.chunk->size() : 0;
    if (set.bytes + size > maxTextBytes_ || openBytes_ + size > maxTextBytes_) {
        return Drop(id, "more than " + std::to_string(maxTextBytes_) + " bytes");
    }
    set.pieces.emplace(piece.idx, piece.chunk.value_or(std::string()));
    set.bytes += size;
    openBytes_ += size;
    set.lastPiece = now;
    if (set.pieces.size() < static_cast<std::size_t>(set.length)) return {};

    Outcome complete{Outcome::Kind::Complete, {}, {}};
    complete.text.reserve(set.bytes);
    for (const auto& [idx, text] : set.pieces) complete.text += text;
    openBytes_ -= set.bytes;
    sets_.erase(found);
    return complete;
}

std::vector<std::string> ChunkAssembler::DropStale(engine::DateTime now) {
    std::vector<std::string> dropped;
    for (auto it = sets_.begin(); it != sets_.end();) {
        if (now - it->second.lastPiece > staleAfter) {
            dropped.push_back(it->first);
            openBytes_ -= it->second.bytes;
            it = sets_.erase(it);
        } else {
            ++it;
        }
    }
    return dropped;
}

std::size_t ChunkAssembler::DropAll() {
    const std::size_t count = sets_.size();
    sets_.clear();
    openBytes_ = 0;
    return count;
}
