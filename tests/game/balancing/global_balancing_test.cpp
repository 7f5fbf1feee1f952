/*
 * Pins the numbers that the global balancing data derives: levels from experience, score bounds,
 * notification delays, chest rewards, cash draws and store links. The tests fill plain balancing
 * fields by hand and read the results back through the accessors. Clock, time zone and random
 * draws come from engine-wide sources, which some tests replace through SetClock, SetTimeZone and
 * SetRandom. Those tests pass nullptr to the same setters at the end, so that later tests in the
 * process do not run on their stubs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/system/clock.h"
#include "engine/system/random.h"
#include "engine/system/time_zone.h"
#include "game/balancing/application_links.h"
#include "game/balancing/global_balancing.h"
#include "game/balancing/global_notification_balancing.h"
#include "game/balancing/player_level_balancing.h"

namespace {

// Each number is the experience for one step up, so n numbers make n + 1 levels. The reward
// amounts count up from 100 in entry order, which lets a test tell from the amount alone which
// entry it was given.
PlayerLevelBalancing LevelsOf(std::initializer_list<int> xps) {
    PlayerLevelBalancing balancing;
    int reward = 100;
    for (int xp : xps) {
        PlayerLevelEntry entry;
        entry.xp = xp;
        entry.rewards.Add(RewardEntry::CurrencyReward(reward++, CurrencyTypes::SpaceCash));
        balancing.levels.Add(entry);
    }
    return balancing;
}

TEST(PlayerLevelBalancing, ExperienceTurnsIntoLevelsAtTheRunningSums) {
    const PlayerLevelBalancing balancing = LevelsOf({10, 20, 30});
    ASSERT_EQ(balancing.MaxLevel(), 4);
    const struct {
        std::uint64_t xp;
        // The steps 10, 20 and 30 add up to thresholds of 10, 30 and 60. Each is tried exactly and
        // one point below, since reaching the sum is already enough for the next level; beyond 60
        // the level stays at 4.
        int level;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 3}, {59, 3}, {60, 4}, {1'000'000, 4}};
    for (const auto& c : cases) EXPECT_EQ(balancing.GetPlayerLevel(c.xp), c.level) << "xp " << c.xp;

    EXPECT_EQ(balancing.getXPForLevel(1), 0u);
    EXPECT_EQ(balancing.getXPForLevel(2), 10u);
    EXPECT_EQ(balancing.getXPForLevel(4), 60u);
}

TEST(PlayerLevelBalancing, ProgressRunsFromTheLevelsStartToTheNextAndIsFullAtTheTop) {
    const PlayerLevelBalancing balancing = LevelsOf({10, 20, 30});
    // Level 2 runs from 10 to 30 experience, so 20 is (20 - 10) / 20 = 0.5. The experience passed
    // in is the total, not the part earned within the level.
    EXPECT_FLOAT_EQ(balancing.GetProgress(2, 20), 0.5f);
    EXPECT_FLOAT_EQ(balancing.GetProgress(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(balancing.GetProgress(1, 5), 0.5f);
    EXPECT_FLOAT_EQ(balancing.GetProgress(3, 45), 0.5f);
    // The top level is clamped to the last range, which the experience has filled.
    EXPECT_FLOAT_EQ(balancing.GetProgress(4, 60), 1.0f);
    EXPECT_FLOAT_EQ(balancing.GetProgress(4, 500), 1.0f);
    // An experience below the level's start reads as no progress, not as a wrapped-round number.
    EXPECT_FLOAT_EQ(balancing.GetProgress(3, 0), 0.0f);
}

TEST(PlayerLevelBalancing, ProgressIsDefinedForLevelsWithoutExperienceAndForAnEmptyTable) {
    // Level 2 starts and ends at 10 here, so its span is zero and a plain division would be 0 / 0.
    // Such a level counts as full, and so does level 1 of an empty table, which has no next level.
    EXPECT_FLOAT_EQ(LevelsOf({10, 0, 30}).GetProgress(2, 10), 1.0f);
    EXPECT_FLOAT_EQ(PlayerLevelBalancing{}.GetProgress(1, 0), 1.0f);
    EXPECT_EQ(PlayerLevelBalancing{}.MaxLevel(), 1);
    EXPECT_EQ(PlayerLevelBalancing{}.GetPlayerLevel(5), 1);
}

TEST(PlayerLevelBalancing, RewardsBelongToTheLevelReached) {
    const PlayerLevelBalancing balancing = LevelsOf({10, 20, 30});
    // Level 1 is where a player starts, so it has no reward entry; 0 and 5 lie outside the levels
    // 1 to 4.
    EXPECT_EQ(balancing.GetRewards(1), nullptr);
    EXPECT_EQ(balancing.GetRewards(0), nullptr);
    EXPECT_EQ(balancing.GetRewards(5), nullptr);
    ASSERT_NE(balancing.GetRewards(2), nullptr);
    // The entry at index 0 is earned on reaching level 2, so level 2 pays 100 and level 4, at
    // index 2, pays 102.
    EXPECT_EQ(balancing.GetRewards(2)->data[0].Amount(), 100);
    ASSERT_NE(balancing.GetRewards(4), nullptr);
    EXPECT_EQ(balancing.GetRewards(4)->data[0].Amount(), 102);
}

TEST(RewardEntry, FactoriesFillTheFieldsOfTheirKind) {
    const RewardEntry cash = RewardEntry::CurrencyReward(25, CurrencyTypes::Energy);
    EXPECT_EQ(cash.Type(), RewardEntry::RewardType::Currency);
    EXPECT_EQ(cash.Currency(), CurrencyTypes::Energy);
    EXPECT_EQ(cash.Amount(), 25);
    const RewardEntry item = RewardEntry::ItemReward(2, ItemTypes::Boost_x10_2h);
    EXPECT_EQ(item.Type(), RewardEntry::RewardType::Item);
    EXPECT_EQ(item.Item(), ItemTypes::Boost_x10_2h);
    EXPECT_EQ(item.Amount(), 2);
}

TEST(GlobalMiniGameBalancing, MatchesPerGameFollowTheRoundAndTheFastestPace) {
    GlobalMiniGameBalancing miniGame;
    miniGame.symbolMatchDuration.seconds = 60;
    miniGame.minimumMatchTime = 1.5f;
    miniGame.scorePerMatch = 100;
    miniGame.scoreForTime = 200;
    miniGame.scoreForStreak = 25;
    // 60 s at 1.5 s per match gives 40 matches and 40 * 100 = 4000 points. The first match cannot
    // continue a streak, so only 39 streak bonuses join the time bonus: 200 + 975 = 1175.
    EXPECT_EQ(miniGame.maxMatchesPerGame(), 40);
    EXPECT_EQ(miniGame.MaxScore(), 4000);
    EXPECT_EQ(miniGame.MaxBonusScore(), 200 + 25 * 39);

    miniGame.minimumMatchTime = 7.0f;  // 8.57 matches: the whole part
    EXPECT_EQ(miniGame.maxMatchesPerGame(), 8);
    // No minimum pace set: no bound can be computed, so no match is counted rather than dividing by zero.
    miniGame.minimumMatchTime = 0;
    EXPECT_EQ(miniGame.maxMatchesPerGame(), 0);
}

TEST(GlobalMiniGameBalancing, BestScoresHoldAtTheIntLimitsInsteadOfOverflowing) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // In the first row 60,000 * 100,000 is about 6 billion, far above the 32-bit limit of
    // 2,147,483,647, so the limit itself is expected. The last row has two matches and stays just
    // below clamping: 2 * (kMax / 2) is kMax - 1, because the halving drops the odd one, and the
    // bonus 1 + (kMax - 1) lands exactly on kMax.
    const struct {
        const char* name;
        float minimumMatchTime;
        std::int32_t scorePerMatch;
        std::int32_t scoreForStreak;
        std::int32_t scoreForTime;
        std::int32_t maxScore;
        std::int32_t maxBonusScore;
    } cases[] = {
        // 60 s at 0.001 s per match: 60,000 matches (about; the float is not exactly 0.001).
        {"a tiny pace", 0.001f, 100'000, 50'000, 0, kMax, kMax},
        {"negative scores", 0.001f, -100'000, -50'000, 0, kMin, kMin},
        {"no pace", 0, 100, 25, 200, 0, 200 - 25},
        {"the time bonus alone at the limit, plus a streak", 30, 1, 1, kMax, 2, kMax},
        {"just inside", 60.0f / 2, kMax / 2, kMax - 1, 1, kMax - 1, kMax},
    };
    for (const auto& c : cases) {
        GlobalMiniGameBalancing miniGame;
        miniGame.symbolMatchDuration.seconds = 60;
        miniGame.minimumMatchTime = c.minimumMatchTime;
        miniGame.scorePerMatch = c.scorePerMatch;
        miniGame.scoreForStreak = c.scoreForStreak;
        miniGame.scoreForTime = c.scoreForTime;
        EXPECT_EQ(miniGame.MaxScore(), c.maxScore) << c.name;
        EXPECT_EQ(miniGame.MaxBonusScore(), c.maxBonusScore) << c.name;
    }
}

// Central European time of 2024: UTC+1, and UTC+2 from 31 March 01:00 UTC to 27 October 01:00 UTC.
class SummerTimeZone final : public engine::TimeZone {
public:
    // Turns Unix seconds into the engine's tick count, so that the cases can be written as Unix
    // times.
    static constexpr std::int64_t At(std::int64_t unixSeconds) {
        return engine::UnixEpochTicks + unixSeconds * engine::TicksPerSecond;
    }
    engine::TimeSpan OffsetAtUtc(std::int64_t utcTicks) override {
        // The range is half open: the first instant of summer already has +2 and the instant it
        // ends already has +1. Comparing in UTC avoids the local hour that occurs twice in
        // October.
        const bool summer = utcTicks >= At(1711846800) && utcTicks < At(1729990800);
        return {(summer ? 2 : 1) * engine::TicksPerHour};
    }
};

TEST(NotificationEntry, TimeIsTheRealDelayToTheLocalTimeOfDayOnTheDayAhead) {
    // The zone and the clock must be in place before Time() is called, since the delay depends on
    // both. The local pointer to the clock is kept so that the loop can move the time between
    // rows.
    engine::SetTimeZone(std::make_shared<SummerTimeZone>());
    const auto clock = std::make_shared<engine::ManualClock>();
    engine::SetClock(clock);
    using engine::TicksPerHour;
    using engine::TicksPerMinute;
    using engine::TicksPerSecond;
    const struct {
        const char* name;
        std::int64_t nowUnixSeconds;
        // The first number counts days ahead of the local date; the other three are the local time
        // of day.
        ZVTimeSpan time;
        std::int64_t delayTicks;
    } cases[] = {
        // 30 March 12:00 (+1) to 31 March 10:00 (+2): the clock jumps ahead over the night, so
        // 21 h pass though the wall clocks differ by 22 h.
        {"into summer time", 1711796400, {1, 10, 0, 0}, 21 * TicksPerHour},
        // 26 October 12:00 (+2) to 27 October 10:00 (+1): the night gains an hour.
        {"out of summer time", 1729936800, {1, 10, 0, 0}, 23 * TicksPerHour},
        // 10 June 12:00 (+2) to 12 June 09:30:15.
        {"two days ahead", 1718013600, {2, 9, 30, 15}, 45 * TicksPerHour + 30 * TicksPerMinute + 15 * TicksPerSecond},
        {"passed today", 1718013600, {0, 8, 0, 0}, -4 * TicksPerHour},
        // 10 June 00:30 local is still 9 June in UTC; the day is the local one.
        {"local day after UTC midnight", 1717972200, {0, 23, 0, 0}, 22 * TicksPerHour + 30 * TicksPerMinute},
    };
    for (const auto& c : cases) {
        clock->Set(engine::DateTime::Utc(SummerTimeZone::At(c.nowUnixSeconds)));
        NotificationEntry entry;
        entry.time = c.time;
        // The delay is the distance between two UTC instants. For the first row that is 30 March
        // 11:00 to 31 March 08:00, hence 21 h. A time already passed today gives a negative delay
        // instead of moving to tomorrow. In the last row, taking the UTC date would aim at 9 June
        // 23:00 and give -1.5 h instead of 22.5 h.
        EXPECT_EQ(entry.Time().ticks, c.delayTicks) << c.name;
    }

    // A zone west of UTC checks the sign of the offset: from 30 March 06:00 to 31 March 07:00
    // local is 25 h, with no clock change in between.
    engine::SetTimeZone(std::make_shared<engine::FixedOffsetTimeZone>(engine::TimeSpan{-5 * TicksPerHour}));
    clock->Set(engine::DateTime::Utc(SummerTimeZone::At(1711796400)));  // 30 March 06:00 at UTC-5
    NotificationEntry tomorrowMorning;
    tomorrowMorning.time = {1, 7, 0, 0};
    EXPECT_EQ(tomorrowMorning.Time().ticks, 25 * TicksPerHour);
    // The checks above are all EXPECT, which do not leave the test on failure, so these resets are
    // reached even when a row fails. A failing ASSERT would skip them.
    engine::SetClock(nullptr);
    engine::SetTimeZone(nullptr);
}

TEST(GlobalFlyingChestBalancing, RewardIsTheRewardTimesWorthOfIncome) {
    GlobalFlyingChestBalancing chest;
    chest.rewardTime.minutes = 20;
    // The 20 minutes are turned into 1200 seconds, so the income passed in is per second and the
    // reward is 3000.
    EXPECT_DOUBLE_EQ(chest.getReward(2.5), 1200 * 2.5);
}

// Answers one fixed number for every draw.
class FixedRandom final : public engine::RandomSource {
public:
    explicit FixedRandom(float value) : value_(value) {}
    // The fixed number serves NextFloat alone; an integer draw answers its lower bound.
    int NextInt(int minInclusive, int) override { return minInclusive; }
    float NextFloat() override { return value_; }

private:
    float value_;
};

TEST(GlobalFlyingChestBalancing, CashAppearsWhenTheDrawIsAtMostTheChance) {
    GlobalFlyingChestBalancing chest;
    chest.cashAppearanceChance = 0.25f;
    const struct {
        float draw;
        // A draw equal to the chance still wins. The edge can be tested exactly because 0.25 has
        // an exact float representation.
        bool cash;
    } cases[] = {{0.0f, true}, {0.25f, true}, {0.2501f, false}, {0.99f, false}};
    for (const auto& c : cases) {
        engine::SetRandom(std::make_shared<FixedRandom>(c.draw));
        EXPECT_EQ(chest.rollDiceCashAppearance(), c.cash) << "draw " << c.draw;
    }
    engine::SetRandom(nullptr);
}

TEST(ApplicationLinks, StoreLinkIsThePlatformsPageAndEmptyElsewhere) {
    ApplicationLinks links;
    links.androidLink = "https://play.example/st";
    links.iosLink = "https://apps.example/st";
    EXPECT_EQ(links.StoreLink("Android"), "https://play.example/st");
    EXPECT_EQ(links.StoreLink("iOS"), "https://apps.example/st");
    EXPECT_EQ(links.StoreLink("Linux"), "");
    // This build runs on the desktop.
    EXPECT_EQ(links.StoreLink(), "");
}

TEST(GlobalBalancing, AccessorsReadTheCurrentSectionsAndDurationsAsSpans) {
    GlobalBalancing global;
    // The two sections get different amounts so that the result shows which one FlyingChest()
    // reads: 7 comes from v3, 1 would come from v2.
    global.flyingChest_v2.cashRewardAmount = 1;
    global.flyingChest_v3.cashRewardAmount = 7;
    // 25 hours is more than a day, so the check for 90,000 seconds fails if the whole days are
    // lost on the way to the span.
    global.flyingChest_v3.cashCooldown.hours = 25;
    global.bonusAds.ignoreWaitTime.minutes = 3;
    EXPECT_EQ(global.FlyingChest().CashRewardAmount(), 7);
    EXPECT_DOUBLE_EQ(global.FlyingChest().CashCooldown().TotalSeconds(), 25 * 3600.0);
    EXPECT_DOUBLE_EQ(global.BonusAds().IgnoreWaitTime().TotalSeconds(), 180.0);
    // Empty unlock conditions hold.
    EXPECT_TRUE(global.OfflineEarnings().IsUnlocked());
    EXPECT_TRUE(global.Vip().UnlockCondition().Evaluate());
}

}  // namespace
