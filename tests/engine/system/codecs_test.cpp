#include "engine/system/base64.h"
#include "engine/system/digests.h"
#include "engine/system/url_escape.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace engine {
namespace {

template <std::size_t N>
std::string Hex(const std::array<std::uint8_t, N>& bytes) {
    std::string text;
    char pair[3];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

// The test vectors of RFC 4648, section 10.
TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64Encode(AsBytes(plain)), encoded);
        const auto decoded = Base64Decode(encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
}

TEST(Base64Test, RoundTripsEveryByteValueIncludingZeros) {
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    const std::string encoded = Base64Encode(all);
    EXPECT_EQ(encoded.size(), 344u);
    EXPECT_EQ(Base64Decode(encoded), all);
    EXPECT_EQ(Base64Decode("AAA="), (Bytes{0, 0}));
}

TEST(Base64Test, RejectsMalformedText) {
    const char* malformed[] = {
        "Zg=",       // not a multiple of four
        "Zg=a",      // padding in the middle
        "Z===",      // too much padding
        "====",      // nothing but padding
        "Zm9v\n",    // whitespace
        " Zm9v",     // whitespace
        "Zm9-",      // the URL-safe alphabet is not the standard one
        "Zm9_",
        "Zm\x80v",   // not ASCII
        "Zm9vYg==Zm9v",  // padding before the end
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64Decode(text), std::nullopt);
    }
}

TEST(Base64Test, UrlDecodeTakesEitherAlphabetPaddedOrNot) {
    // 0xfb 0xff spells "+/8=" in the standard alphabet and "-_8" unpadded in the URL-safe one.
    const struct { const char* text; std::optional<Bytes> bytes; } cases[] = {
        {"", Bytes{}},
        {"Zg", Bytes{'f'}},          {"Zg==", Bytes{'f'}},
        {"Zm8", Bytes{'f', 'o'}},    {"Zm8=", Bytes{'f', 'o'}},
        {"Zm9v", Bytes{'f', 'o', 'o'}},
        {"-_8", Bytes{0xfb, 0xff}},  {"-_8=", Bytes{0xfb, 0xff}}, {"+/8=", Bytes{0xfb, 0xff}},
        {"Zm9vY", std::nullopt},     // 4n + 1 characters come from no encoding
        {"Zg=", std::nullopt},       // padding that does not complete the group
        {"Zm8==", std::nullopt},
        {"Z=g", std::nullopt},       // padding before the end
        {"Zm.v", std::nullopt},
        {"Zm9v ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64UrlDecode(c.text), c.bytes);
    }
}

// The test suite of RFC 1321, appendix A.5.
TEST(DigestTest, Md5MatchesTheReferenceSuite) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [message, digest] : vectors) {
        SCOPED_TRACE(message);
        const auto md5 = Md5(AsBytes(message));
        ASSERT_TRUE(md5.has_value());
        EXPECT_EQ(Hex(*md5), digest);
    }
}

// Test cases 1, 2 and 6 of RFC 4231 (short key, text key, key longer than the block), and the
// empty key over the empty message.
TEST(DigestTest, HmacSha256MatchesTheReferenceCases) {
    struct Case {
        Bytes key;
        std::string message;
        std::string mac;
    };
    const Case cases[] = {
        {Bytes(20, 0x0b), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {Bytes{'J', 'e', 'f', 'e'}, "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Bytes(131, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {Bytes{}, "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto mac = HmacSha256(c.key, AsBytes(c.message));
        ASSERT_TRUE(mac.has_value());
        EXPECT_EQ(Hex(*mac), c.mac);
    }
}

TEST(UrlEscapeTest, KeepsOnlyUnreservedCharactersAndSpellsTheBlankAsAsked) {
    struct Case {
        std::string text;
        std::string asForm;
        std::string asPercent20;
    };
    const Case cases[] = {
        {"", "", ""},
        {"Space Towers", "Space+Towers", "Space%20Towers"},
        {"AZaz09-_.*", "AZaz09-_.*", "AZaz09-_.*"},
        {"a+b", "a%2Bb", "a%2Bb"},  // a literal plus never reads back as a blank
        {"a&b=c/d?e#f%~", "a%26b%3Dc%2Fd%3Fe%23f%25%7E", "a%26b%3Dc%2Fd%3Fe%23f%25%7E"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9", "%C3%A9t%C3%A9"},  // UTF-8 bytes, one escape each
        {"x\ny", "x%0Ay", "x%0Ay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UrlEscape(c.text), c.asForm);
        EXPECT_EQ(UrlEscape(c.text, BlankEscape::Percent20), c.asPercent20);
    }
}

}  // namespace
}  // namespace engine
