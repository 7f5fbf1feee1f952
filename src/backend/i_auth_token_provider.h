#pragma once
// Where the transport takes the auth token that authenticated datagrams carry.

#include <string>

class IAuthTokenProvider {
public:
    virtual ~IAuthTokenProvider() = default;

    // A token is there and may still be used.
    virtual bool HasAuthToken() = 0;
    // The current token, which may be empty; asking may start its renewal.
    virtual std::string AuthToken() = 0;
    // The server refused the token (error 401).
    virtual void NotifyExpiredToken() = 0;
};
