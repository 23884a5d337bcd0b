#pragma once
// What the handles of one tracker image target stand for: the target and
// the tracker's half whose modify guard their changes run under.

class TrackerImageTarget;
class TrackerNFT4_DataSet;

class TrackerTargetReference
{
public:
    // Neither is owned.
    TrackerTargetReference(TrackerImageTarget* target, TrackerNFT4_DataSet* dataSet)
        : target_(target), dataSet_(dataSet)
    {
    }

protected:
    TrackerImageTarget* target_;
    TrackerNFT4_DataSet* dataSet_;
};
