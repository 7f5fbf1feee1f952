#pragma once
// Datagram text as a log line may show it. Log lines leave the device (the log stream, support
// mails), so the values of "password", "authToken" and "idToken" are masked at any depth, and the
// payloads that can hold receipts or an exchange password ("transactions", and "data" as an
// inbox entry carries it), and the pieces of a chunked reply ("chunk"), show only their length. Text that is not JSON is masked by a scan for the same keys.
// The result is valid UTF-8 and at most about `maxBytes` long.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t datagramLogTextBytes = 2000;

std::string DatagramLogText(std::string_view text, std::size_t maxBytes = datagramLogTextBytes);
