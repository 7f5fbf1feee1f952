// Fuzz target for what the backend client does with received texts: the class lookup and read,
// chunk joining, and the masked log text. The input is one text per line, as messages in a row.
// No input may crash; a datagram that reads into its class writes JSON that reads back the same;
// a log text is valid UTF-8 of bounded length and never shows a password that the input sets.

#include "backend/chunk_assembler.h"
#include "backend/datagram_catalogue.h"
#include "backend/datagram_log_text.h"
#include "foundation/logger.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t logBytes = 400;

void CheckLogText(std::string_view text) {
    const std::string shown = DatagramLogText(text, logBytes);
    if (shown.size() > logBytes + 32) std::abort();
    const OrderedJson asString = shown;  // throws on invalid UTF-8 when written
    (void)asString.dump();
    // A parsed object with a plain string password: the value itself never shows.
    const OrderedJson parsed = OrderedJson::parse(text, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object() && parsed.contains("password") && parsed["password"].is_string()) {
        const std::string& secret = parsed["password"].get_ref<const std::string&>();
        if (secret.size() >= 8 && shown.find(secret) != std::string::npos) std::abort();
    }
}

void Read(std::string_view text, const DatagramTypeLookup& lookup, ChunkAssembler& chunks, bool joined) {
    CheckLogText(text);
    const OrderedJson parsed = OrderedJson::parse(text, nullptr, false);
    SocketDatagram base;
    if (parsed.is_discarded() || !base.ReadJson(parsed)) return;
    if (base.type == ChunkedDatagram::chunkedDataType) {
        if (joined) return;
        ChunkedDatagram piece;
        if (!piece.ReadJson(parsed)) return;
        ChunkAssembler::Outcome outcome = chunks.Add(piece, engine::DateTime::Utc(engine::UnixEpochTicks));
        if (outcome.kind == ChunkAssembler::Outcome::Kind::Complete) Read(outcome.text, lookup, chunks, true);
        return;
    }
    const DatagramClassEntry* entry = lookup.Find(base.type.value_or(""), SubTypeKey(base.subType));
    if (entry == nullptr) return;
    auto datagram = entry->create();
    if (!datagram->ReadJson(parsed)) return;
    const OrderedJson written = datagram->ToJsonObject();
    auto again = entry->create();
    if (!again->ReadJson(written) || again->ToJsonObject() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Logger log("WSS");
    static const DatagramTypeLookup lookup(DatagramCatalogue(), log);
    ChunkAssembler chunks(64 * 1024);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        Read(input.substr(0, end), lookup, chunks, false);
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    return 0;
}
