#pragma once
// The registered class behind a stored type tag or a written class name, whichever registry holds
// it, and the two things the text form needs from a class's own code: the payload of a new
// instance (the values of fields a line leaves out) and the current payload of an older one.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_objects.h"
#include "script_node.h"
#include "script_text_result.h"

struct ScriptClassRef {
    ScriptClassKind kind;
    // Owned by its registry; valid until the next class registers.
    const ScriptClassDefinition* definition;
};

// Which registries a lookup searches: a script line may name either kind, a condition list only
// conditions.
enum class ScriptClassScope { AnyKind, ConditionsOnly };

// The class with a stored type tag; an error when no registry, or both, hold it.
TextResult<ScriptClassRef> FindScriptClassByUUID(std::string_view uuid);

// The class a line names: `className` when `quoted` is false, the editor name when it is true.
// An error names an unknown or ambiguous name, or a command where only conditions may stand.
TextResult<ScriptClassRef> FindScriptClassByName(std::string_view name, bool quoted, ScriptClassScope scope);

// How a line names `definition` so that FindScriptClassByName finds it again: its class name when
// that is a plain word and unique in `scope`, otherwise its quoted editor name.
struct ScriptClassDesignator {
    std::string name;
    bool quoted;
};
ScriptClassDesignator DesignatorOf(const ScriptClassRef& type, ScriptClassScope scope);

// A payload (int32 version and fields) and the side list it writes.
struct ScriptPayload {
    std::vector<std::uint8_t> bytes;
    ScriptObjects objects;
};

// The payload a newly created instance of the class writes.
ScriptPayload DefaultPayload(const ScriptClassRef& type);

// The class's own code reads `payload` (any version it knows, with the side-list entries from
// `objects` on) and writes it again in its current version. An error when the read fails or
// leaves bytes behind. `objectsRead` is how many side-list entries it took.
struct UpgradedPayload {
    ScriptPayload payload;
    std::size_t objectsRead = 0;
};
TextResult<UpgradedPayload> UpgradePayload(const ScriptClassRef& type, std::span<const std::uint8_t> payload,
                                           std::span<const ScriptObject> objects);
