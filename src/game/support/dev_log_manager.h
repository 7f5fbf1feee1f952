#pragma once
// Developer log lines that travel to the backend inside the transaction journal, one
// `DevLogTransaction` each. Lines logged before the game's database holds its first transaction
// wait in memory and go out first, in the order logged, with the next line logged after that.
// Waiting lines are lost when the app ends. Main thread only.

#include <string>
#include <vector>

class DevLogManager {
public:
    struct CacheEntry {
        std::string category;
        std::string message;
    };

    static DevLogManager& Instance();

    // Journals every waiting line and then this one, or keeps this one waiting while the database
    // is not ready or holds no transaction yet. A line the database refuses stays waiting, with
    // every line after it, and is tried again on the next call. True when nothing is left waiting.
    bool Log(const std::string& category, const std::string& message);

    // The lines waiting for the database, in order.
    const std::vector<CacheEntry>& Cache() const { return cache; }
    // Forgets the waiting lines (tests).
    void ResetForTests() { cache.clear(); }

private:
    std::vector<CacheEntry> cache;
};
