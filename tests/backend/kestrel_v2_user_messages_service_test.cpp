/*
 * Drives the inbox service against an in-memory backend: each test queues server replies as JSON,
 * lets simulated time pass and compares the resulting message list, events, requests and log
 * lines. Small command and message classes defined here are installed in two static registries,
 * through which payload bytes find their class again. The inbox tests share a fixture that answers
 * list requests one page at a time and counts the change events. The payload test at the end needs
 * no connection; it writes messages and command lists, reads them back and then feeds in damaged
 * data.
 */
#include "backend/kestrel_v2_user_messages_service.h"

#include "backend/backend_service_fixture.h"
#include "engine/system/base64.h"

namespace {

// Two admin commands and an admin message as the game's inbox handling will define them.
class GiveEnergyCommand : public IAdminCommand {
public:
    static constexpr std::string_view adminCommandId = "53E38F11-837A-45C8-9197-1FAFAB9ED118";
    static constexpr std::string_view adminCommandName = "Give Energy";
    std::int32_t amount = 0;

    // Zero and negative amounts are invalid. The field name is appended, so entries already in the
    // caller's list stay.
    bool isValid(std::vector<std::string>& errors) const override {
        if (amount <= 0) errors.emplace_back("amount");
        return amount > 0;
    }
    void Serialize(DataStream& stream) const override { stream.Write(amount); }
    // Must read exactly the bytes that Serialize wrote. A command list stores an id followed
    // directly by that command's fields, with no length in between, so one value too few or too
    // many would shift the next id.
    void Deserialize(DataStream& stream) override { amount = stream.ReadInt(); }
    std::string_view ClassName() const override { return "GiveEnergyCommand"; }
};

class RenameCommand : public IAdminCommand {
public:
    static constexpr std::string_view adminCommandId = "0B5A2C3D-1E2F-4A5B-8C9D-0E1F2A3B4C5D";
    static constexpr std::string_view adminCommandName = "Rename";
    NullableString name;

    bool isValid(std::vector<std::string>&) const override { return true; }
    void Serialize(DataStream& stream) const override { stream.Write(name); }
    // The string may be null, and that is kept as it is, unlike in TestAdminMessage, where null
    // turns into empty text.
    void Deserialize(DataStream& stream) override { name = stream.ReadString(); }
    std::string_view ClassName() const override { return "RenameCommand"; }
};

// Registered under the id of GiveEnergyCommand too: the first class listed keeps the id.
class ShadowCommand : public RenameCommand {
public:
    static constexpr std::string_view adminCommandId = GiveEnergyCommand::adminCommandId;
    static constexpr std::string_view adminCommandName = "Shadow";
};

// Left out of both class sources below, so writing it has to fail. It names itself because the
// expected log line shows the class name; the inherited name would be that of RenameCommand.
class UnregisteredCommand : public RenameCommand {
public:
    std::string_view ClassName() const override { return "UnregisteredCommand"; }
};

// The payload type that entries of type "adminMessage" resolve to. On the wire it is the number 1,
// then the text, then the command list with its own count.
class TestAdminMessage : public IAdminMessage {
public:
    static constexpr std::string_view userMessageType = "adminMessage";
    std::string message;
    std::vector<AdminCommandPtr> commands;

