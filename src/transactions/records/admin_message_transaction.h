#pragma once
// An operator message the player opened, with the gifts it grants and its switch of the preview
// flag. Applying it also records the message as handled.
//
// Binary after the header: string messageId, int32 spaceCash, int32 microchips, float energy,
// int32 timestamp (Unix seconds of the energy balance, 0 for no energy gift), int32 count of item
// rewards and per reward int32 item type and int32 count, then int32 previewState.
// JSON: "mid", "sc", "mc", "en", "time", "ps", "ir" (a list of {"it", "am"}).

#include "statedb/partitions/insertion_ordered_map.h"
#include "statedb/partitions/item_types.h"
#include "transactions/records/catalogue_record.h"
#include "transactions/transaction_registry.h"

class AdminMessageTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 69;
    std::string_view TypeName() const override { return "AdminMessageTransaction"; }

    enum class PreviewState : std::int32_t {
        None = 0,  // leave the preview flag as it is
        Enable = 1,
        Disable = 2,
    };

    AdminMessageTransaction() = default;
    // A message with no gifts yet.
    explicit AdminMessageTransaction(NullableString messageId) : messageId(std::move(messageId)) {}

    void AddSpaceCash(std::int32_t amount);
    void AddMicroChip(std::int32_t amount);
    // The energy balance to set and its time; the energy changes only when that time is later
    // than the stored energy time.
    void SetEnergy(float value, engine::DateTime time);
    // Amounts of one item type are summed.
    void AddItemReward(ItemTypes type, std::int32_t amount);
    void SetPreviewUser(bool flag) { previewState = flag ? PreviewState::Enable : PreviewState::Disable; }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Grants the gifts each time it is applied; the message id is stored once.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct jsonItemReward {
        ItemTypes it = ItemTypes::Unknown;
        std::int32_t am = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            fields("it", it);
            fields("am", am);
        }
    };

    struct json : TransactionV2Json {
        NullableString mid;
        std::int32_t sc = 0;
        std::int32_t mc = 0;
        float en = 0;
        std::int32_t time = 0;
        PreviewState ps = PreviewState::None;
        std::vector<jsonItemReward> ir;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("mid", mid);
            fields("sc", sc);
            fields("mc", mc);
            fields("en", en);
            fields("time", time);
            fields("ps", ps);
            fields("ir", ir);
        }
    };

private:
    NullableString messageId;
    std::int32_t spaceCash = 0;
    std::int32_t microchips = 0;
    float energy = 0;
    std::int32_t timestamp = 0;  // Unix seconds; the record's own field, not the header's
    PreviewState previewState = PreviewState::None;
    InsertionOrderedMap<ItemTypes, std::int32_t> itemRewards;
};

void RegisterAdminMessageRecords(TransactionRegistry::ClassList& classes);
