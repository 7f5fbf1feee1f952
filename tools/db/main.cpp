#include <iostream>
#include <string>
#include <vector>

#include "db_tool.h"
#include "transactions/records/transaction_catalogue.h"

int main(int argc, char** argv) {
    InstallTransactionCatalogue();
    return RunDbTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
