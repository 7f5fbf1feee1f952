/*
 * Saves, restores and applies the records for level rewards and VIP bookkeeping. A daily VIP
 * reward moves in two steps: the deposit record books SpaceCash under a subscription product, and
 * the withdraw record later removes that entry and pays the amount into the balance. The level
 * record can grant its reward directly, and the popup record only updates the VIP statistics. Each
 * record carries all the values its Apply needs, so applying it looks up no reward tables.
 */
#include "transactions/records/level_and_vip_records.h"

void PlayerLevelUpTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(level);
    stream.Write(time);
    // The enums are written as int32, which fixes their width in the stream whatever their
    // underlying type; their numeric values are therefore part of the stored format.
    stream.Write(static_cast<std::int32_t>(rewardType));
    stream.Write(static_cast<std::int32_t>(currency));
    stream.Write(static_cast<std::int32_t>(item));
    stream.Write(amount);
}

void PlayerLevelUpTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    level = stream.ReadInt();
    time = stream.ReadDateTime();
    rewardType = static_cast<RewardEntry::RewardType>(stream.ReadInt());
    currency = static_cast<CurrencyTypes>(stream.ReadInt());
    item = static_cast<ItemTypes>(stream.ReadInt());
    amount = stream.ReadInt();
}

std::string PlayerLevelUpTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.lv = level;
    out.time = JsonSeconds(time);
    out.ty = rewardType;
    out.cu = currency;
    out.it = item;
    out.am = amount;
    return ToJsonText(out);
}

bool PlayerLevelUpTransaction::fromJson(std::string_view text) {
    json parsed;
    // The fields are assigned only after a successful parse, so bad text leaves the level, time
    // and reward unchanged.
    if (!ParseJson(text, parsed)) return false;
    level = parsed.lv;
    time = FromJsonSeconds(parsed.time);
    rewardType = parsed.ty;
    currency = parsed.cu;
    item = parsed.it;
    amount = parsed.am;
    return true;
}

void PlayerLevelUpTransaction::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = GameDB(db);
    game.Statistics().player.SetAcknowledgedLevel(level);
    // The reward type decides which field counts: item for an Item reward, currency for a Currency
    // reward. With Currency, SpaceCash and amount 50, the balance gets 50 SpaceCash; with Currency
    // and Credits neither branch runs and only the level is acknowledged.
    if (rewardType == RewardEntry::RewardType::Item) {
        game.Inventory().items.AddItem(item, amount);
    } else if (rewardType == RewardEntry::RewardType::Currency && currency == CurrencyTypes::SpaceCash) {
        game.Inventory().currencies.AddSpaceCash(amount);
    }
}

// The amount goes before the time, although the class declares the time first; Deserialize follows
// this stream order, not the declaration order.
void DepositDailyVipRewardTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(spaceCash);
    stream.Write(time);
    stream.Write(productId);
}

void DepositDailyVipRewardTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    spaceCash = stream.ReadInt();
    time = stream.ReadDateTime();
    productId = stream.ReadString();
}

std::string DepositDailyVipRewardTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.sc = spaceCash;
    out.time = JsonSeconds(time);
    out.pid = productId;
    return ToJsonText(out);
}

bool DepositDailyVipRewardTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    spaceCash = parsed.sc;
    time = FromJsonSeconds(parsed.time);
    productId = parsed.pid;
    return true;
}

void DepositDailyVipRewardTransaction::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = GameDB(db);
    // The deposits and checks are keyed by product; a record without a product has no key to
    // book under and changes nothing.
    if (!productId) return;
    // The amount is booked under the product here, and WithdrawDailyVipRewardTransaction is what
    // adds it to the SpaceCash balance. The check time is stored in the same step, so the deposit
    // and the day it covers up to stay together.
    game.Inventory().currencies.DepositDailyReward(*productId, spaceCash);
    game.Statistics().vip.SetLastDailyRewardCheck(*productId, time);
}

// No time is stored, because collecting a deposit leaves the product's last check as it is.
void WithdrawDailyVipRewardTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(spaceCash);
    stream.Write(productId);
}

void WithdrawDailyVipRewardTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    spaceCash = stream.ReadInt();
    productId = stream.ReadString();
}

std::string WithdrawDailyVipRewardTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.sc = spaceCash;
    out.pid = productId;
    return ToJsonText(out);
}

bool WithdrawDailyVipRewardTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    spaceCash = parsed.sc;
    productId = parsed.pid;
    return true;
}

void WithdrawDailyVipRewardTransaction::Apply(TransactionDBBase& db, bool) {
    // Without a product there is no deposit to take the SpaceCash from.
    if (!productId) return;
    InventoryCurrencies& currencies = GameDB(db).Inventory().currencies;
    // The entry is removed by product alone, and the payment comes from the record's own amount,
    // not from the removed entry. Whoever creates the record must therefore pass the amount
    // currently deposited: for a deposit of 30, the record has to carry 30.
    currencies.WithdrawDailyReward(*productId);
    currencies.AddSpaceCash(spaceCash);
}

void VipPopupTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(time);
}

void VipPopupTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    time = stream.ReadDateTime();
}

std::string VipPopupTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.time = JsonSeconds(time);
    return ToJsonText(out);
}

bool VipPopupTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    time = FromJsonSeconds(parsed.time);
    return true;
}

void VipPopupTransaction::Apply(TransactionDBBase& db, bool) {
    StatisticsVip& vip = GameDB(db).Statistics().vip;
    vip.SetLastPopup(time);
    // The time is overwritten but the count is raised, so two popup records leave the later
    // applied time and a count two higher.
    vip.IncShowCount();
}

// Listed by ascending CommandId: 61, 76, 77, 80.
void RegisterLevelAndVipRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<PlayerLevelUpTransaction>());
    classes.push_back(TransactionClassOf<DepositDailyVipRewardTransaction>());
    classes.push_back(TransactionClassOf<WithdrawDailyVipRewardTransaction>());
    classes.push_back(TransactionClassOf<VipPopupTransaction>());
}
