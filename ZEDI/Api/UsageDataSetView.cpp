#include "ZEDI/Api/UsageDataSetView.h"

#include "ZEDI/Api/DataSetImpl.h"
#include "ZEDI/Api/ImageTargetFront.h"
#include "ZEDI/Api/MultiTargetFront.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetImpl.h"

namespace ZEDI {

namespace {

std::string TargetIdOf(const ImageTargetFront& target)
{
    const Kit::ImageTargetImpl* internal = target.getInternal();
    return internal != nullptr ? std::string(internal->GetTargetIdentifier().CStr()) : std::string();
}

}  // namespace

Trackable* UsageDataSetView::Find(uint32_t id) const
{
    for (int32_t i = 0; i < dataSet_.getNumTrackables(); ++i) {
        Trackable* trackable = dataSet_.getTrackable(i);
        if (uint32_t(trackable->getId()) == id) {
            return trackable;
        }
    }
    return nullptr;
}

bool UsageDataSetView::ImageTargetId(uint32_t id, std::string& targetId) const
{
    const Trackable* trackable = Find(id);
    if (trackable == nullptr || !trackable->isOfType(kTypeImageTargetFront)) {
        return false;
    }
    targetId = TargetIdOf(static_cast<const ImageTargetFront&>(*trackable));
    return true;
}

bool UsageDataSetView::MultiTargetParts(uint32_t id, std::vector<Part>& parts) const
{
    const Trackable* trackable = Find(id);
    if (trackable == nullptr || !trackable->isOfType(kTypeMultiTargetFront)) {
        return false;
    }
    parts.clear();
    for (const ImageTargetFront* part : static_cast<const MultiTargetFront&>(*trackable).getParts()) {
        parts.push_back({uint32_t(part->getId()), part->getName(), part->getType(), TargetIdOf(*part)});
    }
    return true;
}

}  // namespace ZEDI
