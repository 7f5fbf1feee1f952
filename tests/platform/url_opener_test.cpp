#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/device_folder.h"
#include "platform/url_opener.h"
#include "support/scratch_folder.h"

namespace {

std::vector<nlohmann::json> RecordedCalls(const std::filesystem::path& folder) {
    std::ifstream in(folder / "calls.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(UrlOpenerTest, HeadlessOpenerRecordsEachLinkAsItCameAndRefusesOptionLikeOnes) {
    ScratchFolder folder;
    platform::SetDevice(std::make_shared<platform::DeviceFolder>(folder.Path()));
    const std::shared_ptr<platform::UrlOpener> opener = platform::MakeRecordingUrlOpener();

    const std::string mail = "mailto:help@example.com?subject=Space%20Towers%20Feedback%20K7Q2";
    EXPECT_TRUE(opener->OpenUrl(mail));
    EXPECT_TRUE(opener->OpenUrl("https://example.com/a b?x=1&y=\"2\""));
    EXPECT_FALSE(opener->OpenUrl(""));
    EXPECT_FALSE(opener->OpenUrl("--help"));
    platform::SetDevice(nullptr);

    const std::vector<nlohmann::json> calls = RecordedCalls(folder.Path());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (nlohmann::json{{"sdk", "system"}, {"call", "OpenUrl"}, {"args", {{"url", mail}}}}));
    EXPECT_EQ(calls[1]["args"]["url"], "https://example.com/a b?x=1&y=\"2\"");
}

TEST(UrlOpenerTest, TheRunsOpenerIsTheOneSetAndRecordsByDefault) {
    ScratchFolder folder;
    platform::SetDevice(std::make_shared<platform::DeviceFolder>(folder.Path()));
    platform::SetUrlOpener(nullptr);
    EXPECT_TRUE(platform::GetUrlOpener().OpenUrl("https://example.com/"));

    struct Counting final : platform::UrlOpener {
        bool OpenUrl(const std::string&) override { return ++opened, true; }
        int opened = 0;
    };
    auto counting = std::make_shared<Counting>();
    platform::SetUrlOpener(counting);
    platform::GetUrlOpener().OpenUrl("https://example.com/other");
    platform::SetUrlOpener(nullptr);
    platform::SetDevice(nullptr);

    EXPECT_EQ(counting->opened, 1);
    EXPECT_EQ(RecordedCalls(folder.Path()).size(), 1u);
}

}  // namespace
