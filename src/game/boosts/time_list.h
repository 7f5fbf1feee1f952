#pragma once
// A factor that is constant piece by piece over time elapsed since an origin: entries laid end to
// end from offset zero, entry k covering [sum of the spans before it, that sum + its span). The
// offline simulation weights the time away with it; an empty list covers nothing.
//
//   TimeList list;
//   list.Add(zero, hours(3), 1);        // [0, 3h) 1
//   list.Multiply(hours(1), hours(3), 0.5f);  // [0, 1h) 1, [1h, 3h) 0.5
//
// Offsets below zero are taken as zero. Every span in the list is greater than zero.

#include <string>
#include <vector>

#include "engine/system/date_time.h"

class Logger;

class TimeList {
public:
    struct TimeListEntry {
        TimeListEntry(engine::TimeSpan span, float value) : span(span), Value(value) {}

        engine::TimeSpan Timespan() const { return span; }

        engine::TimeSpan span;
        float Value;
    };

    const std::vector<TimeListEntry>& Entries() const { return entries; }

    // Makes `offset` a boundary between two entries: the entry it falls inside is cut in two of
    // the same value; beyond the end one entry of value 0 reaches up to it. At zero, at the end or
    // on a boundary nothing changes.
    void SplitAt(engine::TimeSpan offset);
    // Adds `value` to the factor over [from, till); the part of the window beyond the end becomes
    // new entries of 0 + value. Nothing when till is not after from.
    void Add(engine::TimeSpan from, engine::TimeSpan till, float value);
    // Multiplies the factor over [from, till) by `value`; new entries beyond the end stay 0.
    void Multiply(engine::TimeSpan from, engine::TimeSpan till, float value);
    // Multiplies by each entry of `other` whose value is above 0, over that entry's window; where
    // `other` is 0 or below (or has no entry) this list is left as it is.
    void Multiply(const TimeList& other);

    // "Timetable : Count : " + the count, then one "#### start -> end value" line per entry, as
    // one debug line of `log`.
    void PrintOut(Logger& log) const;
    std::string Describe() const;

private:
    // Applies `change` to the value of every entry inside [from, till) after cutting the list at
    // both ends.
    template <class Change>
    void Update(engine::TimeSpan from, engine::TimeSpan till, Change change);

    std::vector<TimeListEntry> entries;
};
