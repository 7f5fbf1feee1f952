#pragma once
// Coming back to a tower: the credits balance after the idle reward was added, the reward itself
// and the time away (both informative), and how a doubling of the reward was settled. Applying
// one lowers the tower's pending-idle-reward flag.
//
// Ids 5, 10 and 34, binary after the header and JSON alike: string towerId ("ti"), double
// creditsBalance ("crb"), date-time timestamp ("time"), double credits ("cr"), time span
// offlineTime ("ot"), bool adWatched ("ad").
// Ids 70, 74 and 86: towerId, creditsBalance, timestamp, credits, int32 cost ("co"), offlineTime,
// int32 result ("re").
// "ot" is the span's ticks as a signed jsonlong, not whole seconds.

#include "transactions/jsonlong.h"
#include "transactions/records/catalogue_record.h"
#include "transactions/stored_enums.h"
#include "transactions/transaction_registry.h"

// `CountsAd`: whether a doubling by a rewarded ad counts as one more rewarded ad.
template <class Header, bool CountsAd>
class EnterTowerRecord : public CatalogueRecord<Header> {
public:
    EnterTowerRecord() = default;
    EnterTowerRecord(NullableString towerId, double creditsBalance, engine::DateTime timestamp)
        : towerId(std::move(towerId)), creditsBalance(creditsBalance), timestamp(timestamp) {}

    void SetOfflineData(double reward, engine::TimeSpan timeAway, bool doubledByAd) {
        credits = reward;
        offlineTime = timeAway;
        adWatched = doubledByAd;
    }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : JsonHeaderOf<Header>::type {
        NullableString ti;
        double crb = 0;
        std::int32_t time = 0;
        double cr = 0;
        jsonlong ot;
        bool ad = false;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("ti", ti);
            fields("crb", crb);
            fields("time", time);
            fields("cr", cr);
            fields("ot", ot);
            fields("ad", ad);
        }
    };

private:
    NullableString towerId;
    double creditsBalance = 0;
    engine::DateTime timestamp = NoDateTime;
    double credits = 0;
    engine::TimeSpan offlineTime;
    bool adWatched = false;
};

// The first version stores adWatched without counting the ad.
class EnterTowerTransaction final : public EnterTowerRecord<TransactionV1, false> {
public:
    static constexpr std::int32_t CommandId = 5;
    using EnterTowerRecord::EnterTowerRecord;
    std::string_view TypeName() const override { return "EnterTowerTransaction"; }
};

class EnterTowerTransaction_v2 final : public EnterTowerRecord<TransactionV1, true> {
public:
    static constexpr std::int32_t CommandId = 10;
    using EnterTowerRecord::EnterTowerRecord;
    std::string_view TypeName() const override { return "EnterTowerTransaction_v2"; }
};

class EnterTowerTransaction_v3 final : public EnterTowerRecord<TransactionV2, true> {
public:
    static constexpr std::int32_t CommandId = 34;
    using EnterTowerRecord::EnterTowerRecord;
    std::string_view TypeName() const override { return "EnterTowerTransaction_v3"; }
};

// An idle reward whose doubling can be paid with SpaceCash, watched or granted.
class SettledEnterTowerRecord : public CatalogueRecord<TransactionV2> {
public:
    SettledEnterTowerRecord() = default;
    SettledEnterTowerRecord(NullableString towerId, double creditsBalance, engine::DateTime timestamp)
        : towerId(std::move(towerId)), creditsBalance(creditsBalance), timestamp(timestamp) {}

    void SetOfflineData(double reward, engine::TimeSpan timeAway) {
        credits = reward;
        offlineTime = timeAway;
    }
    void SetCost(std::int32_t spaceCash) {
        cost = spaceCash;
        result = VideoResult::Premium;
    }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Takes `cost` only for Premium (no floor at 0) and counts an ad only for VideoAd.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        NullableString ti;
        double crb = 0;
        std::int32_t time = 0;
        double cr = 0;
        std::int32_t co = 0;
        jsonlong ot;
        VideoResult re = VideoResult::None;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("ti", ti);
            fields("crb", crb);
            fields("time", time);
            fields("cr", cr);
            fields("co", co);
            fields("ot", ot);
            fields("re", re);
        }
    };

protected:
    void SetResult(VideoResult value) { result = value; }
    void ClearCost() { cost = 0; }

private:
    NullableString towerId;
    double creditsBalance = 0;
    engine::DateTime timestamp = NoDateTime;
    double credits = 0;
    std::int32_t cost = 0;
    engine::TimeSpan offlineTime;
    VideoResult result = VideoResult::None;
};

// A cost set before stays in the fields of these two versions but is not taken.
class EnterTowerTransaction_v4 final : public SettledEnterTowerRecord {
public:
    static constexpr std::int32_t CommandId = 70;
    using SettledEnterTowerRecord::SettledEnterTowerRecord;
    std::string_view TypeName() const override { return "EnterTowerTransaction_v4"; }

    void SetAdWatched() { SetResult(VideoResult::VideoAd); }
    void SetVip() { SetResult(VideoResult::Vip); }
};

class EnterTowerTransaction_v5 final : public SettledEnterTowerRecord {
public:
    static constexpr std::int32_t CommandId = 74;
    using SettledEnterTowerRecord::SettledEnterTowerRecord;
    std::string_view TypeName() const override { return "EnterTowerTransaction_v5"; }

    void SetAdWatched() { SetResult(VideoResult::VideoAd); }
    void SetVip() { SetResult(VideoResult::Vip); }
};

class EnterTowerTransaction_v6 final : public SettledEnterTowerRecord {
public:
    static constexpr std::int32_t CommandId = 86;
    using SettledEnterTowerRecord::SettledEnterTowerRecord;
    std::string_view TypeName() const override { return "EnterTowerTransaction_v6"; }

    void SetAdWatched() { SettleWithoutCost(VideoResult::VideoAd); }
    void SetVip() { SettleWithoutCost(VideoResult::Vip); }
    void SetNoAds() { SettleWithoutCost(VideoResult::NoAds); }

private:
    void SettleWithoutCost(VideoResult value) {
        ClearCost();
        SetResult(value);
    }
};

void RegisterEnterTowerRecords(TransactionRegistry::ClassList& classes);
