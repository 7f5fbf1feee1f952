#pragma once
// Base of the records that carry sequence tokens: each record names the database's token before
// it and draws the token the database carries after it, so the journal and the backend see an
// unbroken chain. V2 records are never merged.
//
// Binary header: the V1 header, then string previousToken, string nextToken.

#include "transactions/transaction_v1.h"

class TransactionV2 : public TransactionV1 {
public:
    bool SupportsSequenceToken() const override { return true; }
    NullableString NextSequenceToken() const override { return nextToken; }
    NullableString PreviousSequenceToken() const override { return previousToken; }
    // Stores `token` as the previous token and draws a fresh next token: Base64 of 8 bytes from
    // the cryptographic random source (12 characters). Every call draws anew.
    void SetPreviousToken(const NullableString& token) override;

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;

    bool CanBeMerged(const ITransaction&) const override { return false; }
    void Merge(const ITransaction&) override {}

    // Declared again so that the header overload below does not hide it.
    bool fromJson(std::string_view text) override = 0;

protected:
    // The V1 header fields, then both tokens.
    void fromJson(const TransactionV2Json& json);

    NullableString previousToken;
    NullableString nextToken;
};
