/*
 * Pins the byte layout of the database image and checks how it reacts to older, unknown and
 * truncated blobs. ExposedTransactionDB makes the base's internal serialize, deserialize and reset
 * steps callable, so a test can turn an image into hex text, edit it and read it back without a
 * file. One test goes through Save instead and checks the framing on disk. The UserData tests
 * follow a password between the blob and the credential store. Each test declares its
 * PartitionTestEnvironment first, so it is destroyed after the databases created under it.
 */
#include "statedb/transaction_db.h"

#include <gtest/gtest.h>

#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "statedb/partition_test_support.h"
#include "support/recording_log.h"

namespace {

// The image's own blob, which the base writes after its header.
class ExposedTransactionDB : public TransactionDB {
public:
    // Two hex digits stand for one byte, so a test finds byte n of the image at text position 2n.
    std::string Hex() const {
        MemoryStream stream;
        DataStream data(stream);
        serialize_internal(data);
        return ToHex(stream.TakeBytes());
    }
    // The result tells whether the stream failed, not whether the content was accepted: a blob of
    // unknown version still returns true.
    bool Read(const std::vector<std::uint8_t>& bytes) {
        MemoryStream stream(bytes);
        DataStream data(stream);
        deserialize_internal(data);
        return !data.Failed();
    }
    void Reset() { reset_internal(); }
};

// The blob of a new database, derived by hand from the blob tables of the image and of each
// partition record (every version int, then every field at its empty value).
const char* const FreshDatabaseHex =
    "04000000"                                         // image blob version 4
    "01000000 00 00"                                   // UserData v1: null user id, null password
    "0c000000 00"                                      // Statistics v12, null token
    "05000000 000000000000 00 00000000"                //   meta v5: 6 null strings, flag, firstStart
    "01000000 00000000 00000000 00000000"              //   sessions
    "01000000 00000000"                                //   ads
    "01000000 00000000"                                //   achievements: no entries
    "01000000 00000000 00000000 00"                    //   rating
    "01000000 00000000"                                //   player
    "01000000 00000000"                                //   tutorialIds
    "01000000 00000000"                                //   messageIds
    "01000000 00000000"                                //   surveyIds
    "01000000 00000000 00000000 00000000"              //   vip: no checks, lastPopup, showCount
    "01000000 00000000"                                //   flyingChest
    "03000000 00"                                      // Towers v3, null token
    "01000000 00000000"                                //   globalBoosts: no entries
    "00000000"                                         //   no towers
    "04000000 00"                                      // Inventory v4, null token
    "04000000 0000000000000000 00000000 00000000"      //   currencies v4: credits, creditsTimestamp,
    "00000000 00000000 00000000 00000000"              //   spaceCash, microChips, energy, energyTs, deposits
    "03000000 00000000 00000000 00000000"              //   premiumPurchases v3: three empty lists
    "01000000 00000000";                               //   items v1: no entries

TEST(TransactionDB, FreshDatabaseWritesBlobVersion4WithEmptyParts) {
    PartitionTestEnvironment env;
    ExposedTransactionDB db;
    // Passing the constant through FromHex and ToHex drops its spaces and gives both sides the
    // same hex format.
    EXPECT_EQ(db.Hex(), ToHex(FromHex(FreshDatabaseHex)));

    ExposedTransactionDB readBack;
    ASSERT_TRUE(readBack.Read(FromHex(FreshDatabaseHex)));
    EXPECT_FALSE(readBack.User().UserID().has_value());
    EXPECT_FALSE(readBack.User().Password().has_value());
    EXPECT_FALSE(readBack.User().HasCredentials());
    EXPECT_FALSE(readBack.SequenceToken().has_value());
    // Writing the image again after the read shows that reading the empty values left nothing
    // different behind.
    EXPECT_EQ(readBack.Hex(), db.Hex());
}

TEST(TransactionDB, SavedFreshDatabaseFileIsLengthImageAndDigest) {
    PartitionTestEnvironment env;
    // Save writes through the global file system, so it is pointed at the test's own folder first.
    engine::SetFiles(std::make_shared<engine::DiskFileSystem>(env.Folder().Path()));
    ExposedTransactionDB db;
    db.SetPrefix(std::string("v2"));
    db.SetName(std::string("LIVE"));
    ASSERT_TRUE(db.Save());

    // The name is built from prefix, underscore and name, followed by "a.db": "v2" and "LIVE" give
    // "v2_LIVEa.db".
    const auto file = engine::Files().ReadAll("v2_LIVEa.db");
    // The bytes are already in memory, so the global file system is given up before the checks
    // below, where a failing ASSERT would leave the test at once.
    engine::SetFiles(nullptr);
    ASSERT_TRUE(file.has_value());
    // Twelve bytes stand before the image inside the payload. The fresh image takes 213 bytes, so
    // the payload is 225 and the whole file 4 + 225 + 16 = 245.
    const auto payload = FromHex(std::string("01000000 0000000000000000") + FreshDatabaseHex);
    ASSERT_EQ(file->size(), 4 + payload.size() + 16);
    const auto length = static_cast<std::uint32_t>(payload.size());
    // The length counts the payload alone, without itself or the digest, and is little-endian: 225
    // gives e1 00 00 00. The two upper bytes are fixed at zero, which holds while the payload
    // stays under 65536 bytes.
    EXPECT_EQ(ToHex({file->begin(), file->begin() + 4}),
              ToHex({static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8), 0, 0}));
    // Of the last 16 bytes just the presence is checked, through the file size above; their values
    // are not compared.
    EXPECT_EQ(ToHex({file->begin() + 4, file->end() - 16}), ToHex(payload));
}

