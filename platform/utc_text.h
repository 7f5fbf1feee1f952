#pragma once
// UTC instants as the device stand-ins write them into their files: "2027-01-04T08:00:00Z".

#include <optional>
#include <string>
#include <string_view>

#include "engine/system/date_time.h"

namespace platform {

// Whole seconds; the fraction is dropped.
std::string UtcText(engine::DateTime utc);
// The instant of a text UtcText wrote, or nullopt when it is not one.
std::optional<engine::DateTime> ParseUtcText(std::string_view text);

}  // namespace platform
