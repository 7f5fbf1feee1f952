#pragma once
// Steps of the player's progress outside the economy: achievements unlocked and reported to the
// games service, the answer to the rating prompt, tutorials completed and surveys taken.
//
// Achievements, tutorials, surveys: one string id ("id"); a null id names nothing and changes
// nothing.
// Rating, binary after the header and JSON alike: bool rated ("ra"), date-time time ("time").

#include "transactions/records/catalogue_record.h"
#include "transactions/records/string_id_record.h"
#include "transactions/transaction_registry.h"

namespace progress_effects {
void UnlockAchievement(TransactionDB& db, const NullableString& id);
void MarkAchievementSubmitted(TransactionDB& db, const NullableString& id);
void CompleteTutorial(TransactionDB& db, const NullableString& id);
void CompleteSurvey(TransactionDB& db, const NullableString& id);
}  // namespace progress_effects

class UnlockAchievementTransaction final : public StringIdRecord<TransactionV2, progress_effects::UnlockAchievement> {
public:
    static constexpr std::int32_t CommandId = 48;
    using StringIdRecord::StringIdRecord;
    std::string_view TypeName() const override { return "UnlockAchievementTransaction"; }
};

// Also marks the achievement unlocked, so the order of the two records does not matter.
class MarkAchievementSubmittedTransaction final
    : public StringIdRecord<TransactionV2, progress_effects::MarkAchievementSubmitted> {
public:
    static constexpr std::int32_t CommandId = 49;
    using StringIdRecord::StringIdRecord;
    std::string_view TypeName() const override { return "MarkAchievementSubmittedTransaction"; }
};

class SetTutorialIdTransaction final : public StringIdRecord<TransactionV2, progress_effects::CompleteTutorial> {
public:
    static constexpr std::int32_t CommandId = 66;
    using StringIdRecord::StringIdRecord;
    std::string_view TypeName() const override { return "SetTutorialIdTransaction"; }
};

class SetSurveyIdTransaction final : public StringIdRecord<TransactionV2, progress_effects::CompleteSurvey> {
public:
    static constexpr std::int32_t CommandId = 72;
    using StringIdRecord::StringIdRecord;
    std::string_view TypeName() const override { return "SetSurveyIdTransaction"; }
};

class RatingTransaction final : public CatalogueRecord<TransactionV2> {
public:
    static constexpr std::int32_t CommandId = 51;
    std::string_view TypeName() const override { return "RatingTransaction"; }

    RatingTransaction() = default;
    // `rated`: the player gave at least one star.
    RatingTransaction(bool rated, engine::DateTime timestamp) : rated(rated), time(timestamp) {}

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;
    std::string ToJson() const override;
    bool fromJson(std::string_view text) override;
    // Counts a showing and stores its time; a rating sets the rated flag, which nothing clears.
    void Apply(TransactionDBBase& db, bool reapply) override;

    struct json : TransactionV2Json {
        bool ra = false;
        std::int32_t time = 0;

        template <class Fields>
        void VisitFields(Fields& fields) {
            TransactionV2Json::VisitFields(fields);
            fields("ra", ra);
            fields("time", time);
        }
    };

private:
    bool rated = false;
    engine::DateTime time = NoDateTime;
};

void RegisterProgressRecords(TransactionRegistry::ClassList& classes);