    void SetAdminMessage(std::string text, std::vector<AdminCommandPtr> list) override {
        message = std::move(text);
        commands = std::move(list);
    }
    void Serialize(DataStream& stream) const override {
        stream.Write(std::int32_t{1});
        stream.Write(std::string_view(message));
        AdminCommandUtil::Serialize(commands, stream);
    }
    void Deserialize(DataStream& stream) override {
        // With any other leading number the text and the commands keep the values they had, which
        // for a new object means empty.
        if (stream.ReadInt() != 1) return;
        message = stream.ReadString().value_or(std::string());
        commands = AdminCommandUtil::Deserialize(stream);
    }
};

// Builds one message as the server lists it. The inbox tests vary id, timestamp and state, and
// leave the data alone because they never open a payload.
OrderedJson Entry(const std::string& id, std::int32_t timestamp, const std::string& state = "new",
                  const std::string& data = "") {
    return {{"sender", "support"}, {"userId", "me"}, {"messageId", id}, {"timestamp", timestamp},
            {"state", state},      {"type", "adminMessage"}, {"data", data}};
}

// The cursor is what the client should send back as nextMessageId in its following request; an
// empty one marks the last page.
OrderedJson Page(std::vector<OrderedJson> entries, const std::string& cursor) {
    return {{"type", "userMessages"}, {"subType", "listResult"}, {"messages", entries}, {"nextMessageId", cursor}};
}

// Keeps the order of the messages, so one comparison covers sorting, duplicates and missing
// entries together.
std::vector<std::string> Ids(const std::vector<UserMessage>& messages) {
    std::vector<std::string> ids;
    for (const UserMessage& message : messages) ids.push_back(message.messageId);
    return ids;
}

// The socket service belongs to the base class and therefore exists before the inbox built on it
// and outlives the members declared here.
class InboxTest : public BackendServiceTest {
protected:
    InboxTest() {
        // Requests that need a token wait until there is one, so a fixed token keeps that wait out
        // of these tests.
        tokens.token = "t.o.k";
        service->SetAuthTokenProvider(&tokens);
        // The registry is static and shared by the whole process, which is why the destructor has
        // to clear it again.
        AdminCommandRegistry::SetClassSource([] {
            return AdminCommandRegistry::ClassList{AdminCommandClassOf<GiveEnergyCommand>(),
                                                   AdminCommandClassOf<RenameCommand>(),
                                                   AdminCommandClassOf<ShadowCommand>()};
        });
        UserMessageTypeRegistry::SetClassSource(
            [] { return UserMessageTypeRegistry::ClassList{UserMessagePayloadClassOf<TestAdminMessage>()}; });
        // The lambda captures the fixture, so the subscription has to end before the fixture is
        // gone.
        subscription = inbox->NewMessageReceived.Subscribe(engine::Delegate<void()>::Lambda([this] { ++events; }));
    }
    ~InboxTest() override {
        // The order matters: first no event can reach the fixture any more, then the inbox goes
        // while its socket service still exists. The token provider is detached last of the three
        // because it is a member here and dies before the base class's service.
        subscription.End();
        inbox.reset();
        service->SetAuthTokenProvider(nullptr);
        AdminCommandRegistry::SetClassSource(nullptr);
        UserMessageTypeRegistry::SetClassSource(nullptr);
    }

    // Answers the next list request with `page` once it is sent (the transport delays a pair
    // after an error), then lets a frame pass.
    void AnswerList(OrderedJson page) {
        // A new request shows as a sent count above the number already dealt with. Waiting is
        // bounded: 100 steps of half a second give a delayed request 50 simulated seconds.
        for (int frame = 0; frame < 100 && SentOf("userMessages", "list").size() <= listsAnswered; ++frame) Step(0.5);
        // A failed assertion leaves just this helper; the calling test goes on with its next line.
        ASSERT_GT(SentOf("userMessages", "list").size(), listsAnswered);
        // Takes over the full count instead of adding one, so if two requests were open, the older
        // one is not mistaken for a new request on the next call.
        listsAnswered = SentOf("userMessages", "list").size();
        AnswerLast("userMessages", "list", std::move(page));
        Step(0.5);
    }
    std::size_t listsAnswered = 0;
    // Delivers a message that no request asked for, then lets a frame pass so the inbox can take
    // it in.
    void Push(OrderedJson entry) {
        backend.Latest().Push(
            OrderedJson{{"datagramId", -1}, {"type", "userMessages"}, {"subType", "newMessage"}, {"message", entry}}.dump());
        Step(0.5);
    }

