#include "backend/kestrel_v2_log_stream_service.h"

#include "backend/backend_service_fixture.h"
#include "backend/health_datagrams.h"

#include <thread>

namespace {

// "ア" is three bytes in UTF-8.
std::string Repeat(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(EngineLogCollector, EntriesAreCutToTheirFirstThousandCharactersAndKeepAStackOnlyForExceptions) {
    using Type = EngineLogCollector::LogType;
    const struct {
        const char* label;
        Type type;
        std::string message;
        std::string stack;
        std::string expectedLog;
        std::string expectedStack;
    } cases[] = {
        {"long ASCII", Type::Log, std::string(3000, 'a'), "at Foo()", std::string(1000, 'a'), ""},
        {"Japanese, never split", Type::Warning, Repeat("ア", 1500), "", Repeat("ア", 1000), ""},
        {"bad bytes count as one", Type::Error, "ok\xff\xfe", "", "ok??", ""},
        {"exception keeps its cut stack", Type::Exception, "boom", Repeat("é", 1200), "boom", Repeat("é", 1000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EngineLogCollector collector;
        collector.Capture(c.type, c.message, c.stack);
        std::size_t bytes = 0;
        const auto entries = collector.GetLogs(25000, bytes);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].ty, static_cast<std::int32_t>(c.type));
        EXPECT_EQ(entries[0].log, c.expectedLog);
        EXPECT_EQ(entries[0].st, c.expectedStack);
        EXPECT_EQ(bytes, EngineLogCollector::EntryJson(entries[0]).size());
    }
}

TEST(EngineLogCollector, KeepsTheLatestTwoThousandEntries) {
    EngineLogCollector collector;
    for (int i = 0; i < 2500; ++i) collector.Capture(EngineLogCollector::LogType::Log, std::to_string(i));
    EXPECT_EQ(collector.Count(), 2000u);
    std::size_t bytes = 0;
    const auto entries = collector.GetLogs(1'000'000, bytes);
    ASSERT_EQ(entries.size(), 2000u);
    EXPECT_EQ(entries.front().log, "500");
    EXPECT_EQ(entries.back().log, "2499");
}

TEST(EngineLogCollector, CapturesEngineLinesFromEveryThreadOnceAndStopsWhenShutDown) {
    RecordingLog logs;
    EngineLogCollector collector;
    collector.Initialize();
    collector.Initialize();  // still one capture
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 100; ++i) engine::WriteLog(engine::LogChannel::Warning, "thread " + std::to_string(t));
        });
    }
    for (std::thread& writer : writers) writer.join();
    engine::WriteLog(engine::LogChannel::Error, "failed");
    EXPECT_EQ(collector.Count(), 401u);
    collector.Shutdown();
    engine::WriteLog(engine::LogChannel::Plain, "after");
    std::size_t bytes = 0;
    const auto entries = collector.GetLogs(1'000'000, bytes);
    ASSERT_EQ(entries.size(), 401u);
    EXPECT_EQ(entries.front().ty, 2);
    EXPECT_EQ(entries.back().ty, 0);
    EXPECT_EQ(entries.back().log, "failed");
}

class LogStreamTest : public BackendServiceTest {
protected:
    void Start(const std::string& token) {
        backend.Latest().Push(
            OrderedJson{{"datagramId", -1}, {"type", "logs"}, {"subType", "startEngineLogStream"}, {"recipientToken", token}}.dump());
        StepWithPongs(0.5);
    }
    void Stop() {
        backend.Latest().Push(OrderedJson{{"datagramId", -1}, {"type", "logs"}, {"subType", "stopEngineLogStream"}}.dump());
        StepWithPongs(0.5);
    }
    std::vector<OrderedJson> Sends() { return SentOf("logs", "sendEngineLogs"); }
    void Connect() {
        service->QueueDatagram(std::make_unique<PingDatagram>(), Ignore());
        StepWithPongs(0.5);
    }

    EngineLogCollector collector;
    std::unique_ptr<KestrelV2LogStreamService> stream = std::make_unique<KestrelV2LogStreamService>(*service, collector);
};

