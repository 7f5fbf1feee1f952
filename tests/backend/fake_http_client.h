/*
 * Post stores a Sent entry and returns the same request object that the entry holds, so Answer
 * completes exactly what the caller is waiting on. Get goes through Post with an empty content
 * type and body. Completed entries stay in `sent`, where tests count and inspect them; after a
 * test clears the list, Answer can no longer reach a request that was open.
 */
#pragma once
// An HTTP client the test answers: it records each request and completes it only when told.

#include "platform/http_client.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class FakeHttpClient : public platform::HttpClient {
public:
    struct Sent {
        std::string url;
        std::string contentType;
        std::string body;
        std::chrono::milliseconds timeout{};
        std::shared_ptr<platform::HttpRequest> request;

        // The form's decoded fields.
        std::map<std::string, std::string> Fields() const {
            std::map<std::string, std::string> fields;
            std::size_t start = 0;
            // An empty body gives no fields. Since start may equal the size, a trailing & adds one
            // field with an empty name.
            while (start <= body.size() && !body.empty()) {
                const std::size_t end = std::min(body.find('&', start), body.size());
                const std::string pair = body.substr(start, end - start);
                const std::size_t equals = pair.find('=');
                // The split is at the first =, a name without one maps to an empty value, and a
                // repeated name keeps its last value.
                fields[Decode(pair.substr(0, equals))] = equals == std::string::npos ? "" : Decode(pair.substr(equals + 1));
                start = end + 1;
            }
            return fields;
        }

        static std::string Decode(const std::string& text) {
            std::string out;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '+') {
                    out += ' ';
                } else if (text[i] == '%' && i + 2 < text.size()) {
                    // For p%2Bq the two digits 2B are read as hex and give +. A % with fewer than
                    // two characters after it is copied unchanged by the last branch, while stoi
                    // throws if no hex digit follows.
                    out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    out += text[i];
                }
            }
            return out;
        }
    };

    std::shared_ptr<platform::HttpRequest> Post(const std::string& url, const std::string& contentType, std::string body,
                                                std::chrono::milliseconds timeout) override {
        auto request = std::make_shared<platform::HttpRequest>();
        sent.push_back({url, contentType, std::move(body), timeout, request});
        return request;
    }
    std::shared_ptr<platform::HttpRequest> Get(const std::string& url, std::chrono::milliseconds timeout) override {
        return Post(url, "", "", timeout);
    }

    // Completes the latest request that has not completed yet.
    void Answer(int status, std::string body = {}, std::optional<engine::DateTime> date = std::nullopt) {
        // The search runs from the newest entry back, and the call does nothing when every request
        // is already complete.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (!it->request->IsDone()) {
                it->request->Complete({status, std::move(body), date});
                return;
            }
        }
    }
    // The requests not yet completed.
    std::size_t Open() const {
        std::size_t open = 0;
        for (const Sent& s : sent) open += s.request->IsDone() ? 0 : 1;
        return open;
    }

    std::vector<Sent> sent;
};
