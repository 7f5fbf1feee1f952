// What the transport does with what the server sends: chunked replies, and texts it cannot use.

#include "backend/transport_fixture.h"

#include "backend/auth_datagrams.h"
#include "backend/chunk_assembler.h"
#include "backend/zorvek_lib_web_socket.h"

namespace {

std::unique_ptr<AuthRegisterDatagram> Register() { return std::make_unique<AuthRegisterDatagram>(); }

// The lines of a kind, joined, for checks on what they show.
std::string LinesWith(const RecordingLog& logs, const std::string& part) {
    std::string joined;
    for (const std::string& text : logs.Texts()) {
        if (text.find(part) != std::string::npos) joined += text + "\n";
    }
    return joined;
}

// A chunk carries datagramId -1, so it answers no request by itself; the id that matters is inside
// the joined text. idx counts from 0, so a set of length 3 has pieces 0, 1 and 2.
OrderedJson Chunk(const std::string& id, int idx, int length, const std::string& chunk) {
    return {{"datagramId", -1}, {"type", "chunkedData"}, {"id", id}, {"idx", idx}, {"length", length}, {"chunk", chunk}};
}

// Starts each test with one registration sent and unanswered, so a test can answer it or check
// that it stays pending.
class ReceivedTextTest : public TransportTest {
protected:
    void SetUp() override {
        service->SetSocketURL(url);
        service->QueueDatagram(Register(), received.Callback());
        // The sent text shows which datagramId the service chose, and Reply needs it for a match.
        request = Sent().back();
    }
    // The reply to the registration, with a password that no log line may show.
    std::string Reply() const {
        return OrderedJson{{"datagramId", request["datagramId"]}, {"type", "auth"}, {"subType", "registerResult"},
                           {"userId", "user-1"}, {"password", "hunter2-secret"}, {"handle", "H"}}
            .dump();
    }

