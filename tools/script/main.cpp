#include <iostream>
#include <string>
#include <vector>

#include "foundation/logger.h"
#include "script_tool.h"
#include "transactions/build_hash.h"

int main(int argc, char** argv) {
    InstallBuildHash("spacetowers-script");
    // The tool reports every problem itself; the engine's debug lines would only crowd them.
    Logger::maxLogSeverity = LogSeverity::Warning;
    return RunScriptTool(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
