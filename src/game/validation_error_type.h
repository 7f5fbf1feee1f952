#pragma once
// Why the server refused the local journal: the journal upload reports it, the tower hub shows
// the matching sync-error screen.

#include <cstdint>

enum class ValidationErrorType : std::int32_t { None = 0, OldLocalDB = 1, ServerDenied = 2 };
