/*
 * Drives a KestrelV2SocketService through connecting, queueing, timeouts, back-off, recovery and
 * health pings, with each test playing the server. A request goes in through QueueDatagram and
 * appears in a connection's `sent` list; Answer pushes a body back under the same datagramId, and
 * stepping a frame lets the service read it and call the callback. Time is the stepper's and moves
 * in half seconds, so a limit is checked one frame before it and again on it. The last test uses
 * the real clock instead, because there the service blocks the thread.
 */
#include "backend/transport_fixture.h"

#include "backend/auth_datagrams.h"
#include "backend/game_db_datagrams.h"
#include "backend/health_datagrams.h"
#include "backend/user_datagrams.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

// Makes a new datagram on each call because QueueDatagram takes ownership of it. The password is
// fixed, so the user id alone tells requests apart and sets their size.
std::unique_ptr<AuthLoginPasswordDatagram> Login(const std::string& userId = "u1") {
    auto datagram = std::make_unique<AuthLoginPasswordDatagram>();
    datagram->userId = userId;
    datagram->password = "secret";
    return datagram;
}

// Has no datagramId, since Answer copies that from the request. Its pair, auth:tokenUpdate,
// differs from the request's auth:loginPassword, so it can reach the request's callback only
// through the id.
OrderedJson LoginReply() { return {{"type", "auth"}, {"subType", "tokenUpdate"}, {"authToken", "a.b.c"}}; }
// The code picks the path under test: 500 delays later requests of the pair, 504 makes the service
// resend by itself, and 401 also notifies the token source. There is no subType, so the id alone
// ties the error to its request.
OrderedJson ErrorReply(int code) { return {{"type", "error"}, {"errorCode", code}, {"errorText", "refused"}}; }

TEST_F(TransportTest, NothingConnectsWithoutAnAddressAndTheNextRequestAfterOneConnects) {
    ReceivedLog received;
    service->QueueDatagram(Login("first"), received.Callback());
    Step(10);
    EXPECT_EQ(backend.ConnectionCount(), 0u);
    EXPECT_EQ(service->QueuedCount(), 1u);

    service->SetSocketURL(url);
    EXPECT_EQ(backend.ConnectionCount(), 0u) << "setting the address does not connect";
    service->QueueDatagram(Login("second"), received.Callback());
    // No frame runs between queueing and this check: the call itself connects, and the in-memory
    // connection opens at once unless holdConnections is set. The request left over from before
    // the address goes out first and gets id 0.
    ASSERT_EQ(backend.ConnectionCount(), 1u);
    EXPECT_EQ(backend.Latest().url, url);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["userId"], "first");
    EXPECT_EQ(sent[0]["datagramId"], 0);
    EXPECT_EQ(sent[1]["datagramId"], 1);
}

TEST_F(TransportTest, RequestsHandedOverBeforeTheConnectionOpensLeaveWhenItOpensAndNewConnectionIsRaised) {
    int connections = 0;
    auto subscription = service->NewConnection.Subscribe(engine::Delegate<void()>::Lambda([&] { ++connections; }));
    // Keeps the new connection unopened until Open is called, which gives the test a moment where
    // a socket exists but nothing may be sent on it yet.
    backend.holdConnections = true;
    service->SetSocketURL(url);
    service->QueueDatagram(Login(), Ignore());
    Step(1);
    EXPECT_TRUE(backend.Latest().sent.empty());
    EXPECT_FALSE(service->IsConnected());
    backend.Latest().Open();
    Step(0.5);
    EXPECT_TRUE(service->IsConnected());
    EXPECT_EQ(backend.Latest().sent.size(), 1u);
    EXPECT_EQ(connections, 1);
}

