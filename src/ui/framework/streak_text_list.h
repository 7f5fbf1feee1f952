#pragma once
// The localized combo texts of the mini-game, one per streak length.

#include "foundation/generic_list.h"
#include "ui/framework/localizable_text_property.h"

class StreakTextList : public GenericList<LocalizableTextProperty> {};
