/*
 * Finds script classes by type tag or name across the command and condition registries, and runs a
 * class's own code on a throwaway instance to get its default payload or bring an old one up to
 * date. Lookups return references to the registries' definitions together with the kind, which
 * later tells WithNewInstance where to create the object. DesignatorOf is the reverse of the name
 * lookup and has to be given the same scope.
 */
#include "script_class_lookup.h"

#include <memory>

#include "script/command_registry.h"
#include "script/condition_registry.h"

namespace {

// Tests plain ASCII ranges, so the locale plays no part. "Wait_2" passes; "2Wait", "Wait-2" and
// the empty text do not.
bool IsPlainWord(std::string_view text) {
    if (text.empty()) return false;
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!isLetter(text.front())) return false;
    for (char c : text) {
        if (!isLetter(c) && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

// Quoted text is compared with the definition's name, unquoted text with its className. The result
// points at the registry's own definitions, so it depends on those entries staying where they are.
template <class Registry>
void CollectByName(ScriptClassKind kind, std::string_view name, bool quoted, std::vector<ScriptClassRef>& found) {
    for (const auto& entry : Registry::Classes()) {
        const std::string& candidate = quoted ? entry.definition.name : entry.definition.className;
        if (candidate == name) found.push_back({kind, &entry.definition});
    }
}

// The scope decides what counts as a duplicate: a name carried by one command and one condition
// gives two hits for AnyKind but a single one for ConditionsOnly.
std::vector<ScriptClassRef> ClassesNamed(std::string_view name, bool quoted, ScriptClassScope scope) {
    std::vector<ScriptClassRef> found;
    if (scope == ScriptClassScope::AnyKind) CollectByName<CommandRegistry>(ScriptClassKind::Command, name, quoted, found);
    CollectByName<ConditionRegistry>(ScriptClassKind::Condition, name, quoted, found);
    return found;
}

template <class Base>
std::unique_ptr<Base> NewInstance(const ScriptClass<Base>* type) {
    // Null covers both an unregistered type tag and a create function that yields nothing.
    return type ? type->create() : nullptr;
}

// Runs `action` on a new instance of the class, whichever base it has.
template <class Action>
bool WithNewInstance(const ScriptClassRef& type, Action action) {
    // The two bases share no type here, so `action` must be generic. The instance dies when its
    // branch ends and must not be kept; false means the action never ran.
    if (type.kind == ScriptClassKind::Command) {
        auto instance = NewInstance(CommandRegistry::GetType(type.definition->uuid));
        if (!instance) return false;
        action(*instance);
    } else {
        auto instance = NewInstance(ConditionRegistry::GetType(type.definition->uuid));
        if (!instance) return false;
        action(*instance);
    }
    return true;
}

// DatastreamWithObjects does not tell how far into its side list a reader got. An entry no real
// reference can carry is put after the entries handed to the class's reader; how many reads it
// takes to reach it afterwards gives the position.
const ObjectReference& EndOfSideList() {
    static const ObjectReference marker(std::string("\x01\x02 end of side list \x02\x01"));
    return marker;
}

}  // namespace

TextResult<ScriptClassRef> FindScriptClassByUUID(std::string_view uuid) {
    const CommandClass* command = CommandRegistry::GetType(uuid);
    const ConditionClass* condition = ConditionRegistry::GetType(uuid);
    if (command && condition) {
        return TextResult<ScriptClassRef>::Fail("type tag " + std::string(uuid) +
                                                " is registered both as a command and as a condition");
    }
    if (command) return TextResult<ScriptClassRef>::Ok({ScriptClassKind::Command, &command->definition});
    if (condition) return TextResult<ScriptClassRef>::Ok({ScriptClassKind::Condition, &condition->definition});
    return TextResult<ScriptClassRef>::Fail("unknown type tag " + std::string(uuid));
}

TextResult<ScriptClassRef> FindScriptClassByName(std::string_view name, bool quoted, ScriptClassScope scope) {
    const std::string shown = quoted ? "\"" + std::string(name) + "\"" : std::string(name);
    const std::vector<ScriptClassRef> found = ClassesNamed(name, quoted, scope);
    if (found.size() == 1) return TextResult<ScriptClassRef>::Ok(found.front());
    if (found.size() > 1) {
        return TextResult<ScriptClassRef>::Fail("class name " + shown + " is ambiguous: " +
                                                std::to_string(found.size()) + " classes carry it");
    }
    // The conditions were already searched without a hit, so anything found in the wider scope
    // must be a command, which allows a more telling message.
    if (scope == ScriptClassScope::ConditionsOnly && !ClassesNamed(name, quoted, ScriptClassScope::AnyKind).empty()) {
        return TextResult<ScriptClassRef>::Fail(shown + " is a command, but a condition list holds only conditions");
    }
    return TextResult<ScriptClassRef>::Fail("unknown class " + shown);
}

ScriptClassDesignator DesignatorOf(const ScriptClassRef& type, ScriptClassScope scope) {
    const std::string& className = type.definition->className;
    // A count of one in this scope means that looking up the bare className there leads back to
    // this class. If a command and a condition share it, AnyKind falls back to the quoted name
    // while ConditionsOnly can still use the bare word.
    if (IsPlainWord(className) && ClassesNamed(className, false, scope).size() == 1) return {className, false};
    return {type.definition->name, true};
}

ScriptPayload DefaultPayload(const ScriptClassRef& type) {
    ScriptPayload payload;
    WithNewInstance(type, [&](auto& instance) {
        MemoryStream memory;
        // References go straight into payload.objects while the bytes gather in `memory`. If no
        // instance can be created, the payload stays empty.
        DatastreamWithObjects stream(memory, payload.objects);
        instance.Serialize(stream);
        payload.bytes = memory.TakeBytes();
    });
    return payload;
}

// Takes the payload without its type tag but with its version, and returns it in the same form.
// The action cannot return a result, so problems inside it are carried out through `failure`.
TextResult<UpgradedPayload> UpgradePayload(const ScriptClassRef& type, std::span<const std::uint8_t> payload,
                                           std::span<const ScriptObject> objects) {
    const std::string& className = type.definition->className;
    std::optional<std::string> failure;
    UpgradedPayload upgraded;
    const bool created = WithNewInstance(type, [&](auto& instance) {
        MemoryStream input(std::vector<std::uint8_t>(payload.begin(), payload.end()));
        ScriptObjects given(objects.begin(), objects.end());
        // Goes last, after the caller's entries, so that its distance from the reader's position
        // shows how many were used.
        given.push_back(EndOfSideList());
        DatastreamWithObjects reader(input, given);
        instance.Deserialize(reader);
        if (reader.Failed()) {
            failure = "the payload of " + className + " is cut short or malformed";
            return;
        }
        if (input.Remaining() != 0) {
            failure = className + " left " + std::to_string(input.Remaining()) +
                      " bytes of its payload unread (a payload version it does not know?)";
            return;
        }
        std::size_t readsToMarker = 1;
        // With three references, `given` holds four. If the class read two, the next reads give
        // the third reference and then the marker, so readsToMarker is 2 and objectsRead is 4 - 2
        // = 2.
        while (!(reader.ReadObject() == EndOfSideList())) {
            // A class that read beyond its references has already consumed the marker, so it would
            // never turn up; this bound ends the search.
            if (readsToMarker > given.size()) {
                failure = className + " reads more references than the side list holds";
                return;
            }
            ++readsToMarker;
        }
        upgraded.objectsRead = given.size() - readsToMarker;

        MemoryStream output;
        DatastreamWithObjects writer(output, upgraded.payload.objects);
        // Serialize runs on the same instance that was just loaded, and only after the marker
        // search, so a payload that failed a check is not rewritten.
        instance.Serialize(writer);
        upgraded.payload.bytes = output.TakeBytes();
    });
    // Tested before `failure`, which stays unset when the action never ran.
    if (!created) return TextResult<UpgradedPayload>::Fail(className + " can no longer be created");
    if (failure) return TextResult<UpgradedPayload>::Fail(*failure);
    return TextResult<UpgradedPayload>::Ok(std::move(upgraded));
}
