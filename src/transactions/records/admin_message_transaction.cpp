/*
 * Collects an operator's gifts in one record, carries them through binary or JSON, and pays them
 * out to the inventory and statistics. The setters or one of the two readers fill the fields, and
 * Apply then acts on whatever they hold. Zero amounts, a zero timestamp, a null message id and an
 * unset preview state each mean that Apply skips that part.
 */
#include "transactions/records/admin_message_transaction.h"

#include "statedb/partitions/wrapping_math.h"

void AdminMessageTransaction::AddSpaceCash(std::int32_t amount) { spaceCash = WrappingAdd(spaceCash, amount); }

void AdminMessageTransaction::AddMicroChip(std::int32_t amount) { microchips = WrappingAdd(microchips, amount); }

void AdminMessageTransaction::SetEnergy(float value, engine::DateTime time) {
    energy = value;
    // Apply takes a timestamp of 0 as no energy gift, so the time given here must not convert to
    // 0.
    timestamp = TimeUtil::ToUnixtime(time);
}

void AdminMessageTransaction::AddItemReward(ItemTypes type, std::int32_t amount) {
    // TryInsert gives the count already stored for the type, or a new one of 0, so rewards of 5
    // and then 3 leave a single entry of 8.
    std::int32_t* count = itemRewards.TryInsert(type, 0).first;
    *count = WrappingAdd(*count, amount);
}

void AdminMessageTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(messageId);
    stream.Write(spaceCash);
    stream.Write(microchips);
    stream.Write(energy);
    stream.Write(timestamp);
    stream.Write(static_cast<std::int32_t>(itemRewards.Size()));
    itemRewards.ForEach([&](ItemTypes type, std::int32_t count) {
        stream.Write(static_cast<std::int32_t>(type));
        stream.Write(count);
    });
    stream.Write(static_cast<std::int32_t>(previewState));
}

void AdminMessageTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    messageId = stream.ReadString();
    spaceCash = stream.ReadInt();
    microchips = stream.ReadInt();
    energy = stream.ReadFloat();
    timestamp = stream.ReadInt();
    itemRewards.Clear();
    // 8 is the size in bytes of one reward: two int32 values.
    const std::int32_t count = stream.ReadCount(8);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto type = static_cast<ItemTypes>(stream.ReadInt());
        const std::int32_t amount = stream.ReadInt();
        // A type that occurs twice in the stream keeps its last amount; only AddItemReward sums.
        itemRewards.InsertOrReplace(type, amount);
    }
    previewState = static_cast<PreviewState>(stream.ReadInt());
}

std::string AdminMessageTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.mid = messageId;
    out.sc = spaceCash;
    out.mc = microchips;
    out.en = energy;
    out.time = timestamp;
    out.ps = previewState;
    itemRewards.ForEach([&](ItemTypes type, std::int32_t count) { out.ir.push_back({type, count}); });
    return ToJsonText(out);
}

bool AdminMessageTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    messageId = parsed.mid;
    spaceCash = parsed.sc;
    microchips = parsed.mc;
    energy = parsed.en;
    timestamp = parsed.time;
    previewState = parsed.ps;
    itemRewards.Clear();
    for (const jsonItemReward& reward : parsed.ir) itemRewards.InsertOrReplace(reward.it, reward.am);
    return true;
}

void AdminMessageTransaction::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = GameDB(db);
    InventoryCurrencies& currencies = game.Inventory().currencies;
    // The timestamp decides, not the amount, so an energy balance of 0 can still be set.
    if (timestamp != 0) currencies.SetEnergy(energy, TimeUtil::FromUnixtime(timestamp));
    if (spaceCash != 0) currencies.AddSpaceCash(spaceCash);
    if (microchips != 0) currencies.AddMicroChips(microchips);
    itemRewards.ForEach([&](ItemTypes type, std::int32_t count) { game.Inventory().items.AddItem(type, count); });
    switch (previewState) {
        case PreviewState::Enable:
            game.Statistics().meta.SetPreviewUser(true);
            break;
        case PreviewState::Disable:
            game.Statistics().meta.SetPreviewUser(false);
            break;
        // None ends up here, as does any number outside the enum that a reader cast without a
        // check.
        default:
            break;
    }
    // Only a null id is skipped; an empty one is still recorded.
    if (messageId) game.Statistics().messageIds.SetId(*messageId);
}

void RegisterAdminMessageRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<AdminMessageTransaction>());
}
