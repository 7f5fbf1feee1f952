#pragma once

class AudioUtil {
public:
    // Decibels of a linear gain: 20 * log10(gain), and -144 (silence on the mixer) for exactly 0.
    static float LinearToDb(float linear);
};