// With half-second frames a reply is overdue in the first frame more than 30 s after its send, and
// a wait of W seconds ends W seconds after that frame: each resend comes 30.5 + W after the last.
TEST_F(TransportTest, AnUnansweredRequestIsSentSixTimesThenTimesOutAndAOneWayRequestOnce) {
    // The waits grow by 5 s per resend: 0 + 30.5 + 5 = 35.5, then 35.5 + 30.5 + 10 = 76, and so on
    // up to a wait of 25 s before the send at 227.5. The sixth send gets no further wait, so the
    // request gives up at 227.5 + 30.5 = 258.
    const struct {
        bool oneWay;
        std::vector<double> sendTimes;
        double giveUp;
        bool callback;
    } cases[] = {
        {false, {0, 35.5, 76, 121.5, 172, 227.5}, 258, true},
        {true, {0}, 30.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oneWay ? "one-way" : "request");
        auto fresh = std::make_unique<KestrelV2SocketService>(backend.Factory());
        // Each case runs on a service of its own, while the backend is shared. Its connection
        // count, taken after the old service is gone, is therefore the index of the connection
        // this case opens.
        std::swap(service, fresh);
        fresh.reset();
        const std::size_t connection = backend.ConnectionCount();
        const engine::DateTime begin = stepper.UtcNow();
        const auto elapsed = [&] { return (stepper.UtcNow() - begin).TotalSeconds(); };

        service->SetSocketURL(url);
        ReceivedLog received;
        double answeredAt = -1;
        service->QueueDatagram(Login(), AbstractSocketServiceV2::defaultDatagramTimeout, c.oneWay,
                               DatagramCallback::Lambda([&](const SocketDatagram& reply) {
                                   // The callback runs inside a frame, so this is the time of the
                                   // frame that gave up, to be compared exactly with giveUp.
                                   answeredAt = elapsed();
                                   received.datagrams.push_back(reply.ToJsonObject());
                               }));
        // The first send happens inside QueueDatagram at time 0, so it is entered by hand and the
        // scan below starts at the second text.
        std::vector<double> sendTimes{0};
        std::size_t seen = 1;
        ASSERT_EQ(backend.ConnectionCount(), connection + 1);
        // The server answers only the health pings, which a quiet connection gets every minute.
        std::vector<std::string> requests;
        // Runs well past the last expected event. A seventh send after a 30 s wait would come at
        // 258 + 30 = 288 and still be caught here.
        while (elapsed() < 300) {
            stepper.Step();
            auto& sent = backend.Connection(connection).sent;
            for (; seen < sent.size(); ++seen) {
                const OrderedJson text = OrderedJson::parse(sent[seen]);
                if (text["type"] == "ping") {
                    // Without this pong the service would rebuild the connection, and the resends
                    // would go to another index than the one being watched.
                    Answer(text, {{"type", "pong"}}, connection);
                } else {
                    sendTimes.push_back(elapsed());
                    requests.push_back(sent[seen]);
                }
            }
        }
        EXPECT_EQ(sendTimes, c.sendTimes);
        EXPECT_EQ(service->PendingCount(), 0u);
        // A resend keeps the id of the first send, so a reply to any of the transmissions still
        // finds the request.
        for (const auto& text : requests) EXPECT_EQ(OrderedJson::parse(text)["datagramId"], 0);
        if (c.callback) {
            EXPECT_EQ(answeredAt, c.giveUp);
            ASSERT_EQ(received.Count(), 1u);
            // The service makes this reply itself. It carries -1 and not the request's id, so a
            // callback cannot use the id to tell which request timed out.
            EXPECT_EQ(received.datagrams[0]["datagramId"], -1);
            EXPECT_EQ(received.datagrams[0]["type"], "error");
            EXPECT_EQ(received.datagrams[0]["errorCode"], -1);
            EXPECT_EQ(received.datagrams[0]["errorText"], "Timed out.");
        } else {
            EXPECT_EQ(received.Count(), 0u);
        }
    }
}

