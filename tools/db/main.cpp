/*
 * Installs the build hash and the transaction catalogue, then hands RunDbTool the arguments after
 * the program name.
 */
#include <iostream>
#include <string>
#include <vector>

#include "db_tool.h"
#include "transactions/build_hash.h"
#include "transactions/records/transaction_catalogue.h"

int main(int argc, char** argv) {
    InstallBuildHash("spacetowers-db");
    InstallTransactionCatalogue();
    return RunDbTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
