#include "transactions/transaction_v2.h"

#include <openssl/evp.h>

#include <array>

#include "engine/system/secure_random.h"

namespace {

NullableString DrawToken() {
    // A token that is not random could repeat and break the backend's chain check, so a failing
    // random source is not papered over with a weaker one: the record gets no next token.
    const auto bytes = engine::SecureRandom().NextBytes(8);
    if (!bytes || bytes->size() != 8) return std::nullopt;
    std::array<unsigned char, 13> text{};  // 12 characters and the terminator
    EVP_EncodeBlock(text.data(), bytes->data(), 8);
    return std::string(reinterpret_cast<const char*>(text.data()), 12);
}

}  // namespace

void TransactionV2::SetPreviousToken(const NullableString& token) {
    previousToken = token;
    nextToken = DrawToken();
}

void TransactionV2::Serialize(DataStream& stream) const {
    TransactionV1::Serialize(stream);
    stream.Write(previousToken);
    stream.Write(nextToken);
}

void TransactionV2::Deserialize(DataStream& stream) {
    TransactionV1::Deserialize(stream);
    previousToken = stream.ReadString();
    nextToken = stream.ReadString();
}

void TransactionV2::fromJson(const TransactionV2Json& json) {
    TransactionV1::fromJson(json);
    previousToken = json.preTok;
    nextToken = json.seqTok;
}

TransactionV2Json::TransactionV2Json(const TransactionV2& record)
    : TransactionV1Json(record), preTok(record.PreviousSequenceToken()), seqTok(record.NextSequenceToken()) {}
