#pragma once
// The registration table behind the command and condition registries. C++ has no reflection, so
// each concrete class declares itself with a static `Definition()` (its stored type tag, its
// editor name and the layout of its current payload) and is added to a registry explicitly; the
// order of registration decides which of two classes with the same tag wins (the first).
//
// The field list describes the current payload after its int32 version, in stored order, so a
// text authoring tool can print and parse the blob of any registered class without knowing it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

enum class ScriptFieldType {
    Int32,
    Bool,
    Double,
    String,
    StringList,           // int32 count, then that many strings
    ObjectReference,      // no bytes; one entry of the side list
    ObjectReferenceList,  // int32 count, then that many side-list entries
    ConditionList,        // an embedded condition list
    ConditionListArray,   // int32 count, then that many embedded condition lists
};

struct ScriptField {
    std::string name;
    ScriptFieldType type;
};

struct ScriptClassDefinition {
    std::string uuid;       // upper-case 8-4-4-4-12 hexadecimal groups, written before the payload
    std::string name;       // the editor's menu path, levels separated by "/"
    std::string className;  // for log lines
    std::int32_t version;   // the payload version `Serialize` writes
    std::vector<ScriptField> fields;
};

// True for 36 characters of upper-case hexadecimal groups of 8-4-4-4-12 joined by "-".
bool IsScriptClassUUID(std::string_view uuid);

template <class Base>
struct ScriptClass {
    ScriptClassDefinition definition;
    std::type_index type;
    std::unique_ptr<Base> (*create)();
};

template <class Base>
class ScriptClassTable {
public:
    // Adds T under its definition's uuid unless that uuid is taken or malformed; answers whether
    // it was added.
    template <class T>
    bool Add() {
        ScriptClassDefinition definition = T::Definition();
        if (!IsScriptClassUUID(definition.uuid) || Find(definition.uuid)) return false;
        classes_.push_back({std::move(definition), std::type_index(typeid(T)),
                            []() -> std::unique_ptr<Base> { return std::make_unique<T>(); }});
        return true;
    }

    const ScriptClass<Base>* Find(std::string_view uuid) const {
        for (const auto& entry : classes_) {
            if (entry.definition.uuid == uuid) return &entry;
        }
        return nullptr;
    }

    const ScriptClass<Base>* Find(std::type_index type) const {
        for (const auto& entry : classes_) {
            if (entry.type == type) return &entry;
        }
        return nullptr;
    }

    const std::vector<ScriptClass<Base>>& Classes() const { return classes_; }

private:
    std::vector<ScriptClass<Base>> classes_;
};

// The readable name of an object's class, for log lines about classes that are not registered.
std::string ScriptClassName(const std::type_info& type);
