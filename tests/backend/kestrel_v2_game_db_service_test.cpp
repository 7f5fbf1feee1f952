#include "backend/kestrel_v2_game_db_service.h"

#include "backend/backend_service_fixture.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "platform/credential_store.h"
#include "statedb/partitions/partition_json.h"
#include "statedb/transaction_db_manager.h"
#include "support/scratch_folder.h"
#include "transactions/records/identity_records.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_v1_manager.h"

#include <algorithm>
#include <set>

namespace {

constexpr const char* token = "hdr.payload-of-this-install.sig";

std::uint64_t VersionOf(const OrderedJson& record) {
    const std::uint64_t high = static_cast<std::uint32_t>(record["db"]["h"].get<std::int32_t>());
    const std::uint64_t low = static_cast<std::uint32_t>(record["db"]["l"].get<std::int32_t>());
    return high << 32 | low;
}

OrderedJson LastTransactionId(std::uint64_t id) {
    return {{"type", "gameDB"}, {"subType", "lastTransactionId"},
            {"transactionId", {{"h", static_cast<std::int32_t>(id >> 32)}, {"l", static_cast<std::int32_t>(id)}, {"u", 1}}}};
}

// The size an "applyTransactions" datagram with this payload text has with the widest id, built
// by hand from the protocol's envelope.
std::size_t UploadBytes(const std::string& text) {
    const OrderedJson datagram = {{"datagramId", 2147483647}, {"type", "gameDB"},  {"subType", "applyTransactions"},
                                  {"errorText", ""},          {"errorCode", -1},   {"authToken", token},
                                  {"transactions", engine::Base64Encode(engine::AsBytes(text))}};
    return datagram.dump().size();
}

// The game's database manager over a scratch data folder with the record catalogue, an upload
// service on the in-memory socket, and a server played by the test that accepts each record at
// its version and acknowledges what it holds.
class GameDBServiceTest : public BackendServiceTest {
protected:
    GameDBServiceTest() {
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder.Path()));
        engine::SetApp(std::make_shared<engine::RecordingApplication>(folder.Path()));
        platform::SetCredentials(std::make_shared<platform::MemoryCredentialStore>());
        InstallTransactionCatalogue();
        TransactionRegistry::SetBuildHash(std::string("test-build"));
        TransactionV1Manager::ResetInstance();
        TransactionManager::ResetInstances();
        TransactionDBManager::ResetInstances();
        tokens.token = token;
        service->SetAuthTokenProvider(&tokens);
        auto run = stepper.Start(manager().Initialize());
        EXPECT_TRUE(stepper.StepUntil([&] { return manager().IsReady(); }, 100));
    }
    ~GameDBServiceTest() override {
        uploads.reset();
        service->SetAuthTokenProvider(nullptr);
        TransactionDBManager::ResetInstances();
        TransactionManager::ResetInstances();
        platform::SetCredentials(nullptr);
        engine::SetApp(nullptr);
        engine::SetFiles(nullptr);
    }

    static TransactionDBManager& manager() { return TransactionDBManager::Instance(); }

    // Applies the player's id record whose JSON is `jsonBytes` long, its id made of `fill` (whole
    // characters) padded with "x".
    void ApplyRecordOfJsonBytes(std::size_t jsonBytes, const std::string& fill = "x") {
        ZorvekIdTransaction probe{std::string()};
        probe.SetDBVersion(manager().LatestLiveTransaction());
        probe.SetPreviousToken(manager().LiveDB()->SequenceToken());
        const std::size_t base = probe.ToJson().size();
        ASSERT_GE(jsonBytes, base);
        std::string id;
        while (id.size() + fill.size() <= jsonBytes - base) id += fill;
        id.append(jsonBytes - base - id.size(), 'x');
        ZorvekIdTransaction record{id};
        ASSERT_TRUE(manager().ApplyTransaction(record));
        ASSERT_EQ(record.ToJson().size(), jsonBytes);
    }
    void ApplyRecords(int count, std::size_t jsonBytes, const std::string& fill = "x") {
        for (int n = 0; n < count; ++n) ApplyRecordOfJsonBytes(jsonBytes, fill);
    }

    std::vector<TransactionPtr> Journal() { return manager().TransactionManager().GetTransactions(0, 100000); }

    // The server: answers every request sent since the last call.
    void Serve() {
        for (std::size_t c = 0; c < backend.ConnectionCount(); ++c) {
            auto& sent = backend.Connection(c).sent;
            std::size_t& next = served[c];
            for (; next < sent.size(); ++next) {
                const OrderedJson request = OrderedJson::parse(sent[next]);
                if (request["type"] == "ping") {
                    Answer(request, {{"type", "pong"}}, c);
                } else if (request["subType"] == "getLastTransactionId") {
                    if (answerRequests) Answer(request, LastTransactionId(serverId), c);
                } else if (request["subType"] == "applyTransactions" && answerUploads) {
                    uploadSizes.push_back(sent[next].size());
                    const auto bytes = engine::Base64Decode(request["transactions"].get<std::string>());
                    ASSERT_TRUE(bytes.has_value());
                    const OrderedJson records = OrderedJson::parse(std::string(bytes->begin(), bytes->end()));
                    batches.push_back(records.size());
                    for (const OrderedJson& record : records) {
                        const std::uint64_t version = VersionOf(record);
                        if (version == serverId) {
                            accepted.push_back(version);
                            ++serverId;
                        } else {
                            EXPECT_LT(version, serverId) << "a record beyond the server's version";
                        }
                    }
                    Answer(request, LastTransactionId(serverId), c);
                }
            }
        }
    }
    void Run(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / stepper.Delta() + 0.5); ++frame) {
            stepper.Step();
            Serve();
        }
    }
    std::size_t Uploads() { return SentOf("gameDB", "applyTransactions").size(); }

    ScratchFolder folder;
    FakeTokenProvider tokens;
    std::unique_ptr<KestrelV2GameDBService> uploads = std::make_unique<KestrelV2GameDBService>(*service, tokens);

    bool answerRequests = true;
    bool answerUploads = true;
    std::uint64_t serverId = 0;
    std::map<std::size_t, std::size_t> served;
    std::vector<std::size_t> uploadSizes;
    std::vector<std::size_t> batches;
    std::vector<std::uint64_t> accepted;
};

