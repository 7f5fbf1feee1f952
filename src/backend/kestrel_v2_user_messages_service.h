#pragma once
// The player's server inbox, mirrored on the client: the whole list is paged from the server at
// start, on every new connection and every 10 minutes, pushed messages are added, and messages
// are hidden on request. Messages leave the mirror only through HideMessage or Reset. Main thread
// only.

#include "backend/abstract_socket_service_v2.h"
#include "backend/user_message.h"
#include "engine/core/delegate.h"
#include "engine/core/event.h"
#include "engine/core/subscription.h"
#include "engine/system/date_time.h"
#include "foundation/logger.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class KestrelV2UserMessagesService {
public:
    static constexpr engine::TimeSpan refreshEvery = engine::TimeSpan::FromSeconds(10 * 60);

    // The process-wide service over the process-wide socket, made on first use.
    static KestrelV2UserMessagesService& Instance();

    // A service of its own over `socket` (tests and tools); it hooks into the every-frame timer.
    explicit KestrelV2UserMessagesService(AbstractSocketServiceV2& socket);
    ~KestrelV2UserMessagesService();
    KestrelV2UserMessagesService(const KestrelV2UserMessagesService&) = delete;
    KestrelV2UserMessagesService& operator=(const KestrelV2UserMessagesService&) = delete;

    // Empties the mirror and forgets a retrieval under way (its replies are ignored), so the next
    // one starts afresh.
    void Reset();
    // Starts reading the whole inbox.
    void Initialize();

    const std::vector<UserMessage>& Messages() const { return messages; }
    // Some message is New.
    bool HasNewMessages() const;
    // The first message with this id, or null.
    const UserMessage* GetMessage(const std::string& messageId) const;
    // Removes the message at once and asks the server to hide it; the answer is only checked for
    // errors and never undoes the removal.
    AbstractSocketServiceV2::Handle HideMessage(const std::string& messageId);
    bool IsRetrievingMessages() const { return isRetrievingMessages; }

    // Raised after each finished retrieval and after a pushed message was added.
    engine::Event<> NewMessageReceived;

    // The per-frame refresh check; the timer calls it.
    void onUpdate();

private:
    // The messages one retrieval has collected over its pages, and the cursors it has used.
    struct Collection {
        std::vector<UserMessage> messages;
        std::set<std::string> cursors;
    };

    void retrieveAllMessages();
    void requestPage(std::shared_ptr<Collection> collection, std::optional<std::string> cursor);
    void onPage(const SocketDatagram& reply, const std::shared_ptr<Collection>& collection);
    void finish(const Collection& collection);
    void onPushedMessage(const SocketDatagram& datagram);

    AbstractSocketServiceV2& socket;
    Logger log{"KestrelV2UserMessagesService"};
    engine::DateTime lastMessageRetrieval;
    std::vector<UserMessage> messages;
    bool isRetrievingMessages = false;
    AbstractSocketServiceV2::Handle retrievingMessagesHandle;

    engine::Subscription newConnection;
    DatagramCallback pushCallback;
    engine::Action updateCallback;
    // Reply handlers hold this weakly and do nothing once the service is gone.
    std::shared_ptr<KestrelV2UserMessagesService*> self;
};
