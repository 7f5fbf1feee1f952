/*
 * Checks the text DatagramLogText produces for a log line: secrets become ***, payload fields
 * become a byte count, and long text is cut with its full length appended. JSON that parses is
 * walked, while text that does not parse or nests too deeply is scanned.
 */
#include "backend/datagram_log_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DatagramLogTextTest, MasksCredentialsAtAnyDepthAndShowsPayloadsByLength) {
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"envelope token and password",
         R"({"authToken":"a.b.c","userId":"u","password":"pw"})",
         R"({"authToken":"***","userId":"u","password":"***"})"},
        {"nested in objects and lists",
         R"({"user":{"password":"pw","list":[{"idToken":"g"}]}})",
         R"({"user":{"password":"***","list":[{"idToken":"***"}]}})"},
        {"a null token stays null", R"({"authToken":null})", R"({"authToken":null})"},
        {"a number as a password", R"({"password":1234})", R"({"password":"***"})"},
        {"payloads by length", R"({"transactions":"W10=","messages":[{"data":"AAAA"}],"chunk":"{\"password\":"})",
         R"({"transactions":"<4 bytes>","messages":[{"data":"<4 bytes>"}],"chunk":"<12 bytes>"})"},
        {"not JSON: scanned", R"({"password" : "pw", "userId":"u" trailing)", R"({"password" : "***", "userId":"u" trailing)"},
        {"not JSON: escaped quote in the secret", R"({"password":"p\"w","x" oops)", R"({"password":"***","x" oops)"},
        {"not JSON: unterminated secret", R"({"authToken":"abc)", R"({"authToken":"***")"},
        {"not JSON: unquoted secret", R"({"password":12345,"a")", R"({"password":"***","a")"},
        {"not JSON: payload", R"({"transactions":"W10=" x)", R"({"transactions":"<6 bytes>" x)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DatagramLogText(c.text), c.shown);
    }
}

TEST(DatagramLogTextTest, ShortensAtACharacterBoundaryAndNeverShowsBrokenUtf8) {
    // "日" is three bytes; 10 of them do not fit in 20 bytes, 6 do.
    std::string japanese;
    for (int i = 0; i < 10; ++i) japanese += "\xe6\x97\xa5";
    std::string text = "x";
    text += japanese;
    std::string shown = "x";
    // With the leading x, six characters make 1 + 18 = 19 bytes and a seventh would make 22. The
    // suffix is not held to the limit and gives the uncut length, 1 + 30.
    shown += japanese.substr(0, 18);
    shown += "... (31 bytes)";
    EXPECT_EQ(DatagramLogText(text, 20), shown);
    // The literal is split because c and d are hex digits and would otherwise join the \xfe
    // escape.
    EXPECT_EQ(DatagramLogText("ab\xff\xfe" "cd"), "ab??cd");
    EXPECT_EQ(DatagramLogText("\xed\xa0\x80"), "???") << "a surrogate is no character";
}

TEST(DatagramLogTextTest, DeeplyNestedTextIsScannedInsteadOfWalked) {
    const std::string deep = std::string(100'000, '[') + R"({"password":"pw"})" + std::string(100'000, ']');
    // The limit exceeds the 200,017 bytes of input, so the object in the middle is not cut away
    // before it is checked.
    const std::string shown = DatagramLogText(deep, 300'000);
    EXPECT_EQ(shown.find("pw\""), std::string::npos);
    EXPECT_NE(shown.find(R"("password":"***")"), std::string::npos);
}

}  // namespace
