/*
 * Carries in-game purchases between binary, JSON and the game database. Each record writes its
 * header first and then its own fields, and Deserialize must read them back in exactly that order
 * because the stream holds no names. Apply does the bookkeeping in the inventory: credits and
 * energy are replaced by a balance from the record, while SpaceCash, microchips and items move by
 * amounts. Applying such a record a second time therefore repeats the spending but not the credits
 * change.
 */
#include "transactions/records/shop_purchase_records.h"

void PurchaseItemTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    // The enum is stored as its int32 number, so renumbering ItemTypes would change the meaning of
    // records already written.
    stream.Write(static_cast<std::int32_t>(itemType));
    stream.Write(itemAmount);
    stream.Write(cost);
}

void PurchaseItemTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    itemType = static_cast<ItemTypes>(stream.ReadInt());
    itemAmount = stream.ReadInt();
    cost = stream.ReadInt();
}

std::string PurchaseItemTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.it = itemType;
    out.ia = itemAmount;
    out.co = cost;
    return ToJsonText(out);
}

bool PurchaseItemTransaction::fromJson(std::string_view text) {
    json parsed;
    // Parsing goes into a separate object first, so on failure the item, amount and cost keep
    // their values.
    if (!ParseJson(text, parsed)) return false;
    itemType = parsed.it;
    itemAmount = parsed.ia;
    cost = parsed.co;
    return true;
}

// Only reads the balance and reserves nothing: with a cost of 50, a balance of 50 passes and 49
// does not. Apply does not repeat the test, so a caller that wants it must ask before applying.
bool PurchaseItemTransaction::CheckPreConditions(TransactionDBBase& db) {
    return GameDB(db).Inventory().currencies.SpaceCash() >= cost;
}

void PurchaseItemTransaction::Apply(TransactionDBBase& db, bool) {
    Inventory& inventory = GameDB(db).Inventory();
    inventory.currencies.UseSpaceCash(cost);
    inventory.items.AddItem(itemType, itemAmount);
}

void PurchaseItemTransaction_v2::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(static_cast<std::int32_t>(itemType));
    stream.Write(itemAmount);
    // The currency sits between the amount and the cost, so this layout is not the older one with
    // a field appended, and neither class can read the other's stream.
    stream.Write(static_cast<std::int32_t>(currencyType));
    stream.Write(cost);
}

void PurchaseItemTransaction_v2::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    itemType = static_cast<ItemTypes>(stream.ReadInt());
    itemAmount = stream.ReadInt();
    currencyType = static_cast<CurrencyTypes>(stream.ReadInt());
    cost = stream.ReadInt();
}

std::string PurchaseItemTransaction_v2::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.it = itemType;
    out.ia = itemAmount;
    out.ct = currencyType;
    out.co = cost;
    return ToJsonText(out);
}

bool PurchaseItemTransaction_v2::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    itemType = parsed.it;
    itemAmount = parsed.ia;
    currencyType = parsed.ct;
    cost = parsed.co;
    return true;
}

void PurchaseItemTransaction_v2::Apply(TransactionDBBase& db, bool) {
    Inventory& inventory = GameDB(db).Inventory();
    // A default-constructed record has Credits here, which matches neither branch: with a cost of
    // 10, no balance is reduced, yet the items below are still added.
    if (currencyType == CurrencyTypes::Microchips) {
        inventory.currencies.UseMicroChips(cost);
    } else if (currencyType == CurrencyTypes::SpaceCash) {
        inventory.currencies.UseSpaceCash(cost);
    }
    inventory.items.AddItem(itemType, itemAmount);
}

void PurchaseInstantCreditsTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(credits);
    stream.Write(creditsBalance);
    stream.Write(cost);
    stream.Write(time);
}

void PurchaseInstantCreditsTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    // Two doubles stand side by side, so swapping these reads would still compile and would put
    // the bought amount into the balance that Apply stores.
    credits = stream.ReadDouble();
    creditsBalance = stream.ReadDouble();
    cost = stream.ReadInt();
    time = stream.ReadDateTime();
}

std::string PurchaseInstantCreditsTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.cr = credits;
    out.crb = creditsBalance;
    out.co = cost;
    out.time = JsonSeconds(time);
    return ToJsonText(out);
}

bool PurchaseInstantCreditsTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    credits = parsed.cr;
    creditsBalance = parsed.crb;
    cost = parsed.co;
    time = FromJsonSeconds(parsed.time);
    return true;
}

void PurchaseInstantCreditsTransaction::Apply(TransactionDBBase& db, bool) {
    InventoryCurrencies& currencies = GameDB(db).Inventory().currencies;
    // The amount in credits plays no part here. With credits 500, creditsBalance 1500 and cost 20,
    // the stored credits become 1500 whatever they were, and SpaceCash drops by 20.
    currencies.SetCredits(creditsBalance, time);
    currencies.UseSpaceCash(cost);
}

void UseInstantCreditsTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(credits);
    stream.Write(creditsBalance);
    stream.Write(static_cast<std::int32_t>(item));
    stream.Write(time);
}

void UseInstantCreditsTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    credits = stream.ReadDouble();
    creditsBalance = stream.ReadDouble();
    item = static_cast<ItemTypes>(stream.ReadInt());
    time = stream.ReadDateTime();
}

std::string UseInstantCreditsTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.cr = credits;
    out.crb = creditsBalance;
    out.it = item;
    out.time = JsonSeconds(time);
    return ToJsonText(out);
}

bool UseInstantCreditsTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    credits = parsed.cr;
    creditsBalance = parsed.crb;
    item = parsed.it;
    time = FromJsonSeconds(parsed.time);
    return true;
}

void UseInstantCreditsTransaction::Apply(TransactionDBBase& db, bool) {
    Inventory& inventory = GameDB(db).Inventory();
    // The balance is set without looking at the item count, so the credits change even when there
    // is no item left to use up.
    inventory.currencies.SetCredits(creditsBalance, time);
    inventory.items.UseItem(item, 1);
}

void PurchaseEnergyTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(productId);
    stream.Write(energy);
    stream.Write(energyBalance);
    stream.Write(cost);
    stream.Write(timestamp);
}

void PurchaseEnergyTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    productId = stream.ReadString();
    energy = stream.ReadInt();
    // The bought energy is an int but the balance is a float, so the two reads need different
    // calls, matching the types Serialize wrote.
    energyBalance = stream.ReadFloat();
    cost = stream.ReadInt();
    timestamp = stream.ReadDateTime();
}

std::string PurchaseEnergyTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.pid = productId;
    out.en = energy;
    out.eb = energyBalance;
    out.co = cost;
    out.time = JsonSeconds(timestamp);
    return ToJsonText(out);
}

bool PurchaseEnergyTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    productId = parsed.pid;
    energy = parsed.en;
    energyBalance = parsed.eb;
    cost = parsed.co;
    timestamp = FromJsonSeconds(parsed.time);
    return true;
}

// Uses only the balance, its time and the cost; productId and energy are carried in both formats
// but change nothing in the database.
void PurchaseEnergyTransaction::Apply(TransactionDBBase& db, bool) {
    InventoryCurrencies& currencies = GameDB(db).Inventory().currencies;
    // If the stored energy time is 12:00:05, a record stamped 12:00:05.8 falls in the same whole
    // second and leaves the energy alone, while the cost on the next line is still taken.
    currencies.SetEnergy(energyBalance, timestamp);
    currencies.UseSpaceCash(cost);
}

// Both item purchase classes are listed, each under its own CommandId (54 and 67), because their
// binary layouts differ and a stream has to reach the matching class.
void RegisterShopPurchaseRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<PurchaseItemTransaction>());
    classes.push_back(TransactionClassOf<PurchaseInstantCreditsTransaction>());
    classes.push_back(TransactionClassOf<UseInstantCreditsTransaction>());
    classes.push_back(TransactionClassOf<PurchaseEnergyTransaction>());
    classes.push_back(TransactionClassOf<PurchaseItemTransaction_v2>());
}
