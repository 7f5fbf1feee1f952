#pragma once
// Reading and writing a partition's JSON form through the record field lists. Partition JSON comes
// from the network: it is parsed into a fresh partition, which the caller takes only when every
// value had the right type and the partition's own checks passed. A key that is missing leaves its
// field as the fresh partition has it, since the backend keeps partitions as older clients wrote
// them.

#include <optional>
#include <string>
#include <string_view>

#include "transactions/json_fields.h"

template <class Partition>
std::string PartitionToJson(const Partition& partition) {
    return JsonFieldWriter::Encode(partition).dump();
}

template <class Partition, class Validate>
std::optional<Partition> PartitionFromJson(std::string_view text, std::string& error, Validate&& validate) {
    const OrderedJson parsed = OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Partition partition;
    JsonFieldReader reader(parsed, JsonFieldReader::MissingKeys::KeepField);
    partition.VisitFields(reader);
    if (reader.Failed()) {
        error = reader.Error();
        return std::nullopt;
    }
    error = validate(partition);
    if (!error.empty()) return std::nullopt;
    return partition;
}
