#pragma once
// The two handles the tracker's half attaches to each of its image targets.

#include "ZEDI/ImageTargets/DataSets/ButtonDefinitionList.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTargetHandle.h"

struct TrackerImageTargetHandles
{
    TrackerImageTargetHandles(TrackerImageTarget* target, TrackerNFT4_DataSet* dataSet)
        : target(target, dataSet), buttons(target, dataSet)
    {
    }

    TrackerImageTargetHandle target;
    ButtonDefinitionList buttons;
};
