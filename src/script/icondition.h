#pragma once
// A stored test. `Evaluate` reads the state it tests anew each time; the instance holds only its
// stored parameters.

class DatastreamWithObjects;

class ICondition {
public:
    virtual ~ICondition() = default;

    virtual bool Evaluate() = 0;
    // The payload after the type tag: int32 version, then the fields of that version. `Serialize`
    // always writes the current version; `Deserialize` reads every version the class knows.
    virtual void Serialize(DatastreamWithObjects& stream) = 0;
    virtual void Deserialize(DatastreamWithObjects& stream) = 0;
};
