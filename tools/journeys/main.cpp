/*
 * Installs the build hash and the transaction catalogue before SeedDatabase creates records, and
 * requires exactly a folder and a file.
 */
#include <iostream>

#include "seed_tool.h"
#include "transactions/build_hash.h"
#include "transactions/records/transaction_catalogue.h"

int main(int argc, char** argv) {
    InstallBuildHash("spacetowers-seed");
    InstallTransactionCatalogue();
    if (argc != 3) {
        std::cerr << "usage: spacetowers-seed DIR FILE\n";
        return SeedFailed;
    }
    return SeedDatabase(argv[1], argv[2], std::cerr);
}
