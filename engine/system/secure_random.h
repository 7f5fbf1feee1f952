#pragma once
// Random bytes fit for secrets and tokens, from OpenSSL's generator. An engine service (see
// service_slot.h); tests may install a source that answers known bytes.

#include "engine/system/bytes.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace engine {

class SecureRandomSource {
public:
    virtual ~SecureRandomSource() = default;

    // `count` unpredictable bytes, or nullopt when the generator could not supply them.
    virtual std::optional<Bytes> NextBytes(std::size_t count) = 0;
};

class OpenSslRandomSource final : public SecureRandomSource {
public:
    std::optional<Bytes> NextBytes(std::size_t count) override;
};

// The process-wide source; OpenSSL's until one is set.
SecureRandomSource& SecureRandom();
// Replaces the process-wide source. Null restores OpenSSL's.
void SetSecureRandom(std::shared_ptr<SecureRandomSource> source);

}  // namespace engine
