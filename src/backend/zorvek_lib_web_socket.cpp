#include "backend/zorvek_lib_web_socket.h"

#include <utility>

#include "engine/system/utf8.h"

ZorvekLibWebSocket::ZorvekLibWebSocket(const std::string& url, std::unique_ptr<platform::WebSocketClient> client)
    : ws_(client.release()), buffer_(receiveBufferBytes) {
    ws_->Connect(url, [this](const std::optional<std::string>& error) { OnConnect(error); });
}

ZorvekLibWebSocket::~ZorvekLibWebSocket() { delete ws_; }

bool ZorvekLibWebSocket::ConnectionOpen() const { return ws_->State() == platform::WebSocketState::Open; }

void ZorvekLibWebSocket::OnConnect(const std::optional<std::string>& error) {
    if (error) {
        RecordException("Catched exception on connecting: ", *error);
        return;
    }
    const platform::WebSocketState state = ws_->State();
    if (state != platform::WebSocketState::Open) {
        RecordException("Connection in unexpected state:" + std::string(platform::WebSocketStateName(state)), "not open");
        return;
    }
    isConnected_ = true;
    TrySendNextMessage();
    TryReceiveMessage();
    NoteCompletion();
}

void ZorvekLibWebSocket::SendDatagram(std::string text) {
    {
        std::lock_guard lock(messageQueueLock_);
        messageQueue_.push_back(std::move(text));
    }
    TrySendNextMessage();
}

void ZorvekLibWebSocket::TrySendNextMessage() {
    bool expected = false;
    if (!sendActive_.compare_exchange_strong(expected, true)) return;
    std::optional<std::string> next;
    if (ConnectionOpen()) {
        std::lock_guard lock(messageQueueLock_);
        if (!messageQueue_.empty()) {
            next = std::move(messageQueue_.front());
            messageQueue_.pop_front();
        }
    }
    if (!next) {
        sendActive_ = false;
        return;
    }
    ws_->SendText(std::move(*next), [this](const std::optional<std::string>& error) { OnSendDone(error); });
}

void ZorvekLibWebSocket::OnSendDone(const std::optional<std::string>& error) {
    sendActive_ = false;
    if (error) {
        RecordException("Catched exception on sending: ", *error);
    } else {
        TrySendNextMessage();
    }
    TryReceiveMessage();
    NoteCompletion();
}

void ZorvekLibWebSocket::TryReceiveMessage() {
    bool expected = false;
    if (!receiveActive_.compare_exchange_strong(expected, true)) return;
    {
        std::lock_guard lock(receiveLock_);
        if (isReceiving_) {
            receiveActive_ = false;
            return;
        }
        isReceiving_ = true;
    }
    if (!ConnectionOpen()) {
        {
            std::lock_guard lock(receiveLock_);
            isReceiving_ = false;
        }
        receiveActive_ = false;
        return;
    }
    ws_->Receive(buffer_, [this](const platform::WebSocketReceiveResult& result) { OnReceiveDone(result); });
}

void ZorvekLibWebSocket::OnReceiveDone(const platform::WebSocketReceiveResult& result) {
    const auto release = [this] {
        {
            std::lock_guard lock(receiveLock_);
            isReceiving_ = false;
        }
        receiveActive_ = false;
    };
    if (result.error) {
        bufferedText_.clear();
        release();
        RecordException("Catched exception on receiving: ", *result.error);
        return;
    }

    if (result.binary) bufferedBinary_ = true;
    if (bufferedText_.size() + result.bytes > maxReceivedTextBytes) {
        bufferedText_.clear();
        bufferedText_.shrink_to_fit();
        release();
        RecordException("Catched exception on receiving: ",
                        "a message above " + std::to_string(maxReceivedTextBytes) + " bytes");
        return;
    }
    bufferedText_.append(reinterpret_cast<const char*>(buffer_.data()), result.bytes);

    if (result.endOfMessage) {
        std::string message = std::move(bufferedText_);
        bufferedText_.clear();
        const bool binary = bufferedBinary_;
        bufferedBinary_ = false;
        if (binary) {
            RecordRejected("a binary message of " + std::to_string(message.size()) + " bytes");
        } else if (!engine::IsValidUtf8(message)) {
            RecordRejected("a message of " + std::to_string(message.size()) + " bytes that is not UTF-8");
        } else {
            bool full = false;
            {
                std::lock_guard lock(receivedQueueLock_);
                if (receivedQueueBytes_ + message.size() > maxQueuedReceivedBytes) {
                    full = true;
                } else {
                    receivedQueueBytes_ += message.size();
                    receivedQueue_.push_back(std::move(message));
                }
            }
            if (full) {
                release();
                RecordException("Catched exception on receiving: ", "more received text waiting than the queue holds");
                return;
            }
        }
    }
    release();
    TryReceiveMessage();
    NoteCompletion();
}

std::optional<std::string> ZorvekLibWebSocket::GetReceivedDatagram() {
    std::lock_guard lock(receivedQueueLock_);
    if (receivedQueue_.empty()) return std::nullopt;
    std::string text = std::move(receivedQueue_.front());
    receivedQueue_.pop_front();
    receivedQueueBytes_ -= text.size();
    return text;
}

bool ZorvekLibWebSocket::HasException() const {
    std::lock_guard lock(exceptionsLock_);
    return hasException_;
}

std::vector<std::string> ZorvekLibWebSocket::GetExceptions() {
    std::lock_guard lock(exceptionsLock_);
    return std::exchange(exceptions_, {});
}

std::vector<std::string> ZorvekLibWebSocket::GetRejectedMessages() {
    std::lock_guard lock(exceptionsLock_);
    return std::exchange(rejected_, {});
}

void ZorvekLibWebSocket::RecordException(const std::string& prefix, const std::string& what) {
    {
        std::lock_guard lock(exceptionsLock_);
        exceptions_.push_back(prefix + ":\n" + " Exception: " + what);
        hasException_ = true;
    }
    NoteCompletion();
}

void ZorvekLibWebSocket::RecordRejected(std::string what) {
    std::lock_guard lock(exceptionsLock_);
    // A flood of such messages between two frames must not grow the list without end.
    if (rejected_.size() < maxRejectedNotes) rejected_.push_back(std::move(what));
}

void ZorvekLibWebSocket::Close() { ws_->Close(1001, ""); }

void ZorvekLibWebSocket::NoteCompletion() {
    {
        std::lock_guard lock(completionLock_);
        ++completions_;
    }
    completed_.notify_all();
}

std::uint64_t ZorvekLibWebSocket::CompletionCount() const {
    std::lock_guard lock(completionLock_);
    return completions_;
}

std::uint64_t ZorvekLibWebSocket::WaitForCompletionAfter(std::uint64_t seen, std::chrono::steady_clock::duration bound) {
    std::unique_lock lock(completionLock_);
    completed_.wait_for(lock, bound, [&] { return completions_ != seen; });
    return completions_;
}
