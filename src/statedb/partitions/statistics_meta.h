/*
 * Keeps six nullable strings, a flag and a time behind plain accessors, with two stored forms that
 * both need a change when a field is added: a versioned blob through Serialize and Deserialize,
 * and JSON through VisitFields. The time is held as an int32 count of seconds and converted at the
 * accessors, so FirstStart can return a coarser value than SetFirstStart was given.
 */
#pragma once
// Install and identity data of the player, written at the first start and by attribution data.

#include <cstdint>

#include "engine/system/date_time.h"
#include "foundation/data_stream.h"

class StatisticsMeta {
public:
    const NullableString& InstallVersion() const { return installVersion; }
    void SetInstallVersion(NullableString version) { installVersion = std::move(version); }
    const NullableString& ABGroup() const { return abGroup; }
    void SetABGroup(NullableString group) { abGroup = std::move(group); }
    const NullableString& Platform() const { return platform; }
    void SetPlatform(NullableString name) { platform = std::move(name); }
    const NullableString& AppsFlyerId() const { return appsFlyerId; }
    void SetAppsFlyerId(NullableString id) { appsFlyerId = std::move(id); }
    const NullableString& IDFA() const { return idfa; }
    void SetIDFA(NullableString id) { idfa = std::move(id); }
    const NullableString& ZVID() const { return zvid; }
    void SetZVID(NullableString id) { zvid = std::move(id); }

    engine::DateTime FirstStart() const;
    // Zero is the default and stands for no recorded start; negative values count as unset too.
    bool HasFirstStart() const { return firstStart > 0; }
    void SetFirstStart(engine::DateTime dateTime);

    bool IsPreviewUser() const { return isPreviewUser; }
    void SetPreviewUser(bool flag) { isPreviewUser = flag; }

    // Blob version 5: six strings, the preview flag, then the first start (the flag comes first
    // in the blob, unlike in the JSON form).
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    // Serves reading and writing alike, since the visitor is handed the members themselves. The
    // strings are the keys of the JSON form, so renaming one cuts off data stored under the old
    // key.
    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("installVersion", installVersion);
        fields("abGroup", abGroup);
        fields("platform", platform);
        fields("appsFlyerId", appsFlyerId);
        fields("idfa", idfa);
        fields("zvid", zvid);
        fields("firstStart", firstStart);
        fields("isPreviewUser", isPreviewUser);
    }

private:
    NullableString installVersion;
    NullableString abGroup;
    NullableString platform;
    NullableString appsFlyerId;
    NullableString idfa;
    NullableString zvid;
    std::int32_t firstStart = 0;
    bool isPreviewUser = false;
};
