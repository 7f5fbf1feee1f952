/*
 * Holds the process-wide movie player in a function-local static slot, built on first use.
 */
#include "platform/movie_player.h"

#include "engine/system/service_slot.h"

namespace platform {

namespace {

engine::ServiceSlot<MoviePlayer>& Slot() {
    static engine::ServiceSlot<MoviePlayer> slot([] { return std::make_shared<InstantMoviePlayer>(); });
    return slot;
}

}  // namespace

// The callback runs before Play returns, so callers must be ready for it.
void InstantMoviePlayer::Play(const MoviePlayback&, std::function<void()> finished) {
    if (finished) finished();
}

MoviePlayer& Movies() { return Slot().Get(); }

void SetMovies(std::shared_ptr<MoviePlayer> player) { Slot().Set(std::move(player)); }

}  // namespace platform
