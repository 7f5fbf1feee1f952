#pragma once
// The general-purpose lists of config assets; the balancing and other assets declare their own.

#include <string>

#include "foundation/data_stream.h"
#include "foundation/generic_list.h"
#include "foundation/int_double_pair.h"

class DoubleList : public GenericList<double> {};
class IntDoublePairList : public GenericList<IntDoublePair> {};
class StringList : public GenericList<std::string> {};
// References to scene objects, by their ids.
class SceneObjectList : public GenericList<ObjectReference> {};
