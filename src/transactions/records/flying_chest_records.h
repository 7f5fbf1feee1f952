/*
 * Describes the reward of a flying chest in three payload shapes shared by six command ids. The
 * first two ids differ only in header and use a template, the next three share one TransactionV2
 * base, and the last stands alone because its reward can be SpaceCash. In the later shapes a
 * result field says how the chest was unlocked, and it is set separately from the reward. A caller
 * therefore has to set both before the record is written or applied, as a result left at None
 * counts no ad and takes no SpaceCash.
 */
#pragma once
// The flying chest's reward.
//
// Ids 24 and 36, binary after the header and JSON alike: string towerId ("ti"), double credits
// ("cr"), double creditsBalance ("crb"), date-time timestamp ("time").
// Ids 71, 75 and 84 append int32 cost ("co") and int32 result ("re").
// Id 87, binary: towerId, credits, creditsBalance, timestamp, int32 result, int32 cash, int32
// rewardType; JSON: "ti", "cr", "crb", "ca", "time", "re", "rt".

#include "transactions/records/catalogue_record.h"
#include "transactions/stored_enums.h"
#include "transactions/transaction_registry.h"

// A credits reward that was always paid for with a rewarded video.
template <class Header>
class FlyingChestRecord : public CatalogueRecord<Header> {
public:
    FlyingChestRecord() = default;
    // Takes the whole payload at once, so this shape needs no setter afterwards. Each parameter
    // hides the member of the same name, which makes the moved towerId the argument.
    FlyingChestRecord(NullableString towerId, double credits, double creditsBalance, engine::DateTime timestamp)
        : towerId(std::move(towerId)), credits(credits), creditsBalance(creditsBalance), timestamp(timestamp) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    // Holds the time as whole seconds in an int32, so a fraction of a second is lost in JSON,
    // while the binary form writes the date-time itself.
    struct json : JsonHeaderOf<Header>::type {
        NullableString ti;
        double cr = 0;
        double crb = 0;
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            // Visits the header's fields first. The name must be qualified, since this function
            // hides the base version and would otherwise call itself.
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("ti", ti);
            fields("cr", cr);
            fields("crb", crb);
            fields("time", time);
        }
    };

private:
    NullableString towerId;
    // The reward alone, kept for the stored record; Apply uses creditsBalance, the total to be
    // set.
    double credits = 0;
    double creditsBalance = 0;
    engine::DateTime timestamp = NoDateTime;
};

class FlyingChestTransaction final : public FlyingChestRecord<TransactionV1> {
public:
    // Shares its payload with id 36, so a field added to FlyingChestRecord would alter the binary
    // layout of both ids.
    static constexpr std::int32_t CommandId = 24;
    using FlyingChestRecord::FlyingChestRecord;
    std::string_view TypeName() const override { return "FlyingChestTransaction"; }
};

class FlyingChestTransaction_v2 final : public FlyingChestRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 36;
    using FlyingChestRecord::FlyingChestRecord;
    std::string_view TypeName() const override { return "FlyingChestTransaction_v2"; }
};

// A credits reward unlocked by a video, by SpaceCash or for a VIP member.
class PaidFlyingChestRecord : public CatalogueRecord<TransactionV2> {
public:
    PaidFlyingChestRecord() = default;
    PaidFlyingChestRecord(NullableString towerId, double credits, double creditsBalance, engine::DateTime timestamp)
        : towerId(std::move(towerId)), credits(credits), creditsBalance(creditsBalance), timestamp(timestamp) {}

    // Sets the price and the result together, because Apply takes the cost only when the result is
    // Premium.
    void SetCost(std::int32_t spaceCash) {
        cost = spaceCash;
        result = VideoResult::Premium;
    }
    // Neither of these clears a cost set before; the cost is only taken for Premium.
    void SetAdWatched() { result = VideoResult::VideoAd; }
    // The last call among these setters wins. SetCost(5) followed by SetVip() leaves cost 5 in the
    // record with result Vip, and Apply then takes nothing.
    void SetVip() { result = VideoResult::Vip; }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        NullableString ti;
        double cr = 0;
        double crb = 0;
        std::int32_t time = 0;
        std::int32_t co = 0;
        // Kept as the enum type in JSON, while the binary form casts it to an int32.
        VideoResult re = VideoResult::None;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("ti", ti);
            fields("cr", cr);
            fields("crb", crb);
            fields("time", time);
            fields("co", co);
            fields("re", re);
        }
    };

