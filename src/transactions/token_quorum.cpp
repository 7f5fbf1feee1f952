/*
 * Searches the stored tokens before appending, so adding A, B, A keeps A, B and yields B.
 */
#include "transactions/token_quorum.h"

#include <algorithm>

void TokenQuorum::AddToken(const NullableString& token) {
    if (!token) return;
    if (std::find(tokens.begin(), tokens.end(), *token) == tokens.end()) tokens.push_back(*token);
}

NullableString TokenQuorum::Token() const {
    if (tokens.empty()) return std::nullopt;
    return tokens.back();
}