// The request passes through two 5 s delays, first for lack of a provider and then for lack of a
// token, before it is really queued. Ids are given out at that last step, which is why the login
// queued in between gets 0 and this one gets 1.
TEST_F(TransportTest, AnAuthenticatedDatagramWaitsForATokenAndTakesItsIdWhenItFinallyQueues) {
    service->SetSocketURL(url);
    ReceivedLog received;
    auto handle = service->QueueDatagram(std::make_unique<UserRegisterConnectionDatagram>(), received.Callback());
    EXPECT_TRUE(logs.Contains("No AuthToken Provider configured. Delaying by 5 seconds. Datagram: "));
    FakeTokenProvider tokens;
    service->SetAuthTokenProvider(&tokens);
    Step(5);
    EXPECT_TRUE(logs.Contains("No AuthToken present for authenticated datagram. Delaying by 5 seconds."));
    ASSERT_EQ(backend.ConnectionCount(), 1u);  // the pump connects as soon as there is an address
    EXPECT_TRUE(backend.Latest().sent.empty());

    service->QueueDatagram(Login(), Ignore());  // takes id 0 meanwhile
    // Set before the second delay ends, so the retry at the end of the next 5 s finds a token and
    // sends.
    tokens.token = "t.o.k";
    Step(5);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["subType"], "registerConnection");
    EXPECT_EQ(sent[1]["datagramId"], 1);
    EXPECT_EQ(sent[1]["authToken"], "t.o.k");

    // The handle given out at first is the one the reply reaches.
    Answer(sent[1], {{"type", "user"}, {"subType", "registerConnectionResult"}, {"messageToken", "m"}});
    Step(0.5);
    ASSERT_EQ(received.classes, std::vector<std::string>{"USerRegisterConnectionResponse"});
    EXPECT_FALSE(handle->IsCanceled());

    // A token the caller set is kept.
    auto own = std::make_unique<UserRegisterConnectionDatagram>();
    // The provider still holds "t.o.k" here, so the check below shows that the service fills in a
    // token only where none is set.
    own->authToken = "other.account.token";
    service->QueueDatagram(std::move(own), Ignore());
    EXPECT_EQ(Sent().back()["authToken"], "other.account.token");
}

TEST_F(TransportTest, ErrorRepliesDelayTheirPairAndOneSuccessClearsTheDelay) {
    service->SetSocketURL(url);
    // Each error delays the next request of the pair by 5 s more: 0, 5, 10.
    for (const double delay : {0.0, 5.0, 10.0}) {
        SCOPED_TRACE(delay);
        // Before the first request there is no connection whose texts could be counted, hence the
        // zero.
        const std::size_t before = backend.ConnectionCount() == 0 ? 0 : backend.Latest().sent.size();
        service->QueueDatagram(Login(), Ignore());
        // A delay of 0 steps no frames at all, so the first round checks that the request left
        // inside QueueDatagram.
        Step(delay);
        ASSERT_EQ(backend.Latest().sent.size(), before + 1);
        Answer(Sent().back(), ErrorReply(500));
        // The error counts only once a frame has read it. Without this step the next round's
        // request would be queued before its delay had grown.
        Step(0.5);
    }
    const std::size_t before = backend.Latest().sent.size();
    service->QueueDatagram(std::make_unique<PingDatagram>(), Ignore());
    EXPECT_EQ(backend.Latest().sent.size(), before + 1) << "another pair is not delayed";

    ReceivedLog received;
    service->QueueDatagram(Login(), received.Callback());
    EXPECT_TRUE(logs.Contains("Delaying Message auth:loginPassword by 15 sec because of previous errors..."));
    // Three errors give 3 x 5 = 15 s. This stops one frame short of that, and the next half second
    // must release the request.
    Step(14.5);
    EXPECT_EQ(backend.Latest().sent.size(), before + 1);
    Step(0.5);
    ASSERT_EQ(backend.Latest().sent.size(), before + 2);
    Answer(Sent().back(), LoginReply());
    Step(0.5);
    EXPECT_EQ(received.classes, std::vector<std::string>{"AuthTokenUpdateDatagram"});

    service->QueueDatagram(Login(), Ignore());
    // One success clears the whole delay; it does not merely take 5 s off the 15.
    EXPECT_EQ(backend.Latest().sent.size(), before + 3) << "sent at once after a success";
}

