/*
 * Runs the three Install calls before RunBackendTool, which then receives the arguments without
 * the program name and the standard streams.
 */
#include <iostream>
#include <string>
#include <vector>

#include "backend/admin_message.h"
#include "backend_tool.h"
#include "transactions/build_hash.h"
#include "transactions/records/transaction_catalogue.h"

int main(int argc, char** argv) {
    InstallBuildHash("spacetowers-backend");
    InstallTransactionCatalogue();
    InstallInboxPayloadClasses();
    return RunBackendTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