protected:
    // Protected so that a derived class can offer a further result while the member stays private.
    // FlyingChestTransaction_v5 uses it for NoAds; the two other derived classes do not offer that
    // result.
    void SetResult(VideoResult value) { result = value; }

private:
    NullableString towerId;
    double credits = 0;
    double creditsBalance = 0;
    engine::DateTime timestamp = NoDateTime;
    std::int32_t cost = 0;
    VideoResult result = VideoResult::None;
};

class FlyingChestTransaction_v3 final : public PaidFlyingChestRecord {
public:
    // Ids 71, 75 and 84 have the same payload and the same Apply; what sets them apart here is the
    // id, the name and the extra setter of id 84.
    static constexpr std::int32_t CommandId = 71;
    using PaidFlyingChestRecord::PaidFlyingChestRecord;
    std::string_view TypeName() const override { return "FlyingChestTransaction_v3"; }
};

class FlyingChestTransaction_v4 final : public PaidFlyingChestRecord {
public:
    static constexpr std::int32_t CommandId = 75;
    using PaidFlyingChestRecord::PaidFlyingChestRecord;
    std::string_view TypeName() const override { return "FlyingChestTransaction_v4"; }
};

class FlyingChestTransaction_v5 final : public PaidFlyingChestRecord {
public:
    static constexpr std::int32_t CommandId = 84;
    using PaidFlyingChestRecord::PaidFlyingChestRecord;
    std::string_view TypeName() const override { return "FlyingChestTransaction_v5"; }

    // With this result Apply sets the credits but neither counts a rewarded ad nor takes
    // SpaceCash.
    void SetNoAds() { SetResult(VideoResult::NoAds); }
};

// A reward of either SpaceCash or credits.
class FlyingChestTransaction_v6 final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 87;
    std::string_view TypeName() const override { return "FlyingChestTransaction_v6"; }

    FlyingChestTransaction_v6() = default;
    // Sets only the tower. One of the two reward setters must follow, because with rewardType None
    // Apply gives no reward at all.
    explicit FlyingChestTransaction_v6(NullableString towerId) : towerId(std::move(towerId)) {}

    // Leaves the credits members untouched. They stay 0 in a fresh record and are still written
    // out, but Apply does not read them for a SpaceCash reward.
    void SetCashReward(std::int32_t spaceCash, engine::DateTime time);
    void SetCreditsReward(double amount, double balance, engine::DateTime time);
    // This and the next two setters change only the result, so they can be called before or after
    // the reward setter.
    void SetAdWatched() { result = VideoResult::VideoAd; }
    void SetVip() { result = VideoResult::Vip; }
    void SetNoAds() { result = VideoResult::NoAds; }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        NullableString ti;
        double cr = 0;
        double crb = 0;
        // The amount given as a reward, not a price: this record has no cost field and no setter
        // for Premium.
        std::int32_t ca = 0;
        std::int32_t time = 0;
        VideoResult re = VideoResult::None;
        FlyingChestRewardType rt = FlyingChestRewardType::None;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("ti", ti);
            fields("cr", cr);
            fields("crb", crb);
            fields("ca", ca);
            fields("time", time);
            fields("re", re);
            fields("rt", rt);
        }
    };

private:
    NullableString towerId;
    double credits = 0;
    double creditsBalance = 0;
    std::int32_t cash = 0;
    engine::DateTime timestamp = NoDateTime;
    VideoResult result = VideoResult::None;
    // Decides which members count: cash for SpaceCash, creditsBalance for Credits. The timestamp
    // is used in both cases.
    FlyingChestRewardType rewardType = FlyingChestRewardType::None;
};

// Appends one entry for each of the six final classes; the shared bases are not registered, as
// they have no CommandId.
void RegisterFlyingChestRecords(TransactionRegistry::ClassList& classes);
