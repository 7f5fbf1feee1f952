/*
 * Turns a linear gain into decibels; half gain gives about -6.02.
 */
#include "foundation/audio_util.h"

#include <cmath>

float AudioUtil::LinearToDb(float linear) {
    // The logarithm of zero would be minus infinity, so zero is answered beforehand.
    if (linear == 0.0f) return -144.0f;
    return 20.0f * std::log10(linear);
}
