#pragma once
// How many journal entries one "gameDB"/"applyTransactions" datagram carries. The whole datagram
// (envelope, token, and the Base64 of the UTF-8 text "[" + the entries' JSON joined by "," + "]")
// must stay within the transport's 32,000 UTF-8 bytes, so the size is measured on that encoding:
// the envelope is written once with the token and the widest request id, and each entry adds its
// JSON bytes and a comma to the text whose Base64 length follows from its byte count.

#include "transactions/i_transaction.h"

#include <cstddef>
#include <string>
#include <vector>

struct TransactionUploadBatch {
    // Entries taken from the front of the pending list. Zero when the list is empty or its first
    // entry alone is too big to send.
    std::size_t count = 0;
    // The datagram's size in bytes with `count` entries (with the widest id: the sent one may be
    // a few bytes shorter). For a first entry too big to send, its size with that entry alone.
    std::size_t datagramBytes = 0;
    // The first entry alone does not fit.
    bool firstTooBig = false;
    // "[" + the entries' JSON joined by "," + "]".
    std::string text;

    // Takes entries in order while the datagram stays within `maxBytes`.
    static TransactionUploadBatch Fill(const std::vector<TransactionPtr>& pending, const std::string& authToken,
                                       std::size_t maxBytes);
    // The bytes of an "applyTransactions" datagram with this token whose payload text is
    // `textBytes` long.
    static std::size_t DatagramBytes(const std::string& authToken, std::size_t textBytes);
};
