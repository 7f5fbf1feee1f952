/*
 * Checks that InstallBuildHash stores the given commit as the registry's build hash and writes a
 * notice for "unknown" but none for a real hash.
 */
#include "transactions/build_hash.h"

#include <gtest/gtest.h>

#include <sstream>

#include "transactions/transaction_registry.h"

namespace {

TEST(BuildHash, RecordsCarryTheCommitAndOnlyAMissingCommitIsReported) {
    struct Case {
        const char* commit;
        const char* notice;
    };
    const Case cases[] = {
        {"3f2a9c1", ""},
        {"unknown",
         "spacetowers-db: built without a commit hash (not from a git checkout); records made now carry the build "
         "hash \"unknown\"\n"},
    };
    // The build hash is shared by the whole process, so the earlier value is kept and put back
    // after the cases.
    const NullableString before = TransactionRegistry::BuildHash();
    for (const Case& c : cases) {
        std::ostringstream notices;
        InstallBuildHash("spacetowers-db", c.commit, notices);
        EXPECT_EQ(TransactionRegistry::BuildHash(), NullableString(c.commit));
        EXPECT_EQ(notices.str(), c.notice) << c.commit;
    }
    TransactionRegistry::SetBuildHash(before);
}

}  // namespace
