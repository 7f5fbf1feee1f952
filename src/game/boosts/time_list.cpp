/*
 * Maintains a piecewise constant factor as consecutive spans, with no stored start times: each
 * walk rebuilds the offsets by summing spans from zero. Changes go through `Update`, which first
 * cuts the list at both window ends and then alters whole entries. The text output walks the
 * entries the same way.
 */
#include "game/boosts/time_list.h"

#include <algorithm>
#include <cstdint>
#include <charconv>
#include <cstdio>

#include "foundation/logger.h"

namespace {

engine::TimeSpan NotBelowZero(engine::TimeSpan offset) { return std::max(offset, engine::TimeSpan{}); }

// A span as "[-][d.]hh:mm:ss[.fffffff]".
std::string SpanText(engine::TimeSpan span) {
    std::string text = span.ticks < 0 ? "-" : "";
    // The magnitude of the most negative tick count does not fit; that span is never an offset.
    const std::int64_t ticks = span.ticks < 0 ? -span.ticks : span.ticks;
    // Each remainder strips the larger unit first: 26 hours give 1 day and 2 hours, printed as
    // "1.02:00:00".
    const std::int64_t days = ticks / engine::TicksPerDay;
    const std::int64_t hours = ticks % engine::TicksPerDay / engine::TicksPerHour;
    const std::int64_t minutes = ticks % engine::TicksPerHour / engine::TicksPerMinute;
    const std::int64_t seconds = ticks % engine::TicksPerMinute / engine::TicksPerSecond;
    const std::int64_t fraction = ticks % engine::TicksPerSecond;
    char buffer[64];
    if (days > 0) text += std::to_string(days) + ".";
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds));
    text += buffer;
    if (fraction > 0) {
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        text += buffer;
    }
    return text;
}

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // `to_chars` writes no terminating null, so the string is bounded by the returned end pointer.
    return std::string(buffer, result.ptr);
}

}  // namespace

// Cutting a single entry [0, 3h) at 1h leaves spans of 1 h and 2 h with the same value, so the
// factor itself does not change.
void TimeList::SplitAt(engine::TimeSpan offset) {
    offset = NotBelowZero(offset);
    engine::TimeSpan start{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::TimeSpan end = start + entries[i].span;
        // This catches zero and existing boundaries before any cut, which keeps zero-length
        // entries out of the list.
        if (start == offset) return;
        if (start < offset && offset < end) {
            const float value = entries[i].Value;
            entries[i].span = offset - start;
            // Inserting may move the vector's storage, so the value was copied out first and the
            // loop ends right after.
            entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(i) + 1, TimeListEntry(end - offset, value));
            return;
        }
        start = end;
    }
    // Reached when the offset is at or past the end, or the list is empty; at the exact end
    // nothing is added.
    if (offset > start) entries.emplace_back(offset - start, 0.0f);
}

template <class Change>
void TimeList::Update(engine::TimeSpan from, engine::TimeSpan till, Change change) {
    from = NotBelowZero(from);
    till = NotBelowZero(till);
    if (till <= from) return;
    // After both cuts no entry straddles a window end, so the containment test below selects
    // exactly the window. With a list ending at 2h, adding 2 over [3h, 5h) first creates zero
    // entries [2h, 3h) and [3h, 5h), and only the second becomes 2.
    SplitAt(from);
    SplitAt(till);
    engine::TimeSpan start{};
    for (TimeListEntry& entry : entries) {
        const engine::TimeSpan end = start + entry.span;
        if (start >= from && end <= till) entry.Value = change(entry.Value);
        start = end;
    }
}

void TimeList::Add(engine::TimeSpan from, engine::TimeSpan till, float value) {
    Update(from, till, [value](float current) { return current + value; });
}

void TimeList::Multiply(engine::TimeSpan from, engine::TimeSpan till, float value) {
    Update(from, till, [value](float current) { return current * value; });
}

void TimeList::Multiply(const TimeList& other) {
    engine::TimeSpan start{};
    for (const TimeListEntry& entry : other.entries) {
        // Skipped entries still advance `start`, so later windows keep their place. A list of 2
        // over 4 h multiplied by 3 over [0, 1h) becomes 6 for 1 h, then 2 for 3 h.
        if (entry.Value > 0) Multiply(start, start + entry.span, entry.Value);
        start = start + entry.span;
    }
}

std::string TimeList::Describe() const {
    std::string text = "Timetable : Count : " + std::to_string(entries.size());
    engine::TimeSpan start{};
    for (const TimeListEntry& entry : entries) {
        const engine::TimeSpan end = start + entry.span;
        text += "\n#### " + SpanText(start) + " -> " + SpanText(end) + " " + FloatText(entry.Value);
        start = end;
    }
    return text;
}

void TimeList::PrintOut(Logger& log) const {
    // The level is checked first so that the text is not built when debug output is off.
    if (log.IsEnabled(LogSeverity::Debug)) log.Debug(Describe());
}