TEST_F(LogStreamTest, AStartSendsAtOnceThenEveryFiveSecondsUntilAStopPush) {
    Connect();
    const std::int64_t captured = UnixNow();
    collector.Capture(EngineLogCollector::LogType::Log, "hello");
    Start("recipient-1");
    auto sent = Sends();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(), R"({"datagramId":)" + sent[0]["datagramId"].dump() +
                                  R"(,"type":"logs","subType":"sendEngineLogs","errorText":"","errorCode":-1,"authToken":null,)"
                                  R"("messageToken":"recipient-1","logs":[{"ts":)" +
                                  std::to_string(captured) + R"(,"ty":3,"log":"hello","st":""}]})");
    EXPECT_EQ(collector.Count(), 0u);

    StepWithPongs(4);
    EXPECT_EQ(Sends().size(), 1u);
    StepWithPongs(1);
    sent = Sends();
    ASSERT_EQ(sent.size(), 2u) << "with nothing captured, a message with no entries";
    EXPECT_TRUE(sent[1]["logs"].empty());
    StepWithPongs(4);
    EXPECT_EQ(Sends().size(), 2u);
    StepWithPongs(0.5);
    EXPECT_EQ(Sends().size(), 3u) << "ten frames after the last";

    // A second start replaces the token and keeps one per-frame update.
    Start("recipient-2");
    StepWithPongs(5);
    sent = Sends();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[4]["messageToken"], "recipient-2");

    Stop();
    EXPECT_FALSE(stream->IsStreaming());
    StepWithPongs(20);
    EXPECT_EQ(Sends().size(), 5u);
    Stop();  // while stopped: nothing changes
    EXPECT_FALSE(stream->IsStreaming());
}

// About 25,000 bytes of entry JSON per message: 60,000 bytes give three messages (25k, 25k and
// the rest), counted in UTF-8 bytes, so Japanese lines (three bytes a character) fill a message
// three times sooner than ASCII; every datagram stays within the transport's 32,000 bytes.
TEST_F(LogStreamTest, OneSendEmptiesTheBufferInMessagesWithinTheByteBudget) {
    Connect();
    const struct {
        const char* label;
        std::string line;
        std::size_t expectedMessages;
    } cases[] = {{"ASCII", std::string(960, 'x'), 3}, {"Japanese", Repeat("ログ", 160), 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::size_t before = Sends().size();
        const std::size_t entryBytes = [&] {
            EngineLogCollector probe;
            probe.Capture(EngineLogCollector::LogType::Log, c.line);
            std::size_t bytes = 0;
            return EngineLogCollector::EntryJson(probe.GetLogs(1, bytes)[0]).size();
        }();
        const std::size_t entries = 60000 / entryBytes;
        for (std::size_t i = 0; i < entries; ++i) collector.Capture(EngineLogCollector::LogType::Log, c.line);
        Start("r");
        const auto sent = Sends();
        ASSERT_EQ(sent.size() - before, c.expectedMessages);
        std::size_t carried = 0;
        for (std::size_t m = before; m < sent.size(); ++m) {
            std::size_t bytes = 0;
            for (const OrderedJson& entry : sent[m]["logs"]) bytes += entry.dump().size();
            EXPECT_LE(bytes, KestrelV2LogStreamService::messageBytes);
            if (m + 1 < sent.size()) EXPECT_GT(bytes + entryBytes, KestrelV2LogStreamService::messageBytes) << "filled";
            EXPECT_LE(sent[m].dump().size(), 32000u);
            carried += sent[m]["logs"].size();
        }
        EXPECT_EQ(carried, entries);
        EXPECT_EQ(collector.Count(), 0u);
        Stop();
    }
}

TEST_F(LogStreamTest, TheStreamEndsAfterFifteenMinutesOrAnErrorReply) {
    Connect();
    Start("r");
    StepWithPongs(15 * 60 - 5);
    EXPECT_TRUE(stream->IsStreaming());
    StepWithPongs(10);  // the first send past the limit stops instead
    const std::size_t atLimit = Sends().size();
    EXPECT_FALSE(stream->IsStreaming());
    StepWithPongs(30);
    EXPECT_EQ(Sends().size(), atLimit);

    Start("r2");
    EXPECT_TRUE(stream->IsStreaming()) << "a later start has fifteen minutes of its own";
    Answer(Sends().back(), {{"type", "error"}, {"errorCode", 400}, {"errorText", "Unknown or expired message token"}},
           backend.ConnectionCount() - 1);
    StepWithPongs(0.5);
    EXPECT_FALSE(stream->IsStreaming());
    const std::size_t afterError = Sends().size();
    StepWithPongs(10);
    EXPECT_EQ(Sends().size(), afterError);
}

}  // namespace
