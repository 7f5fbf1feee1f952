#pragma once
// Records that carry one id and store it somewhere in the database: the player's and device's
// ids, achievements, tutorials and surveys.
//
// Binary after the header: string id. JSON: "id".

#include "transactions/records/catalogue_record.h"

template <class Header, void (*Store)(TransactionDB&, const NullableString&)>
class StringIdRecord : public CatalogueRecord<Header> {
public:
    StringIdRecord() = default;
    explicit StringIdRecord(NullableString id) : id(std::move(id)) {}

    const NullableString& Id() const { return id; }

    void Serialize(DataStream& stream) const override {
        Header::Serialize(stream);
        stream.Write(id);
    }

    void Deserialize(DataStream& stream) override {
        Header::Deserialize(stream);
        id = stream.ReadString();
    }

    std::string ToJson() const override {
        auto out = this->template JsonWithHeader<json>();
        out.id = id;
        return ToJsonText(out);
    }

    bool fromJson(std::string_view text) override {
        json parsed;
        if (!this->ParseJson(text, parsed)) return false;
        id = parsed.id;
        return true;
    }

    void Apply(TransactionDBBase& db, bool) override { Store(this->GameDB(db), id); }

    struct json : JsonHeaderOf<Header>::type {
        NullableString id;

        template <class Fields>
        void VisitFields(Fields& fields) {
            JsonHeaderOf<Header>::type::VisitFields(fields);
            fields("id", id);
        }
    };

private:
    NullableString id;
};
