#pragma once
// The side list of asset references that travels beside a stored blob's bytes.

#include "foundation/data_stream.h"

using ScriptObject = DatastreamWithObjects::Object;
using ScriptObjects = DatastreamWithObjects::ObjectList;
