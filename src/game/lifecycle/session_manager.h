#pragma once
// Bookkeeping of play sessions: a session starts at boot and on every resume and ends on every
// pause, and each start and end becomes a record. Main thread only.

#include <cstdint>

class SessionManager {
public:
    enum class State : std::int32_t { Unknown = 0, Active = 1, Suspended = 2 };

    // The manager, created on first use.
    static SessionManager& Instance();
    // Drops the manager, so the next Instance starts Unknown again (tests).
    static void ResetInstance();

    // Records a session start, unless the game's database is not Ready, holds no transaction
    // yet, or a session is running already. Active only once the record was accepted, so that a
    // refused start is not followed by an end counting the time away as play time.
    void OnSessionStart();
    // Records the end of the running session with its play time (never below zero) and the
    // in-memory credits balance; nothing unless a session is Active on a Ready database that holds
    // a transaction.
    void OnSessionEnd();

    State CurrentState() const { return state; }

private:
    State state = State::Unknown;
};
