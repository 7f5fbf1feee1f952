#pragma once
// Where the data self-checks of config assets report their problems; the data tools show them
// to the designer next to the asset they are about.

#include <string_view>

class ISanityCheckLogger {
public:
    virtual ~ISanityCheckLogger() = default;

    // One problem; `context` is the asset it is about (null when none), for the tool to point at.
    virtual void Log(std::string_view message, const void* context) = 0;
};
