#include "backend/transaction_upload_batch.h"

#include "backend/game_db_datagrams.h"

#include <cstdint>
#include <limits>

namespace {

std::size_t Base64Length(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

std::size_t EnvelopeBytes(const std::string& authToken) {
    GameDBApplyTransactionDatagram datagram;
    datagram.EnsureTypes();
    datagram.datagramId = std::numeric_limits<std::int32_t>::max();
    datagram.authToken = authToken;
    datagram.transactions = std::string();
    return datagram.ToJson().size();
}

}  // namespace

std::size_t TransactionUploadBatch::DatagramBytes(const std::string& authToken, std::size_t textBytes) {
    return EnvelopeBytes(authToken) + Base64Length(textBytes);
}

TransactionUploadBatch TransactionUploadBatch::Fill(const std::vector<TransactionPtr>& pending,
                                                    const std::string& authToken, std::size_t maxBytes) {
    TransactionUploadBatch batch;
    const std::size_t envelope = EnvelopeBytes(authToken);
    // "[" and "]" around nothing yet.
    std::size_t textBytes = 2;
    batch.text = "[";
    batch.datagramBytes = envelope + Base64Length(textBytes);
    for (const TransactionPtr& record : pending) {
        const std::string json = record->ToJson();
        const std::size_t grown = textBytes + json.size() + (batch.count == 0 ? 0 : 1);
        const std::size_t bytes = envelope + Base64Length(grown);
        if (bytes > maxBytes) {
            if (batch.count == 0) {
                batch.firstTooBig = true;
                batch.datagramBytes = bytes;
                batch.text.clear();
                return batch;
            }
            break;
        }
        if (batch.count > 0) batch.text += ',';
        batch.text += json;
        textBytes = grown;
        batch.datagramBytes = bytes;
        ++batch.count;
    }
    batch.text += ']';
    return batch;
}
