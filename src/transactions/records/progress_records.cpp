/*
 * Applies player progress to the statistics: achievements, tutorials, surveys and the rating
 * popup. The progress_effects functions each pass one id on to the statistics, while
 * RatingTransaction also carries its own binary and JSON forms.
 */
#include "transactions/records/progress_records.h"

namespace progress_effects {

// As in the three functions below, the test guards the dereference: a null id changes nothing and
// raises no error.
void UnlockAchievement(TransactionDB& db, const NullableString& id) {
    if (id) db.Statistics().achievements.MarkAchievementUnlocked(*id);
}

void MarkAchievementSubmitted(TransactionDB& db, const NullableString& id) {
    if (id) db.Statistics().achievements.MarkAchievementSubmitted(*id);
}

void CompleteTutorial(TransactionDB& db, const NullableString& id) {
    if (id) db.Statistics().tutorialIds.SetId(*id);
}

void CompleteSurvey(TransactionDB& db, const NullableString& id) {
    if (id) db.Statistics().surveyIds.SetId(*id);
}

}  // namespace progress_effects

void RatingTransaction::Serialize(DataStream& stream) const {
    TransactionV2::Serialize(stream);
    stream.Write(rated);
    stream.Write(time);
}

void RatingTransaction::Deserialize(DataStream& stream) {
    TransactionV2::Deserialize(stream);
    rated = stream.ReadBool();
    time = stream.ReadDateTime();
}

std::string RatingTransaction::ToJson() const {
    auto out = JsonWithHeader<json>();
    out.ra = rated;
    out.time = JsonSeconds(time);
    return ToJsonText(out);
}

bool RatingTransaction::fromJson(std::string_view text) {
    json parsed;
    if (!ParseJson(text, parsed)) return false;
    rated = parsed.ra;
    time = FromJsonSeconds(parsed.time);
    return true;
}

// The replay flag is not consulted, so the show count rises by one with each call.
void RatingTransaction::Apply(TransactionDBBase& db, bool) {
    StatisticsRating& rating = GameDB(db).Statistics().rating;
    rating.IncShowCount();
    rating.SetLastPopup(time);
    // A false value leaves an earlier rating in place: a popup that was rated, then one that was
    // not, gives two showings, the second one's time and a player still marked as rated.
    if (rated) rating.SetRated();
}

void RegisterProgressRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<UnlockAchievementTransaction>());
    classes.push_back(TransactionClassOf<MarkAchievementSubmittedTransaction>());
    classes.push_back(TransactionClassOf<RatingTransaction>());
    classes.push_back(TransactionClassOf<SetTutorialIdTransaction>());
    classes.push_back(TransactionClassOf<SetSurveyIdTransaction>());
}