TEST_F(GameDBServiceTest, TheJournalIsUploadedAndAcknowledgedUntilLiveEqualsAckAndTheJournalIsEmpty) {
    ApplyRecords(130, 900);
    const std::uint64_t live = manager().LatestLiveTransaction();
    ASSERT_EQ(live, 130u);
    uploads->Initialize(manager());
    Run(120);

    EXPECT_EQ(manager().LatestAckTransaction(), live);
    EXPECT_EQ(manager().LatestLiveTransaction(), live);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(uploads->LastServerTransaction(), live);
    std::vector<std::uint64_t> expected(live);
    for (std::uint64_t v = 0; v < live; ++v) expected[v] = v;
    EXPECT_EQ(accepted, expected) << "every record reached the server once, in order";
    for (const std::size_t size : uploadSizes) EXPECT_LE(size, 32'000u);
    EXPECT_GT(batches.size(), 3u) << "the budget split the journal";
    EXPECT_TRUE(logs.Contains("Sending "));
}

// With every batch the next pending record would have made the datagram too big: the batches are
// as full as the limit allows, and no datagram is above it. Record sizes run around the size at
// which a single one fills the datagram; the Japanese rows count three bytes per character.
TEST_F(GameDBServiceTest, EachBatchHoldsAsManyRecordsAsFitInOneDatagramAndNoneIsLeftBehind) {
    const std::size_t aloneFills = (32'000 - UploadBytes("")) / 4 * 3 - 2;  // JSON bytes of one record filling it
    const struct {
        const char* name;
        int records;
        std::size_t jsonBytes;
        std::string fill;
    } cases[] = {
        {"small records: the read of 51 limits", 120, 300, "x"},
        {"records of a thousand bytes", 60, 1000, "x"},
        {"two fit together exactly", 6, (aloneFills - 1) / 2, "x"},
        {"two miss by a few bytes", 6, (aloneFills - 1) / 2 + 3, "x"},
        {"two miss by about a token's length", 6, (aloneFills - 1) / 2 + 12, "x"},
        {"one record fills the datagram", 3, aloneFills, "x"},
        {"Japanese text: bytes, not characters", 40, 2000, "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"Japanese text near the limit", 3, aloneFills - 2, "\xE3\x81\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t first = manager().LatestLiveTransaction();
        ApplyRecords(c.records, c.jsonBytes, c.fill);
        const std::vector<TransactionPtr> journal = Journal();
        ASSERT_EQ(journal.size(), static_cast<std::size_t>(c.records));
        const std::size_t uploadsBefore = uploadSizes.size();
        const std::size_t batchesBefore = batches.size();
        uploads->SetFastSyncMode(true);
        uploads->Initialize(manager());
        Run(90);

        EXPECT_TRUE(Journal().empty()) << "none left behind";
        EXPECT_EQ(manager().LatestAckTransaction(), first + static_cast<std::uint64_t>(c.records));
        // Rebuild each batch from the journal as it was and check that one more record would not fit.
        std::size_t taken = 0;
        for (std::size_t b = batchesBefore; b < batches.size(); ++b) {
            EXPECT_LE(uploadSizes[b], 32'000u);
            const std::size_t inBatch = std::min<std::size_t>(batches[b], journal.size() - taken);
            if (taken + inBatch < journal.size() && inBatch < 51) {
                std::string text = "[";
                for (std::size_t r = taken; r <= taken + inBatch; ++r) text += (r > taken ? "," : "") + journal[r]->ToJson();
                text += "]";
                EXPECT_GT(UploadBytes(text), 32'000u) << "batch " << b - batchesBefore << " could have taken one more";
            }
            taken += inBatch;
        }
        EXPECT_GT(uploadSizes.size(), uploadsBefore);
    }
}

TEST_F(GameDBServiceTest, ARecordTooBigToGoAloneIsNamedAtEachLookAndStaysInTheJournal) {
    const std::size_t aloneFills = (32'000 - UploadBytes("")) / 4 * 3 - 2;
    ApplyRecordOfJsonBytes(aloneFills + 1);
    ApplyRecordOfJsonBytes(300);
    uploads->Initialize(manager());
    Run(30);
    EXPECT_EQ(Uploads(), 0u) << "a datagram the transport refuses is never handed to it";
    const auto texts = logs.Texts();
    const auto named = std::count_if(texts.begin(), texts.end(), [](const std::string& line) {
        return line.find("Cannot upload transaction type id: 68 version: 0") != std::string::npos;
    });
    EXPECT_GE(named, 5) << "once per look, every 5 seconds";
    EXPECT_EQ(Journal().size(), 2u);
    EXPECT_EQ(manager().LatestAckTransaction(), 0u);
}

TEST_F(GameDBServiceTest, FastModeLooksAtTheJournalOnceASecondWhenNothingCanLeave) {
    uploads->Initialize(manager());
    Run(1);
    ASSERT_TRUE(uploads->HasReceivedLastServerTransaction());
    // Nothing is ever sent, so the time since the last send stays above a second: each look
    // still has to wait for the next second, or it reads the journal (and logs) every frame.
    const std::size_t aloneFills = (32'000 - UploadBytes("")) / 4 * 3 - 2;
    ApplyRecordOfJsonBytes(aloneFills + 1);
    uploads->SetFastSyncMode(true);
    const auto named = [&] {
        const auto texts = logs.Texts();
        return std::count_if(texts.begin(), texts.end(), [](const std::string& line) {
            return line.find("Cannot upload transaction type id: 68") != std::string::npos;
        });
    };
    const auto before = named();
    Run(10);
    EXPECT_GE(named() - before, 9);
    EXPECT_LE(named() - before, 11);
    EXPECT_EQ(Uploads(), 0u);
}

TEST_F(GameDBServiceTest, ABatchHoldingEveryPendingRecordWaitsThirtySecondsUnlessInFastMode) {
    uploads->Initialize(manager());
    Run(1);  // learns the server's id
    ASSERT_TRUE(uploads->HasReceivedLastServerTransaction());

    // Normal mode: one new record waits until 30 s have passed since the last send.
    ApplyRecordOfJsonBytes(200);
    Run(25);
    EXPECT_EQ(Uploads(), 0u);
    EXPECT_TRUE(logs.Contains("Delaying 1 Transactions... Length: "));
    Run(10);
    EXPECT_EQ(Uploads(), 1u);
    EXPECT_TRUE(Journal().empty());

    // A batch that leaves records behind goes at the next look.
    ApplyRecords(3, 12'000);
    Run(5.5);
    EXPECT_EQ(Uploads(), 2u);
    Run(5);
    EXPECT_EQ(Uploads(), 3u) << "the last one holds everything pending again";
    Run(40);
    EXPECT_EQ(Uploads(), 4u);

    // Fast mode: a new record leaves about a second after the previous send.
    uploads->SetFastSyncMode(true);
    ApplyRecordOfJsonBytes(200);
    Run(1.5);
    EXPECT_EQ(Uploads(), 5u);
    ApplyRecordOfJsonBytes(200);
    Run(1.5);
    EXPECT_EQ(Uploads(), 6u);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(GameDBServiceTest, WithoutATokenNothingIsSentHoweverLongTheJournalGrows) {
    tokens.token.clear();
    uploads->Initialize(manager());
    for (int n = 0; n < 5; ++n) {
        ApplyRecords(20, 300);
        Run(60);
    }
    EXPECT_TRUE(SentOf("gameDB", "getLastTransactionId").empty());
    EXPECT_EQ(Uploads(), 0u);
    EXPECT_EQ(Journal().size(), 100u);
}

// Refusals by keyword: the wait before the next upload, and the validation error once refusals
// of one kind add up.
TEST_F(GameDBServiceTest, RefusedUploadsBackOffByTheirKeywordAndRepeatedRefusalsDenyTheJournal) {
    const struct {
        const char* name;
        std::vector<std::pair<int, std::string>> replies;
        double wait;  // errorTimer after the last reply
        ValidationErrorType error;
    } cases[] = {
        {"unknown command", {{400, "ERR_UNKNOWN_CMD: 99"}}, 120, ValidationErrorType::None},
        {"validation timeout", {{500, "ERR_VALIDATION_TIMEOUT"}}, 10, ValidationErrorType::None},
        {"validation", {{400, "ERR_VALIDATION: floor"}}, 0, ValidationErrorType::ServerDenied},
        {"two unexpected ids", {{400, "ERR_UNEXPECTED_TRANSACTION_ID"}, {400, "ERR_UNEXPECTED_TRANSACTION_ID"}}, 10,
         ValidationErrorType::None},
        {"ids and tokens count together",
         {{400, "ERR_UNEXPECTED_TRANSACTION_ID"}, {500, "ERR_UNEXPECTED_SEQUENCE_TOKEN"}, {400, "ERR_UNEXPECTED_SEQUENCE_TOKEN"}},
         10, ValidationErrorType::ServerDenied},
        {"unparsable three times",
         {{400, "Cannot parse transactions"}, {400, "Cannot parse transactions"}, {400, "Cannot parse transactions"}}, 10,
         ValidationErrorType::ServerDenied},
        {"another refusal", {{400, "ERR_SOMETHING"}}, 0, ValidationErrorType::None},
        {"another code", {{401, "expired"}}, 120, ValidationErrorType::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uploads = std::make_unique<KestrelV2GameDBService>(*service, tokens);
        int events = 0;
        auto subscription = uploads->ValidationErrorOccured.Subscribe(engine::Delegate<void()>::Lambda([&] { ++events; }));
        ApplyRecordOfJsonBytes(300);
        uploads->SetFastSyncMode(true);
        uploads->Initialize(manager());
        answerUploads = false;
        const std::uint64_t ack = manager().LatestAckTransaction();
        std::size_t answered = Uploads();
        for (const auto& [code, text] : c.replies) {
            // Past the back-off of the last refusal and the transport's delay of the failing pair.
            for (int frame = 0; frame < 800 && Uploads() == answered; ++frame) Run(0.5);
            ASSERT_EQ(Uploads(), answered + 1);
            answered = Uploads();
            AnswerLast("gameDB", "applyTransactions", {{"type", "error"}, {"errorCode", code}, {"errorText", text}});
            Run(0.5);
        }
        EXPECT_NEAR(uploads->ErrorTimer(), c.wait, 0.51);
        EXPECT_EQ(uploads->ValidationError(), c.error);
        EXPECT_EQ(events, c.error == ValidationErrorType::None ? 0 : 1);
        EXPECT_EQ(manager().LatestAckTransaction(), ack) << "nothing is acknowledged by a refusal";
        EXPECT_FALSE(Journal().empty());

        // Settle the row: clear the error and let the server take the journal.
        uploads->ClearValidationError();
        answerUploads = true;
        Run(200);
        ASSERT_TRUE(Journal().empty());
    }
}

TEST_F(GameDBServiceTest, AServerAheadOfAckIsFollowedWhenTheJournalReachesItElseTheLocalDatabaseIsOld) {
    ApplyRecords(10, 300);
    const struct {
        std::uint64_t serverId;
        ValidationErrorType error;
    } cases[] = {{6, ValidationErrorType::None}, {25, ValidationErrorType::OldLocalDB}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverId);
        uploads = std::make_unique<KestrelV2GameDBService>(*service, tokens);
        int events = 0;
        auto subscription = uploads->ValidationErrorOccured.Subscribe(engine::Delegate<void()>::Lambda([&] { ++events; }));
        serverId = c.serverId;
        const std::size_t uploadsBefore = Uploads();
        uploads->SetFastSyncMode(true);
        uploads->Initialize(manager());
        Run(20);
        EXPECT_EQ(uploads->ValidationError(), c.error);
        EXPECT_EQ(events, c.error == ValidationErrorType::None ? 0 : 1);
        if (c.error == ValidationErrorType::None) {
            EXPECT_TRUE(logs.Contains("Server has higher transaction count: local:0 server:6"));
            EXPECT_EQ(manager().LatestAckTransaction(), 10u);
            EXPECT_TRUE(Journal().empty());
        } else {
            EXPECT_TRUE(logs.Contains("Validation Error: Could not update transactions to server id!"));
            EXPECT_EQ(Uploads(), uploadsBefore) << "a validation error stops the upload";
        }
    }
}

TEST_F(GameDBServiceTest, AWrongReplyToTheIdRequestIsAskedAgainAfterFiveSeconds) {
    answerRequests = false;
    uploads->Initialize(manager());
    ASSERT_EQ(SentOf("gameDB", "getLastTransactionId").size(), 1u);
    AnswerLast("gameDB", "getLastTransactionId", {{"type", "user"}, {"subType", "setPropertiesResult"}});
    Run(4.5);
    EXPECT_EQ(SentOf("gameDB", "getLastTransactionId").size(), 1u);
    Run(1);
    EXPECT_EQ(SentOf("gameDB", "getLastTransactionId").size(), 2u);
    EXPECT_FALSE(uploads->HasReceivedLastServerTransaction());
}

// Another account's partition: every failing step calls back once with null.
TEST_F(GameDBServiceTest, GetPartitionLogsInAsTheOtherUserAndCallsBackOnceWithThePartitionOrNull) {
    const std::string otherToken = MakeToken("other-user", UnixNow() + 3600);
    const OrderedJson tokenReply = {{"type", "auth"}, {"subType", "tokenUpdate"}, {"authToken", otherToken}};
    Towers towers;
    const std::string towersJson = PartitionToJson(towers);
    const OrderedJson partitionReply = {{"type", "gameDB"}, {"subType", "userPartition"}, {"partition", towersJson},
                                        {"partitionId", "tower"}};
    const OrderedJson error = {{"type", "error"}, {"errorCode", 400}, {"errorText", "refused"}};
    const OrderedJson wrongClass = {{"type", "user"}, {"subType", "setPropertiesResult"}};
    const struct {
        const char* name;
        OrderedJson loginReply;
        std::optional<OrderedJson> partitionReply;  // none: no partition request is expected
        bool found;
    } cases[] = {
        {"found", tokenReply, partitionReply, true},
        {"login refused", error, std::nullopt, false},
        {"login answered by another class", wrongClass, std::nullopt, false},
        {"login without a token", {{"type", "auth"}, {"subType", "tokenUpdate"}}, std::nullopt, false},
        {"partition refused", tokenReply, error, false},
        {"partition answered by another class", tokenReply, wrongClass, false},
        {"partition text no partition", tokenReply,
         OrderedJson{{"type", "gameDB"}, {"subType", "userPartition"}, {"partition", "[1,2"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        bool found = false;
        const std::size_t loginsBefore = SentOf("auth", "loginPassword").size();
        uploads->GetPartition<Towers>("other-user", "other-password", [&](std::unique_ptr<Towers> partition) {
            ++calls;
            found = partition != nullptr;
        });
        // The transport delays a pair that failed before.
        for (int frame = 0; frame < 100 && SentOf("auth", "loginPassword").size() == loginsBefore; ++frame) Run(0.5);
        ASSERT_EQ(SentOf("auth", "loginPassword").size(), loginsBefore + 1);
        const auto login = SentOf("auth", "loginPassword").back();
        EXPECT_EQ(login["userId"], "other-user");
        EXPECT_EQ(login["password"], "other-password");
        const std::size_t requestsBefore = SentOf("gameDB", "getUserPartition").size();
        Answer(login, c.loginReply, backend.ConnectionCount() - 1);
        Run(0.5);
        if (c.partitionReply) {
            for (int frame = 0; frame < 100 && SentOf("gameDB", "getUserPartition").size() == requestsBefore; ++frame) {
                Run(0.5);
            }
        }
        const auto requests = SentOf("gameDB", "getUserPartition");
        if (c.partitionReply) {
            ASSERT_EQ(requests.size(), requestsBefore + 1);
            EXPECT_EQ(requests.back()["partitionId"], "tower");
            EXPECT_EQ(requests.back()["userId"], "other-user");
            EXPECT_EQ(requests.back()["authToken"], otherToken);
            Answer(requests.back(), *c.partitionReply, backend.ConnectionCount() - 1);
            Run(0.5);
        } else {
            EXPECT_EQ(requests.size(), requestsBefore);
        }
        Run(100);  // nothing calls back later
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(found, c.found);
    }
    // The other account's token went into its partition requests only.
    for (std::size_t c = 0; c < backend.ConnectionCount(); ++c) {
        for (const OrderedJson& sent : Sent(c)) {
            if (sent["subType"] != "getUserPartition") {
                EXPECT_NE(sent.value("authToken", OrderedJson()), otherToken);
            }
        }
    }
    EXPECT_EQ(tokens.token, token);
    ExpectNoLogShows("other-password");
    ExpectNoLogShows(otherToken);
}

}  // namespace
