#pragma once
// The row of images a code is shown in, one per code position.

#include "engine/core/object_handle.h"
#include "engine/ui/image.h"
#include "foundation/generic_list.h"
#include "minigame/symbol_match_config.h"

class SymbolMatchCodeImageList : public GenericList<engine::ComponentHandle<engine::Image>> {
public:
    // Image i shows code entry i, as far as both go.
    void Show(const SymbolList& code) const;
};
