/*
 * Builds a run of records on one growing database, so that each continues from the one before, and
 * packs their JSON into the upload form.
 */
#include "record_chain.h"

#include "engine/system/base64.h"

const std::string& RecordChain::Add(std::unique_ptr<ITransaction> record) {
    // Version and token are read before the apply, which moves the database on.
    record->SetDBVersion(db.LatestTransaction());
    if (record->SupportsSequenceToken()) record->SetPreviousToken(db.SequenceToken());
    db.ApplyTransaction(*record);
    jsons.push_back(record->ToJson());
    // The reference holds until the next Add, whose push_back may move the strings; callers copy
    // it.
    return jsons.back();
}

std::string UploadPayload(const std::vector<std::string>& records) {
    std::string text = "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i > 0) text += ",";
        text += records[i];
    }
    text += "]";
    return engine::Base64Encode(engine::ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
