#pragma once
// What the start-up's consent flow hands the two consent screens and what they answer. The
// screens themselves live with the device services; the flow only needs their configs.

#include "ui/framework/screen_config.h"

// The first consent screen: true accepts all, false opens the choices.
class ConsentScreenConfig : public TypedScreenConfig<bool> {};

// The answer of the consent choices: either back to the first screen, or the three switches.
struct ConsentChoices {
    bool Back = false;
    bool PersonalAds = false;
    bool Analytics = false;
    bool OverAge16 = false;
};

class ConsentChoicesScreenConfig : public TypedScreenConfig<ConsentChoices> {};