    FakeTokenProvider tokens;
    // Created before the constructor body runs, so the inbox exists before the token and the
    // registries are set.
    std::unique_ptr<KestrelV2UserMessagesService> inbox = std::make_unique<KestrelV2UserMessagesService>(*service);
    int events = 0;
    engine::Subscription subscription;
};

TEST_F(InboxTest, PagesAreJoinedIntoOneListNewestFirstWithOneEvent) {
    inbox->Initialize();
    Step(0.5);  // the new connection asks too, while the first retrieval runs: nothing more is sent
    AnswerList(Page({Entry("m1", 100), Entry("m2", 300)}, "a"));
    AnswerList(Page({Entry("m3", 200)}, "b"));
    // Two pages have arrived, but the event waits for the end of the retrieval.
    EXPECT_EQ(events, 0);
    // The empty cursor ends the retrieval. The repeated m2 is dropped, and sorting by timestamp
    // gives m2 (300), m3 (200), m1 (100), m4 (50).
    AnswerList(Page({Entry("m4", 50), Entry("m2", 300)}, ""));

    const auto requests = SentOf("userMessages", "list");
    // Three requests for three pages also shows that the new connection did not start a retrieval
    // of its own beside the first.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(requests[0]["nextMessageId"].is_null());
    EXPECT_TRUE(requests[0]["userId"].is_null());
    EXPECT_EQ(requests[1]["nextMessageId"], "a");
    EXPECT_EQ(requests[2]["nextMessageId"], "b");
    EXPECT_EQ(Ids(inbox->Messages()), (std::vector<std::string>{"m2", "m3", "m1", "m4"}));
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(inbox->IsRetrievingMessages());

    // A push goes to the end until the next retrieval sorts again; one already there is ignored.
    Push(Entry("m5", 999));
    Push(Entry("m5", 999));
    EXPECT_EQ(Ids(inbox->Messages()).back(), "m5");
    // One event came from the retrieval and one from the first push; the repeated push raised
    // none.
    EXPECT_EQ(events, 2);

    // The next retrieval adds only what is new and keeps what the server no longer lists.
    StepWithPongs(10 * 60);
    ASSERT_EQ(SentOf("userMessages", "list").size(), 4u) << "every 10 minutes";
    AnswerList(Page({Entry("m6", 400), Entry("m1", 100, "hidden")}, ""));
    // Sorting now moves m5 (999) from the end to the front and puts m6 (400) next. Four of the
    // older messages, m2 to m5, are missing from the page and still stay.
    EXPECT_EQ(Ids(inbox->Messages()), (std::vector<std::string>{"m5", "m6", "m2", "m3", "m1", "m4"}));
    EXPECT_EQ(inbox->GetMessage("m1")->state, UserMessageState::New) << "the mirror's entry stays as it was";
    EXPECT_EQ(events, 3);
}

TEST_F(InboxTest, AFailedPageEndsTheRetrievalWithThePagesReceivedAndARepeatedCursorEndsIt) {
    // Each row gives the reply to the second list request and the log line it must cause; the
    // first page is the same for each row.
    const struct {
        const char* name;
        OrderedJson secondReply;
        const char* line;
    } cases[] = {
        {"error", {{"type", "error"}, {"errorCode", 500}, {"errorText", "busy"}},
         "Received Error while retrieving UserMessages: 500: busy"},
        {"unexpected", {{"type", "userMessages"}, {"subType", "hideResult"}, {"password", "hunter2"}},
         "Received unexpected Response while retrieving UserMessages: "},
        {"cursor again", Page({Entry("x2", 20)}, "a"), "Received a page cursor twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list, so x1 is new again in every row.
        inbox->Reset();
        Step(0.5);  // the connection is open: its own retrieval does not join in
        events = 0;
        inbox->Initialize();
        AnswerList(Page({Entry("x1", 10)}, "a"));
        // Waits for the second request, which can come late when the row before ended in an error.
        AnswerList(c.secondReply);
        // The three lines differ, so a row cannot pass on what an earlier row logged.
        EXPECT_TRUE(logs.Contains(c.line));
        ASSERT_FALSE(inbox->Messages().empty());
        // With the repeated cursor the second page is still taken in, and x2 (20) sorts before x1
        // (10). In the other rows the second reply brings no messages. Wrapping the literal in a
        // string compares text, not pointers.
        EXPECT_EQ(inbox->Messages().front().messageId, c.name == std::string("cursor again") ? "x2" : "x1");
        EXPECT_EQ(events, 1);
        EXPECT_FALSE(inbox->IsRetrievingMessages());
    }
    // The unexpected reply carries a password field, which must not reach the log along with the
    // report about that reply.
    ExpectNoLogShows("hunter2");
}

TEST_F(InboxTest, ARefreshOfSeveralPagesIsOneRetrievalAndResetSilencesAllOfIt) {
    Step(0.5);
    inbox->Initialize();
    AnswerList(Page({Entry("m1", 10)}, ""));
    // One second past the ten-minute interval, so the refresh has become due.
    StepWithPongs(10 * 60 + 1);
    ASSERT_EQ(SentOf("userMessages", "list").size(), 2u);

    // While a later page is on its way the refresh is still due: it must not start another
    // retrieval each frame, whose requests Reset could no longer take back.
    AnswerList(Page({Entry("m2", 20)}, "a"));
    StepWithPongs(3);
    const auto requests = SentOf("userMessages", "list");
    // The third request is the follow-up page of the same refresh, as its cursor "a" shows. A
    // restarted retrieval would have added more requests with a null cursor.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2]["nextMessageId"], "a");
    EXPECT_TRUE(inbox->IsRetrievingMessages());

    inbox->Reset();
    // Answers the request that was on its way when Reset ran.
    AnswerList(Page({Entry("m3", 30)}, ""));
    EXPECT_TRUE(inbox->Messages().empty()) << "the page of the forgotten retrieval is ignored";
}

TEST_F(InboxTest, ResetDuringTheFirstPageForgetsItAndTheNextRetrievalStarts) {
    Step(0.5);
    inbox->Initialize();
    ASSERT_TRUE(inbox->IsRetrievingMessages());
    inbox->Reset();
    EXPECT_FALSE(inbox->IsRetrievingMessages());
    // The request sent before the reset is still open at the server, so its reply arrives at an
    // inbox that no longer expects it.
    AnswerList(Page({Entry("old", 10)}, ""));
    EXPECT_TRUE(inbox->Messages().empty()) << "the forgotten page is ignored";
    EXPECT_EQ(events, 0);

    inbox->Initialize();
    // No time passes between Initialize and this check: the reset and the late reply leave nothing
    // behind that would hold the new request back.
    ASSERT_EQ(SentOf("userMessages", "list").size(), 2u);
    AnswerList(Page({Entry("new", 20)}, ""));
    EXPECT_EQ(Ids(inbox->Messages()), std::vector<std::string>{"new"});
}

TEST_F(InboxTest, HidingRemovesTheMessageAtOnceWhateverTheServerAnswers) {
    Step(0.5);
    inbox->Initialize();
    AnswerList(Page({Entry("a", 1), Entry("b", 2), Entry("c", 3)}, ""));
    inbox->HideMessage("b");
    // Checked before any frame passes or any reply arrives, so the removal is purely local. The
    // rest keeps its order, c (3) before a (1).
    EXPECT_EQ(Ids(inbox->Messages()), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(SentOf("userMessages", "hide").back()["messageId"], "b");
    AnswerLast("userMessages", "hide", {{"type", "error"}, {"errorCode", 500}, {"errorText", "down"}});
    Step(0.5);
    EXPECT_TRUE(logs.Contains("Received Error while hiding UserMessages: 500: down"));
    // The server refused, and still b does not come back.
    EXPECT_EQ(Ids(inbox->Messages()), (std::vector<std::string>{"c", "a"}));
}

TEST_F(InboxTest, OnlyAMessageInStateNewCountsAsNew) {
    // Covers an empty inbox, an unknown state, a state in the wrong case, and one new message
    // among others, which is enough.
    const struct {
        std::vector<std::string> states;
        bool hasNew;
    } cases[] = {
        {{}, false}, {{"hidden", "weird"}, false}, {{"NEW"}, false}, {{"hidden", "new"}, true},
    };
    Step(0.5);
    for (const auto& c : cases) {
        // Needed between rows because the ids s0 and s1 come back and a message already in the
        // list keeps its old state.
        inbox->Reset();
        inbox->Initialize();
        std::vector<OrderedJson> entries;
        // Ids are numbered because equal ids would be dropped as duplicates; the timestamp plays
        // no part here.
        for (std::size_t n = 0; n < c.states.size(); ++n) entries.push_back(Entry("s" + std::to_string(n), 1, c.states[n]));
        AnswerList(Page(entries, ""));
        EXPECT_EQ(inbox->HasNewMessages(), c.hasNew) << ::testing::PrintToString(c.states);
    }
}

TEST(InboxPayloadTest, PayloadsAndCommandListsReadBackAndDamageGivesNone) {
    RecordingLog logs;
    AdminCommandRegistry::SetClassSource([] {
        return AdminCommandRegistry::ClassList{AdminCommandClassOf<GiveEnergyCommand>(), AdminCommandClassOf<RenameCommand>(),
                                               AdminCommandClassOf<ShadowCommand>()};
    });
    UserMessageTypeRegistry::SetClassSource(
        [] { return UserMessageTypeRegistry::ClassList{UserMessagePayloadClassOf<TestAdminMessage>()}; });

    EXPECT_EQ(AdminCommandRegistry::GetName(GiveEnergyCommand::adminCommandId), "Give Energy") << "the first class keeps an id";
    // ShadowCommand still counts as a type, though its id leads to GiveEnergyCommand.
    EXPECT_EQ(AdminCommandRegistry::AllCommandTypes().size(), 3u);

    TestAdminMessage message;
    std::vector<AdminCommandPtr> commands;
    auto energy = std::make_unique<GiveEnergyCommand>();
    energy->amount = 5;
    commands.push_back(std::move(energy));
    auto rename = std::make_unique<RenameCommand>();
    rename->name = "Kira";
    commands.push_back(std::move(rename));
    message.SetAdminMessage("A gift for you", std::move(commands));
    std::string type;
    std::string data;
    // Fills both the type name and the Base64 text, the two fields a server message carries.
    ASSERT_TRUE(UserMessagePayloadUtil::SerializePayload(message, type, data));
    EXPECT_EQ(type, "adminMessage");

    UserMessageData wire;
    wire.messageId = "m";
    wire.type = type;
    wire.data = data;
    const UserMessage received(wire);
    ASSERT_NE(received.PayloadType(), nullptr);
    const auto payload = std::dynamic_pointer_cast<TestAdminMessage>(received.Payload());
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->message, "A gift for you");
    ASSERT_EQ(payload->commands.size(), 2u);
    // The cast relies on the shared id leading to GiveEnergyCommand; an object of ShadowCommand
    // would not be one.
    EXPECT_EQ(static_cast<GiveEnergyCommand&>(*payload->commands[0]).amount, 5);
    EXPECT_EQ(static_cast<RenameCommand&>(*payload->commands[1]).name, "Kira");
    // Compares pointers: both calls return the same object instead of decoding the data twice.
    EXPECT_EQ(received.Payload(), received.Payload()) << "read once";

    // Three commands whose second id is unknown: only the first is read.
    MemoryStream memory;
    DataStream stream(memory);
    stream.Write(std::int32_t{3});
    stream.Write(GiveEnergyCommand::adminCommandId);
    stream.Write(std::int32_t{7});
    // Without a class nobody knows how many bytes follow this id, so reading cannot skip to the
    // third command; the 8 and the 9 are never read as amounts.
    stream.Write("00000000-0000-0000-0000-000000000000");
    stream.Write(std::int32_t{8});
    stream.Write(GiveEnergyCommand::adminCommandId);
    stream.Write(std::int32_t{9});
    // Writing left the position at the end, and reading through the same stream has to begin at
    // the first byte.
    memory.SetPosition(0);
    const auto partial = AdminCommandUtil::Deserialize(stream);
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_EQ(static_cast<GiveEnergyCommand&>(*partial[0]).amount, 7);
    EXPECT_TRUE(logs.Contains("Could not get type of Admin Command Id: 00000000-0000-0000-0000-000000000000"));

    std::vector<AdminCommandPtr> unregistered;
    unregistered.push_back(std::make_unique<UnregisteredCommand>());
    MemoryStream out;
    DataStream outStream(out);
    // A class the registry does not know has no id to write, so the call reports failure and logs
    // the class name.
    EXPECT_FALSE(AdminCommandUtil::Serialize(unregistered, outStream));
    EXPECT_TRUE(logs.Contains("Could not get type of Command: UnregisteredCommand"));

    // No payload for an unknown type, text that is no Base64, or bytes that end early; a huge
    // command count reads only what the bytes hold.
    const std::string shortBytes = engine::Base64Encode(engine::AsBytes(std::string("\x01\x00\x00\x00\x01\x40", 6)));
    std::string hugeCount;
    {
        MemoryStream bytes;
        DataStream writer(bytes);
        writer.Write(std::int32_t{1});
        writer.Write("hi");
        // Claims 2147483647 commands, the largest 32-bit count, with no bytes behind it. A reader
        // that sized its list by this number would ask for an enormous block of memory.
        writer.Write(std::int32_t{0x7FFFFFFF});
        hugeCount = engine::Base64Encode(bytes.Bytes());
    }
    // The data itself is valid here, so the unknown type alone must cause the null result.
    EXPECT_EQ(UserMessagePayloadUtil::ExtractPayload("giftMessage", data), nullptr);
    EXPECT_EQ(UserMessagePayloadUtil::ExtractPayload("adminMessage", "%%%"), nullptr);
    EXPECT_EQ(UserMessagePayloadUtil::ExtractPayload("adminMessage", shortBytes), nullptr);
    const auto huge = std::dynamic_pointer_cast<TestAdminMessage>(UserMessagePayloadUtil::ExtractPayload("adminMessage", hugeCount));
    // Unlike bytes that end within the text, a command list that ends early still yields a
    // payload, with the commands read so far.
    ASSERT_NE(huge, nullptr);
    EXPECT_TRUE(huge->commands.empty());

    AdminCommandRegistry::SetClassSource(nullptr);
    UserMessageTypeRegistry::SetClassSource(nullptr);
}

}  // namespace
