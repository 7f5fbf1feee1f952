#include "backend/kestrel_v2_user_messages_service.h"

#include "backend/datagram_log_text.h"
#include "backend/kestrel_v2_socket_service.h"
#include "engine/core/engine.h"
#include "engine/system/clock.h"
#include "foundation/timer.h"

#include <algorithm>
#include <utility>

KestrelV2UserMessagesService& KestrelV2UserMessagesService::Instance() {
    static KestrelV2UserMessagesService instance(KestrelV2SocketService::Instance());
    return instance;
}

KestrelV2UserMessagesService::KestrelV2UserMessagesService(AbstractSocketServiceV2& socket)
    : socket(socket), lastMessageRetrieval(engine::UtcNow()), self(std::make_shared<KestrelV2UserMessagesService*>(this)) {
    newConnection = socket.NewConnection.Subscribe(
        engine::Delegate<void()>::Bind(this, &KestrelV2UserMessagesService::retrieveAllMessages));
    pushCallback = DatagramCallback::Bind(this, &KestrelV2UserMessagesService::onPushedMessage);
    socket.AddDatagramCallback("userMessages", "newMessage", pushCallback);
    updateCallback = engine::Action::Bind(this, &KestrelV2UserMessagesService::onUpdate);
    if (Timer* timer = Timer::Instance()) timer->OnEveryFrame(updateCallback);
}

KestrelV2UserMessagesService::~KestrelV2UserMessagesService() {
    socket.RemoveDatagramCallback("userMessages", "newMessage", pushCallback);
    // Only a timer that still exists; none is made for this.
    if (engine::Engine::Current() != nullptr) {
        if (Timer* timer = Timer::Instance()) timer->RemoveOnEveryFrameCallback(updateCallback);
    }
}

void KestrelV2UserMessagesService::Reset() {
    messages.clear();
    lastMessageRetrieval = engine::UtcNow();
    if (retrievingMessagesHandle) retrievingMessagesHandle->CancelRequest();
    retrievingMessagesHandle.reset();
    // Left set, a retrieval cancelled on its first page would keep every later one from starting.
    isRetrievingMessages = false;
}

void KestrelV2UserMessagesService::Initialize() { retrieveAllMessages(); }

bool KestrelV2UserMessagesService::HasNewMessages() const {
    return std::any_of(messages.begin(), messages.end(),
                       [](const UserMessage& message) { return message.state == UserMessageState::New; });
}

const UserMessage* KestrelV2UserMessagesService::GetMessage(const std::string& messageId) const {
    for (const UserMessage& message : messages) {
        if (message.messageId == messageId) return &message;
    }
    return nullptr;
}

void KestrelV2UserMessagesService::onUpdate() {
    if (engine::UtcNow() - lastMessageRetrieval > refreshEvery) retrieveAllMessages();
}

void KestrelV2UserMessagesService::retrieveAllMessages() {
    if (isRetrievingMessages) return;
    isRetrievingMessages = true;
    requestPage(std::make_shared<Collection>(), std::nullopt);
}

void KestrelV2UserMessagesService::requestPage(std::shared_ptr<Collection> collection, std::optional<std::string> cursor) {
    auto request = std::make_unique<UserMessagesListDatagram>();
    request->nextMessageId = std::move(cursor);
    std::weak_ptr<KestrelV2UserMessagesService*> alive = self;
    retrievingMessagesHandle = socket.QueueDatagram(
        std::move(request), DatagramCallback::Lambda([alive, collection](const SocketDatagram& reply) {
            if (const auto service = alive.lock()) (*service)->onPage(reply, collection);
        }));
}

void KestrelV2UserMessagesService::onPage(const SocketDatagram& reply, const std::shared_ptr<Collection>& collection) {
    retrievingMessagesHandle.reset();
    // The flag stays set over the later pages: cleared here, the refresh that is still due (or a
    // new connection) would start a second retrieval beside this one, whose requests the handle
    // no longer holds, so Reset could not silence them.
    if (const auto* page = dynamic_cast<const UserMessagesListResultDatagram*>(&reply)) {
        for (const UserMessageData& entry : page->messages) collection->messages.emplace_back(entry);
        const std::string cursor = page->nextMessageId.value_or(std::string());
        if (!cursor.empty()) {
            if (collection->cursors.insert(cursor).second) {
                requestPage(collection, cursor);
                return;
            }
            log.Error("Received a page cursor twice while retrieving UserMessages; keeping the pages received.");
        }
    } else if (reply.IsError()) {
        log.Error("Received Error while retrieving UserMessages: " + std::to_string(reply.errorCode) + ": " +
                  reply.errorText.value_or(std::string()));
    } else {
        log.Error("Received unexpected Response while retrieving UserMessages: " +
                  DatagramLogText(reply.zv_original_JsonText));
    }
    finish(*collection);
}

void KestrelV2UserMessagesService::finish(const Collection& collection) {
    lastMessageRetrieval = engine::UtcNow();
    isRetrievingMessages = false;
    std::set<std::string> known;
    for (const UserMessage& message : messages) known.insert(message.messageId);
    for (const UserMessage& message : collection.messages) {
        if (known.insert(message.messageId).second) messages.push_back(message);
    }
    std::stable_sort(messages.begin(), messages.end(),
                     [](const UserMessage& a, const UserMessage& b) { return a.timestamp > b.timestamp; });
    NewMessageReceived.Invoke();
}

void KestrelV2UserMessagesService::onPushedMessage(const SocketDatagram& datagram) {
    const auto* pushed = dynamic_cast<const USerMessagesNewMessageDatagram*>(&datagram);
    if (pushed == nullptr) return;
    UserMessage message(pushed->message);
    if (GetMessage(message.messageId) != nullptr) return;
    messages.push_back(std::move(message));
    NewMessageReceived.Invoke();
}

AbstractSocketServiceV2::Handle KestrelV2UserMessagesService::HideMessage(const std::string& messageId) {
    const auto found = std::find_if(messages.begin(), messages.end(),
                                    [&](const UserMessage& message) { return message.messageId == messageId; });
    if (found != messages.end()) messages.erase(found);
    auto request = std::make_unique<UserMessagesHideDatagram>();
    request->messageId = messageId;
    std::weak_ptr<KestrelV2UserMessagesService*> alive = self;
    return socket.QueueDatagram(std::move(request), DatagramCallback::Lambda([alive](const SocketDatagram& reply) {
                                    const auto service = alive.lock();
                                    if (!service) return;
                                    Logger& log = (*service)->log;
                                    if (dynamic_cast<const UserMessagesHideResultDatagram*>(&reply) != nullptr) return;
                                    if (reply.IsError()) {
                                        log.Error("Received Error while hiding UserMessages: " +
                                                  std::to_string(reply.errorCode) + ": " +
                                                  reply.errorText.value_or(std::string()));
                                    } else {
                                        log.Error("Received unexpected Response while hiding UserMessages: " +
                                                  DatagramLogText(reply.zv_original_JsonText));
                                    }
                                }));
}
