/*
 * Fills byte buffers from OpenSSL's generator and holds the process-wide source in a slot. A
 * failed draw gives nullopt, never a partly filled buffer.
 */
#include "engine/system/secure_random.h"

#include "engine/system/service_slot.h"

#include <climits>
#include <openssl/rand.h>

namespace engine {

std::optional<Bytes> OpenSslRandomSource::NextBytes(std::size_t count) {
    // RAND_bytes takes its length as an int, so a larger count would be mangled by the cast below.
    if (count > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    Bytes bytes(count);
    // A count of 0 succeeds with an empty buffer, without asking OpenSSL.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) return std::nullopt;
    return bytes;
}

namespace {
ServiceSlot<SecureRandomSource>& SecureRandomSlot() {
    static ServiceSlot<SecureRandomSource> slot([] { return std::make_shared<OpenSslRandomSource>(); });
    return slot;
}
}  // namespace

SecureRandomSource& SecureRandom() { return SecureRandomSlot().Get(); }
void SetSecureRandom(std::shared_ptr<SecureRandomSource> source) { SecureRandomSlot().Set(std::move(source)); }

}  // namespace engine
