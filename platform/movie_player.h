#pragma once
// Full-screen playback of a movie shipped with the app (the intro). One process-wide player,
// replaceable by the app at start and by tests around a case. The desktop stand-in has no video
// output and ends every movie at once.

#include <functional>
#include <memory>
#include <string>

namespace platform {

struct MoviePlayback {
    std::string file;          // the movie's file name among the app's data, "Intro.mp4"
    bool blackBackground = true;
    bool showControls = false;
    bool keepAspectRatio = true;  // scaled to fit the screen
};

class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;

    // Plays the movie over everything; `finished` comes once it has ended (or could not be
    // played), on the main thread, at once or in a later frame.
    virtual void Play(const MoviePlayback& playback, std::function<void()> finished) = 0;
};

// Ends every movie at once.
class InstantMoviePlayer final : public MoviePlayer {
public:
    void Play(const MoviePlayback& playback, std::function<void()> finished) override;
};

// The process-wide player; the instant one until one is set.
MoviePlayer& Movies();
// Replaces the process-wide player. Null restores the default.
void SetMovies(std::shared_ptr<MoviePlayer> player);

}  // namespace platform
