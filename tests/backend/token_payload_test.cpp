#include "backend/token_payload.h"

#include "engine/system/base64.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The middle part as a server may write it: standard Base64 of the JSON, then optionally without
// its padding and in the URL-safe alphabet.
std::string Middle(const std::string& json, bool padded, bool urlSafe) {
    std::string text = engine::Base64Encode(engine::AsBytes(json));
    if (!padded) text.erase(std::remove(text.begin(), text.end(), '='), text.end());
    if (urlSafe) {
        std::replace(text.begin(), text.end(), '+', '-');
        std::replace(text.begin(), text.end(), '/', '_');
    }
    return text;
}

std::string Json(const std::string& userId) {
    return R"({"userId":")" + userId + R"(","clanId":"c","exp":1700000600})";
}

TEST(TokenPayloadTest, TheMiddlePartDecodesInEitherAlphabetPaddedOrNot) {
    // The JSON is 43 bytes plus the id; ids of 2, 3 and 1 bytes give 45, 46 and 44 bytes, whose
    // unpadded Base64 is 4n, 4n+2 and 4n+3 characters long. "~~~" and "???" put "+" and "/" (or
    // "-" and "_") into the text.
    const struct {
        std::string userId;
        std::size_t residue;
    } ids[] = {{"ab", 0}, {"abc", 2}, {"a", 3}, {"~~~", 2}, {"a???", 3}};
    for (const auto& id : ids) {
        for (const bool padded : {true, false}) {
            for (const bool urlSafe : {false, true}) {
                const std::string middle = Middle(Json(id.userId), padded, urlSafe);
                SCOPED_TRACE(middle);
                if (!padded) {
                    EXPECT_EQ(middle.size() % 4, id.residue);
                }
                const auto payload = TokenPayload::Decode("header." + middle + ".signature");
                ASSERT_TRUE(payload.has_value());
                EXPECT_EQ(payload->userId, id.userId);
                EXPECT_EQ(payload->clanId, "c");
                EXPECT_EQ(payload->exp, 1'700'000'600);
                EXPECT_EQ(payload->ExpiresAt(), engine::DateTime::Utc(engine::UnixEpochTicks + 1'700'000'600LL * engine::TicksPerSecond));
            }
        }
    }
    ASSERT_NE(Middle(Json("~~~"), true, true).find('-'), std::string::npos);
    ASSERT_NE(Middle(Json("a???"), true, true).find('_'), std::string::npos);
}

TEST(TokenPayloadTest, ATokenThatDoesNotDecodeGivesNoPayload) {
    const std::string good = Middle(Json("u"), false, true);
    const std::string broken[] = {
        "",
        "only-one-part",
        "two." + good,
        "a." + good + ".c.d",
        "a.!!!!.c",
        "a." + good + "x.c",                                      // 4n+1 characters
        "a." + Middle("not json", true, false) + ".c",
        "a." + Middle(R"({"userId":"u","clanId":"c","exp":"soon"})", true, false) + ".c",
        "a." + Middle(R"({"userId":"u","clanId":"c"})", true, false) + ".c",
        "a." + Middle("{\"userId\":\"\xc3\xbc\",\"clanId\":\"c\",\"exp\":1}", true, false) + ".c",  // not ASCII
        "a." + Middle(R"({"userId":"u","clanId":"c","exp":99999999999})", true, false) + ".c",     // not an int32
    };
    for (const std::string& token : broken) {
        SCOPED_TRACE(token);
        EXPECT_FALSE(TokenPayload::Decode(token).has_value());
    }
}

}  // namespace