    ReceivedLog received;
    OrderedJson request;
};

TEST_F(ReceivedTextTest, ChunksOutOfOrderAreJoinedInIdxOrderAndHandledAsOneReply) {
    const std::string text = Reply();
    // third rounds down and the last piece runs to the end of the text, so nothing is lost: 100
    // bytes would split into 33, 33 and 34.
    const std::size_t third = text.size() / 3;
    const std::string pieces[] = {text.substr(0, third), text.substr(third, third), text.substr(2 * third)};
    // idx picks both the number and the text. With piece 1 last, the set can't complete before the
    // third push, and joining in order of arrival would give broken JSON.
    for (const int idx : {2, 0, 1}) backend.Latest().Push(Chunk("set-1", idx, 3, pieces[idx]).dump());
    Step(0.5);
    ASSERT_EQ(received.classes, std::vector<std::string>{"AuthRegisterResultDatagram"});
    EXPECT_EQ(received.datagrams[0]["userId"], "user-1");
    EXPECT_EQ(service->OpenChunkSets(), 0u);
    EXPECT_FALSE(logs.Contains("hunter2"));
}

// Each row sends its pieces of a three-piece reply; a set that is dropped never reaches the callback.
TEST_F(ReceivedTextTest, FaultyChunkSetsAreDroppedWithAnErrorLineOrTheFaultyPieceIgnored) {
    // In the row with idx out of range, piece 0 opens a set, piece 3 drops it, and pieces 1 and 2
    // open a new one that can't complete. In the row with a repeated idx, the second piece 0 is
    // ignored, and 1 and 2 still complete the set.
    const struct {
        const char* name;
        std::vector<std::tuple<int, int>> pieces;  // idx, length
        bool answered;
        const char* line;
    } cases[] = {
        {"a repeated idx", {{0, 3}, {0, 3}, {1, 3}, {2, 3}}, true, "Ignored a chunk of set: piece 0 of 3 again."},
        {"idx out of range", {{0, 3}, {3, 3}, {1, 3}, {2, 3}}, false, "Dropped chunked datagram set: piece 3 of 3."},
        {"negative idx", {{0, 3}, {-1, 3}}, false, "Dropped chunked datagram set: piece -1 of 3."},
        {"length 0", {{0, 0}}, false, "Dropped chunked datagram set: a length of 0."},
        {"absurd length", {{0, 1'000'000}}, false, "Dropped chunked datagram set: a length of 1000000."},
        {"length changes", {{0, 3}, {1, 4}, {2, 3}}, false, "Dropped chunked datagram set: a length of 4 after 3."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        received = ReceivedLog();
        service->QueueDatagram(Register(), received.Callback());
        const OrderedJson ask = Sent().back();
        OrderedJson reply = OrderedJson::parse(Reply());
        // Each row has a request of its own, while Reply uses the id of the one from SetUp. The id
        // is replaced before the text is cut, so the pieces come from the final text.
        reply["datagramId"] = ask["datagramId"];
        const std::string text = reply.dump();
        const std::size_t third = text.size() / 3;
        const std::string parts[] = {text.substr(0, third), text.substr(third, third), text.substr(2 * third)};
        for (const auto& [idx, length] : c.pieces) {
            // An idx of 3 or -1 has no piece to take, and indexing parts with it would read
            // outside the array.
            const std::string part = idx >= 0 && idx < 3 ? parts[idx] : "x";
            backend.Latest().Push(Chunk("set", idx, length, part).dump());
        }
        Step(0.5);
        EXPECT_EQ(received.Count(), c.answered ? 1u : 0u);
        EXPECT_TRUE(logs.Contains(c.line)) << LinesWith(logs, "chunk");
        EXPECT_FALSE(logs.Contains("hunter2"));
        // Pieces after the drop may open the set again, but never more than one.
        if (!c.answered) {
            EXPECT_LE(service->OpenChunkSets(), 1u);
        }
        // The rows share the id "set", so old pieces would mix with those of the next row if they
        // were not cleared here by passing the 30-second limit.
        Step(31);  // unfinished leftovers of a dropped set go stale
        EXPECT_EQ(service->OpenChunkSets(), 0u);
    }
}

TEST_F(ReceivedTextTest, UnfinishedSetsAreDroppedThirtySecondsAfterTheirLastPieceAndAtRecovery) {
    backend.Latest().Push(Chunk("slow", 0, 2, "{").dump());
    Step(20);
    backend.Latest().Push(Chunk("slow", 1, 3, "x").dump());  // drops the set: its length changed
    backend.Latest().Push(Chunk("late", 0, 2, "{").dump());
    Step(30.5);  // read in the frame after the push: 30 s since then are not yet more than 30
    EXPECT_EQ(service->OpenChunkSets(), 1u);
    // Takes the age of the piece from 30 seconds to 30.5; the limit has to be exceeded, not just
    // reached.
    Step(0.5);
    EXPECT_EQ(service->OpenChunkSets(), 0u);
    EXPECT_TRUE(logs.Contains("Dropped chunked datagram late: no piece for 30 seconds."));

    backend.Latest().Push(Chunk("cut", 0, 2, "{").dump());
    // The piece has to be read before the connection fails, or there would be no open set for the
    // recovery to drop.
    Step(0.5);
    backend.Latest().Fail("reset");
    // Long enough for the second connection and far below 30 seconds, so the set can't have gone
    // by age.
    Step(5.5);
    EXPECT_EQ(backend.ConnectionCount(), 2u);
    EXPECT_EQ(service->OpenChunkSets(), 0u);
    EXPECT_TRUE(logs.Contains("Dropped 1 unfinished chunked datagrams."));
}

TEST(ChunkAssemblerTest, AJoinedTextAboveTheCapIsDroppedAndFreesItsRoom) {
    // With a cap of 10 bytes, a first piece of 6 waits and a second makes 12 and drops the set.
    // The same time is passed on each call, which keeps age out of it.
    ChunkAssembler assembler(10);
    const engine::DateTime now = engine::DateTime::Utc(engine::UnixEpochTicks);
    ChunkedDatagram piece;
    piece.id = "big";
    piece.length = 2;
    piece.chunk = "123456";
    EXPECT_EQ(assembler.Add(piece, now).kind, ChunkAssembler::Outcome::Kind::Waiting);
    piece.idx = 1;
    const auto outcome = assembler.Add(piece, now);
    EXPECT_EQ(outcome.kind, ChunkAssembler::Outcome::Kind::Dropped);
    EXPECT_EQ(outcome.reason, "more than 10 bytes");
    EXPECT_EQ(assembler.OpenSets(), 0u);

    // The room is free again for a set that fits.
    piece.id = "small";
    // Two pieces of 5 make exactly 10, which is still allowed. If the 6 bytes held for "big" still
    // counted, the first piece would already bring the total to 11.
    piece.chunk = "12345";
    piece.idx = 0;
    EXPECT_EQ(assembler.Add(piece, now).kind, ChunkAssembler::Outcome::Kind::Waiting);
    piece.idx = 1;
    const auto joined = assembler.Add(piece, now);
    EXPECT_EQ(joined.kind, ChunkAssembler::Outcome::Kind::Complete);
    EXPECT_EQ(joined.text, "1234512345");
}

// Whatever arrives, the request stays pending (no journal entry is acknowledged by it), nothing
// crashes, and the error line is masked and short.
TEST_F(ReceivedTextTest, TextsThatCannotBeUsedGiveAMaskedShortErrorLineAndAnswerNothing) {
    const std::string password = "\"password\":\"hunter2-secret\"";
    // Makes the first text longer than 10,000 characters, so its line stays under 2,200 only if
    // the text is cut. The password stands near the start, where a cut alone would not remove it.
    const std::string longTail(10'000, 'z');
    const struct {
        const char* name;
        std::string text;
        bool binary;
        const char* line;
    } cases[] = {
        {"not JSON", "{" + password + ",\"type\":\"auth\" " + longTail, false, "Couldn't deserialize a datagram from: "},
        {"not an object", "[1,2,3]", false, "Couldn't deserialize a datagram from: "},
        {"envelope of the wrong type", "{\"datagramId\":\"zero\"," + password + "}", false,
         "Couldn't deserialize a datagram from: "},
        {"no id, no type", "{" + password + "}", false, "Got unexpected datagram: "},
        {"binary", Reply(), true, "Dropped a binary message of "},
        {"not UTF-8", "{\"type\":\"auth\",\"x\":\"\xff\xfe\"," + password + "}", false, "that is not UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        // The binary row sends a reply that would answer the request if it came as text, so its
        // being binary is what keeps it from the callback.
        backend.Latest().Push(c.text, c.binary);
        Step(0.5);
        const std::string lines = LinesWith(logs, c.line);
        // An empty string would pass the two checks that follow, so a missing line has to stop the
        // test here.
        ASSERT_FALSE(lines.empty()) << c.line;
        EXPECT_EQ(lines.find("hunter2"), std::string::npos) << lines;
        EXPECT_LT(lines.size(), 2'200u);
        EXPECT_EQ(received.Count(), 0u);
        EXPECT_EQ(service->PendingCount(), 1u);
        EXPECT_EQ(backend.ConnectionCount(), 1u) << "the connection is kept";
    }
    EXPECT_FALSE(logs.Contains("hunter2"));
}

TEST_F(ReceivedTextTest, AReplyThatDoesNotFitItsClassReachesTheCallbackAsAPlainDatagram) {
    OrderedJson reply = OrderedJson::parse(Reply());
    // The JSON is well formed and its id matches; the type of this one field is what is wrong. The
    // reply therefore still answers the request, unlike the texts in the test above.
    reply["userId"] = 5;
    backend.Latest().Push(reply.dump());
    Step(0.5);
    ASSERT_EQ(received.classes, std::vector<std::string>{"SocketDatagram"});
    EXPECT_EQ(received.datagrams[0]["subType"], "registerResult");
    const std::string lines = LinesWith(logs, "Couldn't read datagram auth:registerResult as AuthRegisterResultDatagram");
    EXPECT_NE(lines.find("userId: wrong type"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("hunter2"), std::string::npos);
}

TEST_F(ReceivedTextTest, AnUnknownPairIsAPlainDatagramForCallbackAndListeners) {
    ReceivedLog listener;
    // The listener is tied to the pair and the callback to the datagramId, so the one reply has to
    // reach both, once each.
    service->AddDatagramCallback("auth", "somethingNew", listener.Callback());
    backend.Latest().Push(OrderedJson{{"datagramId", request["datagramId"]}, {"type", "auth"}, {"subType", "somethingNew"}}.dump());
    Step(0.5);
    EXPECT_EQ(received.classes, std::vector<std::string>{"SocketDatagram"});
    EXPECT_EQ(listener.classes, std::vector<std::string>{"SocketDatagram"});
    EXPECT_TRUE(logs.Contains("Couldn't find datagram type for auth:somethingNew. Using SocketDatagram."));
}

// A message above the cap fails the connection, whether it comes whole or in many pieces.
TEST_F(ReceivedTextTest, AnOversizedMessageFailsTheConnectionWithoutBufferingIt) {
    // One byte above the cap is the smallest size that has to fail.
    const std::string huge(ZorvekLibWebSocket::maxReceivedTextBytes + 1, 'x');
    backend.Latest().Push(huge, false, 100'000);
    Step(0.5);
    EXPECT_TRUE(logs.Contains("a message above 4194304 bytes"));
    EXPECT_EQ(backend.Latest().PendingIncoming(), 0u);
    Step(5);
    EXPECT_EQ(backend.ConnectionCount(), 2u);
    // The request survives on the new connection.
    Step(0.5);
    ASSERT_FALSE(backend.Latest().sent.empty());
    // Connections count from 0, so this reads the second one. The request goes out there again
    // under its first id, so a reply to that id still matches.
    EXPECT_EQ(Sent(1).back()["datagramId"], request["datagramId"]);
}

}  // namespace
