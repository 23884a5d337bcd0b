#pragma once
// The active data set as the usage analytics see it: the target ids of its
// image targets and the parts of its multi targets.

#include "ZEDI/Analytics/AnalyticsTrackableRegistry.h"

namespace ZEDI {

class DataSetImpl;
class Trackable;

class UsageDataSetView final : public Kit::AnalyticsDataSetView {
public:
    explicit UsageDataSetView(DataSetImpl& dataSet) : dataSet_(dataSet) {}

    bool ImageTargetId(uint32_t id, std::string& targetId) const override;
    bool MultiTargetParts(uint32_t id, std::vector<Part>& parts) const override;

private:
    // Among the data set's trackables, parts not included.
    Trackable* Find(uint32_t id) const;

    DataSetImpl& dataSet_;
};

}  // namespace ZEDI
