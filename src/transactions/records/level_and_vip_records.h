#pragma once
// The reward for acknowledging a player level and the VIP membership's bookkeeping: the daily
// SpaceCash deposited per subscription product, its collection and the showing of the VIP offer.
//
// Level reward, binary after the header and JSON alike: int32 level ("lv"), date-time time
// ("time"), int32 rewardType ("ty"), int32 currency ("cu"), int32 item ("it"), int32 amount ("am").
// Deposit, binary: int32 spaceCash, date-time time, string productId; JSON: "sc", "time", "pid".
// Collection, binary and JSON: int32 spaceCash ("sc"), string productId ("pid").
// VIP offer shown: date-time time ("time").

#include "transactions/game_hooks.h"
#include "transactions/records/catalogue_record.h"
#include "transactions/transaction_registry.h"

class PlayerLevelUpTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 61;
    std::string_view TypeName() const override { return "PlayerLevelUpTransaction"; }

    PlayerLevelUpTransaction() = default;
    PlayerLevelUpTransaction(std::int32_t level, engine::DateTime time, const RewardEntry& reward)
        : level(level), time(time), rewardType(reward.rewardType), currency(reward.currencyType),
          item(reward.itemType), amount(reward.amount) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Acknowledges the level (the stored level only rises) and grants an item or SpaceCash reward
    // even for a level already acknowledged; credits, microchip and energy rewards grant nothing.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        std::int32_t lv = 0;
        std::int32_t time = 0;
        RewardEntry::RewardType ty = RewardEntry::RewardType::Currency;
        CurrencyTypes cu = CurrencyTypes::Credits;
        ItemTypes it = ItemTypes::Unknown;
        std::int32_t am = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("lv", lv);
            fields("time", time);
            fields("ty", ty);
            fields("cu", cu);
            fields("it", it);
            fields("am", am);
        }
    };

private:
    std::int32_t level = 0;
    engine::DateTime time = NoDateTime;
    RewardEntry::RewardType rewardType = RewardEntry::RewardType::Currency;
    CurrencyTypes currency = CurrencyTypes::Credits;
    ItemTypes item = ItemTypes::Unknown;
    std::int32_t amount = 0;
};

class DepositDailyVipRewardTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 76;
    std::string_view TypeName() const override { return "DepositDailyVipRewardTransaction"; }

    DepositDailyVipRewardTransaction() = default;
    // `day` is the day the deposit covers up to; it becomes the product's last check.
    DepositDailyVipRewardTransaction(NullableString productId, engine::DateTime day, std::int32_t spaceCash)
        : time(day), spaceCash(spaceCash), productId(std::move(productId)) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        std::int32_t sc = 0;
        std::int32_t time = 0;
        NullableString pid;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("sc", sc);
            fields("time", time);
            fields("pid", pid);
        }
    };

private:
    engine::DateTime time = NoDateTime;
    std::int32_t spaceCash = 0;
    NullableString productId;
};

class WithdrawDailyVipRewardTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 77;
    std::string_view TypeName() const override { return "WithdrawDailyVipRewardTransaction"; }

    WithdrawDailyVipRewardTransaction() = default;
    // `spaceCash` is the product's deposit as read just before; the whole deposit entry goes.
    WithdrawDailyVipRewardTransaction(NullableString productId, std::int32_t spaceCash)
        : spaceCash(spaceCash), productId(std::move(productId)) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        std::int32_t sc = 0;
        NullableString pid;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("sc", sc);
            fields("pid", pid);
        }
    };

private:
    std::int32_t spaceCash = 0;
    NullableString productId;
};

class VipPopupTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 80;
    std::string_view TypeName() const override { return "VipPopupTransaction"; }

    VipPopupTransaction() = default;
    explicit VipPopupTransaction(engine::DateTime time) : time(time) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("time", time);
        }
    };

private:
    engine::DateTime time = NoDateTime;
};

void RegisterLevelAndVipRecords(TransactionRegistry::ClassList& classes);
