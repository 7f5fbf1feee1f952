#pragma once
// A random source that answers values a test chose, in order, and notes which kind of draw each
// call was ("float" or "int"); it installs itself as the game's source while it lives.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/system/random.h"

class ScriptedRandom final : public engine::RandomSource {
public:
    std::deque<float> floats;
    std::deque<int> ints;
    std::vector<std::string> draws;

    int NextInt(int minInclusive, int maxExclusive) override {
        draws.push_back("int");
        EXPECT_FALSE(ints.empty()) << "an int draw nobody scripted";
        if (ints.empty()) return minInclusive;
        const int value = ints.front();
        ints.pop_front();
        EXPECT_TRUE(value >= minInclusive && value < maxExclusive) << value << " outside the drawn range";
        return value;
    }

    float NextFloat() override {
        draws.push_back("float");
        EXPECT_FALSE(floats.empty()) << "a float draw nobody scripted";
        if (floats.empty()) return 0;
        const float value = floats.front();
        floats.pop_front();
        return value;
    }
};

// Installs a source as the game's random source and restores the default afterwards.
class RandomScope {
public:
    explicit RandomScope(std::shared_ptr<engine::RandomSource> source) { engine::SetRandom(std::move(source)); }
    ~RandomScope() { engine::SetRandom(nullptr); }
};
