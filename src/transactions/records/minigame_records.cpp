/*
 * Saves, restores and applies the two records that pay out minigame microchips: one for a played
 * game, which also stores the player's energy, and one for a watched video, which also counts a
 * rewarded ad. Both add their microchips to the same inventory currencies.
 */
#include "transactions/records/minigame_records.h"

void PlayMiniGameTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    // Deserialize reads these fields by position, so both methods must keep the same order and
    // types.
    stream.Write(microChips);
    stream.Write(energyValue);
    stream.Write(timestamp);
}

void PlayMiniGameTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    microChips = stream.ReadInt();
    energyValue = stream.ReadFloat();
    timestamp = stream.ReadDateTime();
}

std::string PlayMiniGameTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.mc = microChips;
    out.en = energyValue;
    out.time = JsonSeconds(timestamp);
    return ToJsonText(out);
}

bool PlayMiniGameTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    microChips = parsed.mc;
    energyValue = parsed.en;
    timestamp = FromJsonSeconds(parsed.time);
    return true;
}

void PlayMiniGameTransaction::Apply(TransactionDBBase& db, bool) {
    InventoryCurrencies& currencies = GameDB(db).Inventory().currencies;
    // Energy is a value as of the timestamp, not a change, while microchips are an amount to add:
    // a record with energy 3.5 and 5 microchips passes 3.5 as the new energy and turns 20
    // microchips into 25.
    currencies.SetEnergy(energyValue, timestamp);
    currencies.AddMicroChips(microChips);
}

void WatchVideoMiniGameTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(microChips);
}

void WatchVideoMiniGameTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    microChips = stream.ReadInt();
}

std::string WatchVideoMiniGameTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.mc = microChips;
    return ToJsonText(out);
}

bool WatchVideoMiniGameTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    microChips = parsed.mc;
    return true;
}

void WatchVideoMiniGameTransaction::Apply(TransactionDBBase& db, bool) {
    TransactionDB& game = GameDB(db);
    game.Inventory().currencies.AddMicroChips(microChips);
    // The ad is counted whatever the microchip amount, even when it is zero.
    game.Statistics().ads.IncRewardedAds();
}

void RegisterMiniGameRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<PlayMiniGameTransaction>());
    classes.push_back(TransactionClassOf<WatchVideoMiniGameTransaction>());
}
