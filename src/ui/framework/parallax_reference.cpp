/*
 * Resolves the rectangle to follow, either from the stored handle or by calling a source function
 * shared by all references. The source is asked on each call and its result is not cached, so a
 * replaced or removed source takes effect at once.
 */
#include "ui/framework/parallax_reference.h"

namespace {

std::function<engine::RectTransform*()>& StationReferenceSource() {
    static std::function<engine::RectTransform*()> source;
    return source;
}

}  // namespace

void ParallaxReference::SetStationReferenceSource(std::function<engine::RectTransform*()> source) {
    StationReferenceSource() = std::move(source);
}

engine::RectTransform* ParallaxReference::Reference() const {
    switch (type) {
        case ReferenceType::Transform:
            return reference.Get();
        case ReferenceType::StationContext: {
            const std::function<engine::RectTransform*()>& source = StationReferenceSource();
            return source ? source() : nullptr;
        }
    }
    return nullptr;
}

bool ParallaxReference::DoSanityCheck(const void* context, ISanityCheckLogger& log) const {
    // A StationContext reference passes even with no source installed, because that source is only
    // set at run time.
    if (type == ReferenceType::Transform && !reference.Exists()) {
        log.Log("ParralaxReference of Type Transform is null!", context);
        return false;
    }
    return true;
}