TEST(TransactionDB, OlderVersionsReadOnlyTheirParts) {
    PartitionTestEnvironment env;
    ExposedTransactionDB source;
    source.User().SetCredentials("user-1", "secret");
    source.Statistics().sessions.IncCount();
    source.Towers().GetTower("Tower_01").GetFloor(1).SetLevel(4);
    source.Inventory().currencies.AddSpaceCash(9);
    const auto full = FromHex(source.Hex());

    // Version 2: the user and Statistics, cut where Towers begins.
    MemoryStream cut;
    {
        DataStream data(cut);
        // The version int comes first, then the parts in image order. The stream ends after
        // Statistics, so trying to read Towers from it would make the stream fail and Read return
        // false.
        data.Write(std::int32_t{2});
        source.User().Serialize(data);
        source.Statistics().Serialize(data);
    }
    ExposedTransactionDB target;
    ASSERT_TRUE(target.Read(cut.TakeBytes()));
    EXPECT_EQ(target.User().UserID(), "user-1");
    EXPECT_EQ(target.Statistics().sessions.Count(), 1);
    EXPECT_TRUE(target.Towers().GetTowerIds().empty());
    EXPECT_EQ(target.Inventory().currencies.SpaceCash(), 0);

    // The same source written at the current version is the counterpart: here the tower level and
    // the space cash must arrive too.
    ExposedTransactionDB all;
    ASSERT_TRUE(all.Read(full));
    EXPECT_EQ(all.Towers().GetTower("Tower_01").GetFloor(1).Level(), 4);
    EXPECT_EQ(all.Inventory().currencies.SpaceCash(), 9);
}

TEST(TransactionDB, UnknownBlobVersionLogsAndKeepsContent) {
    PartitionTestEnvironment env;
    ExposedTransactionDB db;
    db.Statistics().ads.IncRewardedAds();
    // Created after the setup, so it holds just the lines logged from here on.
    RecordingLog log;
    // Version 5 is one above the current 4. Read still returns true, because the version int
    // itself was read without a stream failure and the bytes after it do not count as an error.
    EXPECT_TRUE(db.Read(FromHex("05000000 ffffffff")));
    EXPECT_TRUE(log.Contains("[ERR] [Transaction-DB] Unknown data blob version: 5"));
    EXPECT_EQ(db.Statistics().ads.RewardedAds(), 1);
}