TEST_F(TransportTest, A504IsResentAfterGrowingWaitsWithoutLimitAndNeverReachesTheCallback) {
    service->SetSocketURL(url);
    ReceivedLog received;
    service->QueueDatagram(Login(), received.Callback());
    // The wait grows by 5 s up to 30 s and stays there. With the first send this makes eight
    // transmissions, more than the six an unanswered request gets, so a 504 does not use up that
    // limit.
    const std::vector<double> waits = {5, 10, 15, 20, 25, 30, 30};
    for (double wait : waits) {
        SCOPED_TRACE(wait);
        const std::size_t sent = backend.Latest().sent.size();
        Answer(Sent().back(), ErrorReply(504));
        Step(0.5);  // the reply is read in this frame, the wait starts after it
        Step(wait - 0.5);
        EXPECT_EQ(backend.Latest().sent.size(), sent);
        Step(0.5);
        EXPECT_EQ(backend.Latest().sent.size(), sent + 1);
    }
    EXPECT_EQ(received.Count(), 0u);
    Answer(Sent().back(), LoginReply());
    Step(0.5);
    EXPECT_EQ(received.Count(), 1u);
}

TEST_F(TransportTest, RepliesReachCallbackAndListenersPushesAndLateRepliesOnlyListeners) {
    service->SetSocketURL(url);
    ReceivedLog callback;
    ReceivedLog listener;
    // Kept in a variable because the same delegate is passed again to remove the listener.
    const DatagramCallback listen = listener.Callback();
    service->AddDatagramCallback("auth", "tokenUpdate", listen);
    service->QueueDatagram(Login(), callback.Callback());
    const OrderedJson request = Sent().back();
    Answer(request, LoginReply());
    Answer(request, LoginReply());  // late: the request is answered already
    backend.Latest().Push(OrderedJson{{"datagramId", -1}, {"type", "auth"}, {"subType", "tokenUpdate"}}.dump());
    Step(0.5);
    EXPECT_EQ(callback.Count(), 1u);
    // The listener sees the reply, the late reply and the push with id -1, while the callback sees
    // only the first. Listeners go by type and subType, callbacks by the id of a pending request.
    EXPECT_EQ(listener.Count(), 3u);
    EXPECT_EQ(callback.datagrams[0]["authToken"], "a.b.c");

    service->RemoveDatagramCallback("auth", "tokenUpdate", listen);
    Answer(request, LoginReply());
    Step(0.5);
    EXPECT_EQ(listener.Count(), 3u);
}

TEST_F(TransportTest, ACancelledRequestIsStillMatchedButItsCallbackStaysSilent) {
    service->SetSocketURL(url);
    ReceivedLog received;
    auto handle = service->QueueDatagram(Login(), received.Callback());
    handle->CancelRequest();
    Answer(Sent().back(), LoginReply());
    Step(0.5);
    EXPECT_EQ(received.Count(), 0u);
    // Cancelling silences the callback but leaves the entry in the table; it is the reply that
    // takes it out.
    EXPECT_EQ(service->PendingCount(), 0u);
}

TEST_F(TransportTest, AnExceptionInACallbackIsLoggedAndThePumpGoesOn) {
    service->SetSocketURL(url);
    service->QueueDatagram(Login(), DatagramCallback::Lambda([](const SocketDatagram&) { throw std::runtime_error("boom"); }));
    ReceivedLog second;
    service->QueueDatagram(Login(), second.Callback());
    const auto sent = Sent();
    // Both replies are in before the one frame that reads them, so the second callback has to run
    // right after the first one has thrown.
    Answer(sent[0], LoginReply());
    Answer(sent[1], LoginReply());
    Step(0.5);
    // The log names the class of the request, not that of the reply, which is an
    // AuthTokenUpdateDatagram.
    EXPECT_TRUE(logs.Contains("Catched exception in callback for datagram: AuthLoginPasswordDatagram: boom"));
    EXPECT_EQ(second.Count(), 1u);
}

