/*
 * Turns fixture bytes into hex text and back, makes UTC times, and swaps the process-wide app and
 * credential store for the lifetime of one environment object. Those two slots are global, so
 * environments must not overlap.
 */
#include "statedb/partition_test_support.h"

#include <cctype>
#include <stdexcept>

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0xf];
    }
    return hex;
}

std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::string digits;
    for (const char c : hex) {
        if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
    }
    // Blanks are gone by now, so this counts digits. Without it "abc" would yield ab and then 0c
    // from the lone digit.
    if (digits.size() % 2 != 0) throw std::invalid_argument("odd hex fixture");
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

engine::DateTime Seconds(std::int64_t unixSeconds) {
    return engine::DateTime::Utc(engine::UnixEpochTicks + unixSeconds * engine::TicksPerSecond);
}

PartitionTestEnvironment::PartitionTestEnvironment()
    : credentials(std::make_shared<platform::MemoryCredentialStore>()) {
    engine::SetApp(std::make_shared<engine::RecordingApplication>(folder.Path()));
    platform::SetCredentials(credentials);
}

PartitionTestEnvironment::~PartitionTestEnvironment() {
    // Runs before the members are destroyed, so the scratch folder still exists while the app is
    // detached.
    platform::SetCredentials(nullptr);
    engine::SetApp(nullptr);
}
