/*
 * Walks a crew config from the top down, with one DoSanityCheck overload per kind of object
 * calling the overloads for what it contains. Each call makes its own Report, which logs against
 * the object being checked, and the caller folds the nested result into its own. Nothing stops at
 * the first problem, so one run lists them all, and true means that the checks logged nothing.
 */
#include "game/crew/crew_member_sanity_check.h"

#include <string>

#include "game/crew/crew_member_characters.h"
#include "game/crew/crew_member_names.h"

namespace {

const char* SpeciesName(CrewMemberSpecies species) {
    switch (species) {
        case CrewMemberSpecies::Human: return "Human";
        case CrewMemberSpecies::Alien: return "Alien";
    }
    // Reached for a species value outside the two named ones, so the message can still be built.
    return "Unknown";
}

const char* GenderName(CrewMemberGender gender) {
    switch (gender) {
        case CrewMemberGender::Male: return "Male";
        case CrewMemberGender::Female: return "Female";
    }
    return "Unknown";
}

// Reports against one asset and remembers whether anything was reported.
class Report {
public:
    // The logger is held by reference and must outlive the report; context is only handed on to
    // it.
    Report(ISanityCheckLogger& logger, const void* context) : logger_(logger), context_(context) {}

    void operator()(const std::string& message) {
        logger_.Log(message, context_);
        passed_ = false;
    }
    // Folds in the result of a nested check without logging, since that check has already logged
    // its own messages. Once false, the result stays false.
    void Include(bool passed) { passed_ = passed_ && passed; }
    bool Passed() const { return passed_; }

private:
    ISanityCheckLogger& logger_;
    const void* context_;
    bool passed_ = true;
};

}  // namespace

bool CrewMemberSanityCheck::DoSanityCheck(const CrewMemberDropConfig& config, ISanityCheckLogger& logger) {
    Report report(logger, &config);
    // The check runs as an argument, before Include combines it, so a failure here does not keep
    // the following checks from running.
    report.Include(DoSanityCheck(config.rarities, logger));
    report.Include(DoSanityCheck(config.names, logger));
    report.Include(DoSanityCheck(config.characters, logger));
    // Only combinations that occur are tested: two Human Female characters and one Alien Male need
    // two names entries, and a missing pair is reported once.
    for (CrewMemberSpecies species : CrewMemberCharacters::GetSpecies(config.characters)) {
        for (CrewMemberGender gender : CrewMemberCharacters::GetGenders(config.characters, species)) {
            if (!CrewMemberNames::ContainsSpeciesGender(config.names, species, gender)) {
                report(std::string("Names do not contain entry for Species: ") + SpeciesName(species) +
                       " and Gender: " + GenderName(gender));
            }
        }
    }
    return report.Passed();
}

bool CrewMemberSanityCheck::DoSanityCheck(const CrewMemberDropEntryList& rarities, ISanityCheckLogger& logger) {
    Report report(logger, &rarities);
    float sum = 0;
    for (const CrewMemberDropEntry& entry : rarities) {
        report.Include(DoSanityCheck(entry, logger));
        sum += entry.chance;
    }
    // Compared without tolerance: 0.5, 0.25 and 0.25 pass, while an empty list sums to 0 and is
    // reported.
    if (sum != 1.0f) report("Crew Member Drop Chances are not summing up to 100%!");
    return report.Passed();
}

bool CrewMemberSanityCheck::DoSanityCheck(const CrewMemberDropEntry& entry, ISanityCheckLogger& logger) {
    Report report(logger, &entry);
    if (entry.perks.empty()) report("Found Crew Member Drop Entry with no perks!");
    for (const auto& slot : entry.perks) {
        // The null test has to come first, because the nested check takes the slot by reference.
        if (!slot) {
            report("Found Crew Member Drop Entry with NULL perks!");
        } else {
            report.Include(DoSanityCheck(*slot, logger));
        }
    }
    return report.Passed();
}

bool CrewMemberSanityCheck::DoSanityCheck(const CrewMemberCharacterConfigList& characters, ISanityCheckLogger& logger) {
    Report report(logger, &characters);
    if (characters.Count() == 0) report("Character List is empty!");
    for (const auto& character : characters) {
        if (!character) report("Character List contains NULL!");
    }
    return report.Passed();
}

bool CrewMemberSanityCheck::DoSanityCheck(const CrewMemberNamesConfigList& names, ISanityCheckLogger& logger) {
    Report report(logger, &names);
    if (names.Count() == 0) report("Name List is empty!");
    for (const auto& config : names) {
        if (!config) {
            report("Name List contains NULL!");
        } else {
            report.Include(DoSanityCheck(*config, logger));
        }
    }
    return report.Passed();
}

bool CrewMemberSanityCheck::DoSanityCheck(const CrewMemberNamesConfig& names, ISanityCheckLogger& logger) {
    Report report(logger, &names);
    if (names.names.empty()) report("Name List contains no names!");
    return report.Passed();
}

bool CrewMemberSanityCheck::DoSanityCheck(const CrewMemberPerksConfig& slot, ISanityCheckLogger& logger) {
    Report report(logger, &slot);
    float sum = 0;
    // The loop runs by index because the messages name the entry by its zero-based position.
    for (std::size_t i = 0; i < slot.perks.Count(); ++i) {
        const CrewMemberPerkEntry& entry = slot.perks.data[i];
        const std::string index = std::to_string(i);
        if (entry.type == CrewMemberPerkTypes::None) report("Crew Member Perk Entry " + index + " has None-Perk!");
        if (CrewMemberPerkTypesExtension::isPercentage(entry.type) && (entry.minValue < -1.0f || entry.minValue > 1.0f)) {
            report("Crew Member Perk " + index + " Values out of Range!");
        }
        if (entry.minValue > entry.maxValue) report("Cre Member Perk " + index + " min value greater than max value.");
        sum += entry.chance;
    }
    // A slot without entries is caught here too, since its sum stays 0.
    if (sum != 1.0f) report("Crew Member Perk Chances are not summing up to 100%!");
    return report.Passed();
}
