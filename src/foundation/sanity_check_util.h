#pragma once
// Shared data self-checks of config assets. Each reports every problem it finds through the
// check logger and answers whether the data passed.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/data_stream.h"
#include "foundation/sanity_check_logger.h"

class SanityCheckUtil {
public:
    template <class T>
    using idExtractor = std::function<std::string(const T&)>;

    // One asset as the data tools list it: its name and the asset itself.
    template <class T>
    struct Asset {
        std::string name;
        const T* asset = nullptr;
    };

    // False, with "Link <name> is empty." for a null or empty link or "Link <name> contains
    // spaces." for one with a blank in it; true otherwise.
    static bool checkLink(const NullableString& link, std::string_view name, const void* context, ISanityCheckLogger& logger);

    // Walks the assets in order and keeps the first of each id; every later asset with an id seen
    // before is reported (the duplicate, then the first and the second occurrence) and makes the
    // answer false. `typeName` names T in the report.
    template <class T>
    static bool checkDuplicates(std::span<const Asset<T>> assets, std::string_view typeName, ISanityCheckLogger& logger,
                                const idExtractor<T>& extractId) {
        bool passed = true;
        std::unordered_map<std::string, const Asset<T>*> firstById;
        for (const Asset<T>& entry : assets) {
            if (!entry.asset) continue;
            const std::string id = extractId(*entry.asset);
            const auto [found, inserted] = firstById.emplace(id, &entry);
            if (inserted) continue;
            passed = false;
            logger.Log("Found duplicate id of type: " + std::string(typeName) + "  id: " + id, entry.asset);
            logger.Log("First occurence: " + found->second->name, found->second->asset);
            logger.Log("Second occurence: " + entry.name, entry.asset);
        }
        return passed;
    }
};
