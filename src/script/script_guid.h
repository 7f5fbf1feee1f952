#pragma once
// Editor node ids: a new GUID in its 36-character lower-case hyphenated form.

#include <string>

#include "foundation/data_stream.h"

std::string NewInternalId();
// Gives a null or empty id a new GUID before it is written.
void EnsureInternalId(NullableString& internalId);
