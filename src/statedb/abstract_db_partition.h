#pragma once
// The base of the three game-state partitions (Statistics, Towers, Inventory): the backend
// partition id, the partition's sequence token, and the game version and database version with
// which the backend stamps a partition it sends down.
//
// `sequenceToken`, `gameVersion` and `v` are the first keys of every partition's JSON form; only
// the token is stored in the blob, at the place each partition's blob gives it.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/data_stream.h"
#include "transactions/jsonlong.h"

// An app version of two to four dot-separated non-negative numbers (major, minor, build,
// revision). Components compare as numbers; a missing component counts below 0, so "1.2" is
// older than "1.2.0".
struct GameVersionNumber {
    std::array<std::int32_t, 4> parts{-1, -1, -1, -1};

    // Nullopt for any text that is not such a version.
    static std::optional<GameVersionNumber> Parse(std::string_view text);

    friend auto operator<=>(const GameVersionNumber&, const GameVersionNumber&) = default;
};

class JsonFieldReader;

class AbstractDBPartition {
public:
    virtual ~AbstractDBPartition() = default;

    // The backend's id of the partition ("statistics", "tower", "inventory"); null for a class that
    // has none.
    virtual std::optional<std::string> PartitionId() const { return std::nullopt; }

    const NullableString& SequenceToken() const { return sequenceToken; }
    void SetSequenceToken(NullableString token) { sequenceToken = std::move(token); }

    // `gameVersion` as a version number; nullopt when the text is none.
    std::optional<GameVersionNumber> GameVersion() const;
    const NullableString& GameVersionText() const { return gameVersion; }
    // `v`, the database version of the data the backend sent.
    std::uint64_t DBVersion() const { return v.ULongValue(); }

    virtual void Serialize(DataStream& stream) const = 0;
    virtual void Deserialize(DataStream& stream) = 0;
    // A debug-display hook; no partition draws anything.
    virtual void Draw() {}

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("sequenceToken", sequenceToken);
        fields("gameVersion", gameVersion);
        if constexpr (std::is_same_v<Fields, JsonFieldReader>) {
            // `u` only says how the value was made, so the backend's JSON may leave it out.
            JsonLongWords words;
            fields("v", words);
            v = jsonlong{words.h, words.l, 1};
        } else {
            fields("v", v);
        }
    }

protected:
    struct JsonLongWords {
        std::int32_t h = 0;
        std::int32_t l = 0;
        template <class Fields>
        void VisitFields(Fields& fields) {
            fields("h", h);
            fields("l", l);
        }
    };

    AbstractDBPartition() = default;
    AbstractDBPartition(const AbstractDBPartition&) = default;
    AbstractDBPartition& operator=(const AbstractDBPartition&) = default;
    AbstractDBPartition(AbstractDBPartition&&) = default;
    AbstractDBPartition& operator=(AbstractDBPartition&&) = default;

    NullableString sequenceToken;
    NullableString gameVersion = std::string("0.0");
    jsonlong v = jsonlong::From(std::uint64_t{0});
};
