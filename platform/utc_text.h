#pragma once
// UTC instants as the device stand-ins write them into their files: "2027-01-04T08:00:00Z".

#include <string>

#include "engine/system/date_time.h"

namespace platform {

// Whole seconds; the fraction is dropped.
std::string UtcText(engine::DateTime utc);

}  // namespace platform
