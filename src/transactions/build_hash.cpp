/*
 * Hands the commit to the registry; the one-argument form supplies the build's own commit and
 * standard error to the other.
 */
#include "transactions/build_hash.h"

#include <iostream>
#include <string>

#include "engine/system/build_commit.h"
#include "transactions/transaction_registry.h"

void InstallBuildHash(std::string_view program) { InstallBuildHash(program, engine::BuildCommitHash(), std::cerr); }

void InstallBuildHash(std::string_view program, std::string_view commit, std::ostream& notices) {
    TransactionRegistry::SetBuildHash(std::string(commit));
    // The hash is already set here, so an unknown commit only adds the notice.
    if (commit == engine::UnknownBuildCommit) {
        notices << program << ": built without a commit hash (not from a git checkout); records made now carry the build hash \""
                << engine::UnknownBuildCommit << "\"\n";
    }
}
