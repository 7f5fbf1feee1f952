#pragma once
// One sequence token from several: the last of the distinct non-null tokens, in order of first
// addition. How often a token was added does not count.

#include <string>
#include <vector>

#include "foundation/data_stream.h"

class TokenQuorum {
public:
    // A null token is ignored.
    void AddToken(const NullableString& token);
    // Null when no non-null token was added.
    NullableString Token() const;

private:
    std::vector<std::string> tokens;
};
