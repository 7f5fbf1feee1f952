#include <iostream>
#include <string>
#include <vector>

#include "foundation/logger.h"
#include "script_tool.h"

int main(int argc, char** argv) {
    // The tool reports every problem itself; the engine's debug lines would only crowd them.
    Logger::maxLogSeverity = LogSeverity::Warning;
    return RunScriptTool(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
