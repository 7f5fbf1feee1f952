#pragma once
// Runs a shell command the way the executable's tests drive the game and its tools.

#include <sys/wait.h>

#include <cstdio>
#include <string>

// Runs `command`; its standard output, and its exit status in `status` (-1 when it did not exit).
inline std::string Capture(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}
