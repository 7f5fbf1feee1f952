#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/files/disk_file_system.h"
#include "engine/files/fault_injecting_file_system.h"
#include "foundation/hashed_file_util.h"
#include "support/scratch_folder.h"

namespace {

class HashedFileUtilTest : public ::testing::Test {
protected:
    HashedFileUtilTest()
        : faults(std::make_shared<engine::FaultInjectingFileSystem>(std::make_shared<engine::DiskFileSystem>(folder.Path()))) {
        engine::SetFiles(faults);
    }
    ~HashedFileUtilTest() override { engine::SetFiles(nullptr); }

    engine::Bytes Read(const std::string& name) const {
        std::ifstream in(folder.File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const engine::Bytes& bytes) const {
        std::ofstream out(folder.File(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static engine::Bytes B(std::string_view text) { return {text.begin(), text.end()}; }

    ScratchFolder folder;
    std::shared_ptr<engine::FaultInjectingFileSystem> faults;
};

TEST_F(HashedFileUtilTest, EmptyPayloadIsTheLengthAndTheDigestOfNoBytes) {
    // MD5 of no bytes: d41d8cd98f00b204e9800998ecf8427e.
    const engine::Bytes expected = {0, 0, 0, 0, 0xd4, 0x1d, 0x8c, 0xd9, 0x8f, 0x00, 0xb2, 0x04,
                                    0xe9, 0x80, 0x09, 0x98, 0xec, 0xf8, 0x42, 0x7e};
    EXPECT_EQ(HashedFileUtil::Encode({}), expected);
    ASSERT_TRUE(HashedFileUtil::Save("empty", {}));
    EXPECT_EQ(HashedFileUtil::Load("empty"), engine::Bytes{});
}

TEST_F(HashedFileUtilTest, ShorterPayloadOverALongerFileLoadsTheNewPayload) {
    ASSERT_TRUE(HashedFileUtil::SaveSecure("dsgvo", B("a long first payload")));
    ASSERT_TRUE(HashedFileUtil::SaveSecure("dsgvo", B("short")));
    EXPECT_GT(Read("dsgvo_A.dat").size(), HashedFileUtil::Encode(B("short")).size());  // stale tail stays
    EXPECT_EQ(HashedFileUtil::LoadSecure("dsgvo"), B("short"));
}

TEST_F(HashedFileUtilTest, DamagedCopiesFallBackFromAToB) {
    struct Case {
        const char* what;
        bool damageA, damageB;
        std::optional<engine::Bytes> expected;
    };
    const Case cases[] = {
        {"both intact", false, false, B("new")},
        {"A damaged", true, false, B("new")},
        {"both damaged", true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(HashedFileUtil::SaveSecure("ServerConfig", B("new")));
        for (auto [file, damage] : {std::pair{"ServerConfig_A.dat", c.damageA}, std::pair{"ServerConfig_B.dat", c.damageB}}) {
            if (!damage) continue;
            auto bytes = Read(file);
            bytes[5] ^= 0x01;
            Write(file, bytes);
        }
        EXPECT_EQ(HashedFileUtil::LoadSecure("ServerConfig"), c.expected);
    }
}

TEST_F(HashedFileUtilTest, ImpossibleLengthsAndShortFilesAreNotIntact) {
    const engine::Bytes good = HashedFileUtil::Encode(B("abc"));
    const engine::Bytes negative = {0xFF, 0xFF, 0xFF, 0xFF};
    const engine::Bytes huge = {0xFF, 0xFF, 0xFF, 0x7F, 'a'};
    EXPECT_FALSE(HashedFileUtil::Decode(negative));
    EXPECT_FALSE(HashedFileUtil::Decode(huge));
    for (std::size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(HashedFileUtil::Decode(engine::ByteView(good).first(length))) << length;
    }
    engine::Bytes longer = good;
    longer.push_back(0x99);
    EXPECT_EQ(HashedFileUtil::Decode(longer), B("abc"));
}

TEST_F(HashedFileUtilTest, ACrashAtAnyByteOfASaveLeavesAnIntactCopy) {
    ASSERT_TRUE(HashedFileUtil::SaveSecure("NotificationScheduleData", B("old")));
    const std::uint64_t total = 2 * HashedFileUtil::Encode(B("newer")).size();
    for (std::uint64_t n = 0; n <= total; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(HashedFileUtil::SaveSecure("NotificationScheduleData", B("old")));
        faults->CrashAfterBytes(n);
        HashedFileUtil::SaveSecure("NotificationScheduleData", B("newer"));
        faults->Heal();
        const auto loaded = HashedFileUtil::LoadSecure("NotificationScheduleData");
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(*loaded == B("old") || *loaded == B("newer"));
    }
}

}  // namespace