TEST_F(TransportTest, A401TellsTheTokenSourceAndStillReachesTheCallback) {
    FakeTokenProvider tokens;
    tokens.token = "t.o.k";
    service->SetAuthTokenProvider(&tokens);
    service->SetSocketURL(url);
    ReceivedLog received;
    service->QueueDatagram(std::make_unique<GameDBGetLatestTransactionIdDatagram>(), received.Callback());
    Answer(Sent().back(), ErrorReply(401));
    Step(0.5);
    // The token source hears of it once, and the error still goes on to the caller, unlike a 504,
    // which the service keeps to itself.
    EXPECT_EQ(tokens.expiredNotes, 1);
    ASSERT_EQ(received.Count(), 1u);
    EXPECT_EQ(received.datagrams[0]["errorCode"], 401);
}

// The user id pads a login to the limit, with two-byte characters to show that bytes count, not
// characters.
TEST_F(TransportTest, AnOutgoingDatagramOf32000BytesIsSentAndOneOf32001IsNot) {
    service->SetSocketURL(url);
    // Takes id 0 and opens the connection, so the loop has a `sent` list to count in.
    service->QueueDatagram(Login(), Ignore());
    // As it will go out: with its address and its id (1, then 2).
    std::int32_t id = 1;
    // Reads `id` by reference, so each measurement uses the id the next request will get.
    // EnsureTypes has to run first, or the type and subType would be missing from the measured
    // size.
    const auto sizeOf = [&id](const std::string& userId) {
        auto probe = Login(userId);
        probe->EnsureTypes();
        probe->datagramId = id;
        return probe->ToJson().size();
    };
    for (const std::size_t target : {32'000u, 32'001u}) {
        SCOPED_TRACE(target);
        const std::size_t envelope = sizeOf("");
        std::string userId;
        // The room left is filled with two-byte characters, plus one "x" if it is odd. With an
        // envelope of 100 bytes, 32,000 takes 15,950 characters, and 32,001 takes the same number
        // and the "x".
        for (std::size_t i = 0; i < (target - envelope) / 2; ++i) userId += "\xc3\xa9";
        if ((target - envelope) % 2 == 1) userId += "x";
        ASSERT_EQ(sizeOf(userId), target);
        // Moves on only after the measurement, in step with the service's own counter: 1 for the
        // datagram that fits, 2 for the one named in the log.
        ++id;
        const std::size_t before = backend.Latest().sent.size();
        service->QueueDatagram(Login(userId), Ignore());
        const bool sent = backend.Latest().sent.size() == before + 1;
        EXPECT_EQ(sent, target == 32'000u);
    }
    EXPECT_TRUE(logs.Contains("Cannot send datagram id: 2 Length: 32001 bytes. (auth:loginPassword)"));
    // The three are the opening login, the datagram of 32,000 bytes and the one of 32,001; none
    // has been answered.
    EXPECT_EQ(service->PendingCount(), 3u) << "the one not sent waits for its timeout like an unanswered one";
}

TEST_F(TransportTest, AFieldThatIsNotUtf8GoesOutAsValidJsonAndItsReplyStillArrives) {
    service->SetSocketURL(url);
    ReceivedLog received;
    // Stored credentials are bytes from the device: a damaged store may hand back any of them.
    EXPECT_NO_THROW(service->QueueDatagram(Login("u\xff\xc3"), received.Callback()));
    EXPECT_NO_THROW(Step(0.5));
    ASSERT_EQ(backend.Latest().sent.size(), 1u);
    const OrderedJson sent = OrderedJson::parse(backend.Latest().sent[0]);
    // 0xFF is never valid in UTF-8 and 0xC3 lacks its second byte, so each is replaced by U+FFFD,
    // which is EF BF BD in UTF-8.
    EXPECT_EQ(sent["userId"], "u\xef\xbf\xbd\xef\xbf\xbd");
    Answer(sent, LoginReply());
    Step(0.5);
    EXPECT_EQ(received.Count(), 1u);
    EXPECT_EQ(service->PendingCount(), 0u);
}

TEST_F(TransportTest, AfterASocketFailurePendingRequestsKeepTheirIdsAndLeaveAheadOfLaterOnes) {
    int connections = 0;
    auto subscription = service->NewConnection.Subscribe(engine::Delegate<void()>::Lambda([&] { ++connections; }));
    service->SetSocketURL(url);
    ReceivedLog received;
    service->QueueDatagram(Login("a"), received.Callback());
    service->QueueDatagram(Login("b"), received.Callback());
    Step(0.5);
    EXPECT_EQ(connections, 1);

    backend.Latest().Fail("connection reset");
    // The failure is noticed in this frame, and the 5 s until recovery count from here: 4.5 s
    // without a new connection, then one more frame.
    Step(0.5);
    EXPECT_TRUE(logs.Contains("Catched 1 Exception in websocket thread!"));
    EXPECT_TRUE(logs.Contains("Catched exception on receiving: :\n Exception: connection reset"));
    EXPECT_TRUE(logs.Contains("Forcing Connection recovery in 5 sec..."));
    // Queued while no connection is usable. It gets id 2 and must not overtake the two that were
    // already sent once.
    service->QueueDatagram(Login("c"), received.Callback());
    Step(4.5);
    EXPECT_EQ(backend.ConnectionCount(), 1u) << "nothing happens for 5 seconds";
    Step(0.5);
    ASSERT_EQ(backend.ConnectionCount(), 2u);
    EXPECT_TRUE(logs.Contains("Recovering Connection..."));
    Step(0.5);
    EXPECT_EQ(connections, 2);

    // Pending ones come back in reverse table order, ahead of the one queued meanwhile.
    const auto resent = Sent(1);
    ASSERT_EQ(resent.size(), 3u);
    EXPECT_EQ(resent[0]["datagramId"], 1);
    EXPECT_EQ(resent[1]["datagramId"], 0);
    EXPECT_EQ(resent[2]["datagramId"], 2);
    // The answers come on the new connection under the old ids, so the pending entries must have
    // survived the change of socket.
    for (const auto& request : resent) Answer(request, LoginReply(), 1);
    Step(0.5);
    EXPECT_EQ(received.Count(), 3u);
}

TEST_F(TransportTest, ARequestWaitingOutItsBackOffWhenTheConnectionIsRebuiltIsSentOnceOnTheNewOne) {
    service->SetSocketURL(url);
    // Three errors bring the pair's back-off to 15 s, long enough for the connection to fail and
    // be rebuilt while the next request is still waiting.
    for (const double delay : {0.0, 5.0, 10.0}) {
        service->QueueDatagram(Login(), Ignore());
        Step(delay);
        Answer(Sent().back(), ErrorReply(500));
        Step(0.5);
    }
    service->QueueDatagram(Login("waiting"), Ignore());  // 15 s of back-off
    Step(1);
    backend.Latest().Fail("connection reset");
    Step(6);
    ASSERT_EQ(backend.ConnectionCount(), 2u);
    // The connection is rebuilt about 6.5 s after the request was queued, and this runs to 27 s.
    // That is past the 15 s back-off but short of the 30 s reply timeout, so a second send could
    // only come from the rebuild and the back-off both sending it.
    Step(20);  // past the end of the back-off
    int sends = 0;
    // Counts by user id, because other texts may go out on the new connection too.
    for (const OrderedJson& sent : Sent(1)) sends += sent["userId"] == "waiting" ? 1 : 0;
    EXPECT_EQ(sends, 1);
}

TEST_F(TransportTest, AQuietConnectionIsPingedOnceAPongClearsItAndAMissingPongRecovers) {
    service->SetSocketURL(url);
    service->QueueDatagram(Login(), Ignore());
    Answer(Sent().back(), LoginReply());
    Step(60.5);  // the reply came in the first frame; 60 s of silence are not yet more than 60
    EXPECT_EQ(backend.Latest().sent.size(), 1u);
    // The silence is now 60.5 s, the first frame above the limit.
    Step(0.5);
    ASSERT_EQ(backend.Latest().sent.size(), 2u);
    const OrderedJson ping = Sent().back();
    EXPECT_EQ(ping["type"], "ping");
    EXPECT_TRUE(ping["subType"].is_null());
    Step(5);
    EXPECT_EQ(backend.Latest().sent.size(), 2u) << "one ping at a time";
    Answer(ping, {{"type", "pong"}});
    // The pong is read at 66.5 s, and the silence is counted again from there, not from the ping
    // at 61 s.
    Step(0.5);

    // The pong was a sign of life: the next ping comes 60 s after it, and this one stays unanswered.
    Step(60);
    EXPECT_EQ(backend.Latest().sent.size(), 2u);
    Step(0.5);
    ASSERT_EQ(backend.Latest().sent.size(), 3u);
    EXPECT_EQ(Sent().back()["type"], "ping");
    // The ping went out at 127 s. At 142 s the pong is exactly 15 s late, which is not yet
    // overdue; the next frame is.
    Step(15);
    EXPECT_FALSE(logs.Contains("overdue pong"));
    Step(0.5);
    EXPECT_TRUE(logs.Contains("Forcing Connection recovery in 5 sec because of overdue pong response..."));
    Step(4.5);
    EXPECT_EQ(backend.ConnectionCount(), 1u);
    Step(0.5);
    EXPECT_EQ(backend.ConnectionCount(), 2u);
    // The service closes the old connection itself when it recovers; 1001 is the WebSocket status
    // for going away.
    EXPECT_EQ(backend.Connection(0).closeStatus, 1001);
}

}  // namespace