TEST(TransactionDB, BlobThatFailsHalfWayLeavesEveryPartAsItWas) {
    PartitionTestEnvironment env;
    ExposedTransactionDB source;
    source.User().SetCredentials("new-user", "pw");
    source.Statistics().sessions.IncCount();
    source.Towers().GetTower("Tower_02");
    source.Inventory().currencies.AddMicroChips(3);
    const auto bytes = FromHex(source.Hex());

    ExposedTransactionDB target;
    target.User().SetCredentials("old-user", "old");
    target.Inventory().currencies.AddMicroChips(40);
    // The image text covers the user id and the partitions, but the password is written as null,
    // so this comparison says nothing about the password.
    const std::string before = target.Hex();
    // Every cut short of the whole blob fails and leaves the image untouched.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(target.Read({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)})) << length;
        // An ASSERT stops at the first cut that changes the target, since later rounds would
        // compare against an image that is already altered.
        ASSERT_EQ(target.Hex(), before) << "cut at " << length;
        ASSERT_EQ(target.User().UserID(), "old-user");
    }
}

TEST(TransactionDB, SequenceTokenIsTheLastDistinctPartitionToken) {
    PartitionTestEnvironment env;
    struct Case {
        NullableString statistics, towers, inventory, expected;
    };
    // Tokens count in the order Statistics, Towers, Inventory, and a repeated one keeps its first
    // place. A, B, A therefore has the distinct tokens A and B, and the result is B although
    // Inventory holds A. Null entries are passed over, and three nulls give null.
    const Case cases[] = {
        {"T", "T", "T", "T"},
        {std::nullopt, "T", "U", "U"},
        {"A", "B", "A", "B"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        TransactionDB db;
        db.Statistics().SetSequenceToken(c.statistics);
        db.Towers().SetSequenceToken(c.towers);
        db.Inventory().SetSequenceToken(c.inventory);
        EXPECT_EQ(db.SequenceToken(), c.expected);
    }
    TransactionDB db;
    // Setting the token on the database hands it to all three partitions.
    db.SetSequenceToken(std::string("tok"));
    EXPECT_EQ(db.SequenceToken(), "tok");
    EXPECT_EQ(db.Statistics().SequenceToken(), "tok");
    EXPECT_EQ(db.Towers().SequenceToken(), "tok");
    EXPECT_EQ(db.Inventory().SequenceToken(), "tok");
}

TEST(TransactionDB, ResetReplacesUserAndPartitionsWithEmptyOnes) {
    PartitionTestEnvironment env;
    ExposedTransactionDB db;
    const std::string fresh = db.Hex();
    db.User().SetCredentials("u", "p");
    db.Towers().GetTower("Tower_01").GetFloor(1).SetClaimed();
    db.Inventory().items.AddItem(ItemTypes::Credits_1h, 2);
    db.Reset();
    EXPECT_EQ(db.Hex(), fresh);
    // Needs its own check, because the image never shows whether a password is still held.
    EXPECT_FALSE(db.User().HasCredentials());
}

TEST(UserData, PasswordGoesToTheCredentialStoreNeverIntoTheBlob) {
    PartitionTestEnvironment env;
    ExposedTransactionDB db;
    // The credential key depends on the prefix, so the prefix is set before the password is
    // stored.
    db.SetPrefix(std::string("v2"));
    ASSERT_TRUE(db.User().SetCredentials("player-7", "hunter2-secret"));
    EXPECT_TRUE(db.User().HasCredentials());
    EXPECT_EQ(env.Credentials().Load(db.CredentialKey()), "hunter2-secret");

    const std::string hex = db.Hex();
    // Searching for the first six letters also catches a password that was written in part.
    EXPECT_EQ(hex.find(ToHex({'h', 'u', 'n', 't', 'e', 'r'})), std::string::npos);
    // User id present, password field null.
    EXPECT_EQ(hex.substr(8, 36), ToHex(FromHex("01000000 01 08000000")) + ToHex({'p', 'l', 'a', 'y', 'e', 'r', '-', '7'}) + "00");

    ExposedTransactionDB reloaded;
    // With the same prefix the second database gets the same credential key. The blob carries a
    // null password, so the value checked below can come just from the store.
    reloaded.SetPrefix(std::string("v2"));
    ASSERT_TRUE(reloaded.Read(FromHex(hex)));
    EXPECT_EQ(reloaded.User().Password(), "hunter2-secret");
    EXPECT_TRUE(reloaded.User().HasCredentials());
}

TEST(UserData, PasswordFromAnOldBlobMovesIntoTheStore) {
    PartitionTestEnvironment env;
    ExposedTransactionDB db;
    db.SetPrefix(std::string("v2"));
    // An image written before passwords left the file: the field holds "pw".
    std::string old = ToHex(FromHex(FreshDatabaseHex));
    // The 12 digits from position 8 are the whole fresh UserData record of 6 bytes. Its
    // replacement has 17 bytes, with the id "u" and the password "pw", each as flag, length and
    // text.
    old.replace(8, 12, ToHex(FromHex("01000000 01 01000000 75 01 02000000 7077")));
    ASSERT_TRUE(db.Read(FromHex(old)));
    EXPECT_EQ(db.User().UserID(), "u");
    EXPECT_EQ(db.User().Password(), "pw");
    EXPECT_EQ(env.Credentials().Load(db.CredentialKey()), "pw");
    // The next save writes the field as null.
    EXPECT_EQ(db.Hex().substr(8, 22), ToHex(FromHex("01000000 01 01000000 75 00")));
}

TEST(UserData, CredentialsOfTwoPrefixesOrFoldersNeverMix) {
    PartitionTestEnvironment env;
    TransactionDB current;
    current.SetPrefix(std::string("v2"));
    TransactionDB previous;
    // The second database has no prefix set, and that alone must already give it a different key.
    EXPECT_NE(current.CredentialKey(), previous.CredentialKey());
    current.User().SetCredentials("a", "pw-current");
    previous.User().SetCredentials("b", "pw-previous");
    // Both are loaded after both were stored, so a shared key would show as the second password
    // overwriting the first.
    EXPECT_EQ(env.Credentials().Load(current.CredentialKey()), "pw-current");
    EXPECT_EQ(env.Credentials().Load(previous.CredentialKey()), "pw-previous");
}

TEST(UserData, HasCredentialsNeedsBothValuesNonEmpty) {
    PartitionTestEnvironment env;
    // These are present but empty strings, unlike the null values of a fresh database; neither
    // kind counts as credentials.
    const std::pair<std::string, std::string> cases[] = {{"id", ""}, {"", "pw"}, {"", ""}};
    for (const auto& [id, pw] : cases) {
        UserData user;
        user.SetCredentials(id, pw);
        EXPECT_FALSE(user.HasCredentials()) << id << "/" << pw;
    }
    UserData user;
    user.SetCredentials("id", "pw");
    EXPECT_TRUE(user.HasCredentials());
}

TEST(UserData, UnknownVersionLogsAndKeepsTheUser) {
    PartitionTestEnvironment env;
    UserData user;
    user.SetCredentials("id", "pw");
    RecordingLog log;
    // Version 2 is one above the known 1, and as with the image it is logged without failing the
    // stream.
    EXPECT_TRUE(ReadBlob(user, FromHex("02000000")));
    EXPECT_TRUE(log.Contains("[ERR] [Transaction-DB] Unknown UserData data blob version: 2"));
    EXPECT_EQ(user.UserID(), "id");
    // The password must not appear in any recorded log text.
    EXPECT_FALSE(log.Contains("pw"));
}

}  // namespace