namespace {

// Measures real time, since the stepper's clock stands still while an action blocks the thread.
double SecondsTaken(const std::function<void()>& action) {
    const auto begin = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// Before a frame of a run whose clock moves with its frames, the transport holds the thread while
// a reply is due: until the socket completes something, at most the hold's bound per transmission,
// and not at all with nothing due.
TEST_F(TransportTest, AFrameWaitsForADueReplyOnlyUntilItArrivesAndNoLongerThanTheBound) {
    service->SetSocketURL(url);
    EXPECT_LT(SecondsTaken([&] { service->WaitForDueNetwork(); }), 0.5) << "no socket, nothing due";

    ReceivedLog received;
    service->QueueDatagram(Login(), received.Callback());
    Step(0.5);
    // Copied out before the server thread starts, so that thread only pushes an answer and does
    // not read the list of sent texts.
    const OrderedJson request = Sent().at(0);
    // The answer comes from another thread, as a real socket's completions do.
    std::thread server([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Answer(request, LoginReply());
    });
    const double waited = SecondsTaken([&] { service->WaitForDueNetwork(); });
    // Joined before the checks because ASSERT_EQ may leave the test early, and destroying a
    // std::thread that is still joinable ends the program.
    server.join();
    // The thread's 200 ms may begin before the measurement does, so the lower limit is a little
    // less.
    EXPECT_GE(waited, 0.15);
    EXPECT_LT(waited, 4.0);
    // The wait only holds the thread; the reply reaches its callback in the frame that follows.
    Step(0.5);
    ASSERT_EQ(received.Count(), 1u);
    EXPECT_LT(SecondsTaken([&] { service->WaitForDueNetwork(); }), 0.5) << "the reply is in";

    // A one-way request is never waited for; an unanswered one holds frames for the bound once.
    service->QueueFireAndForgetDatagram(Login("one-way"), Ignore());
    Step(0.5);
    EXPECT_LT(SecondsTaken([&] { service->WaitForDueNetwork(); }), 0.5);
    service->QueueDatagram(Login("unanswered"), Ignore());
    Step(0.5);
    const double bound = std::chrono::duration<double>(AbstractSocketServiceV2::maxFramesHeldForReply).count();
    const double held = SecondsTaken([&] { service->WaitForDueNetwork(); });
    EXPECT_GE(held, bound - 0.1);
    EXPECT_LT(held, bound + 2.0);
    // The hold belongs to one transmission and not to each frame, so a silent server costs the run
    // the bound once, although the request is still pending.
    EXPECT_LT(SecondsTaken([&] { service->WaitForDueNetwork(); }), 0.5) << "its hold is used up";
}

}  // namespace
