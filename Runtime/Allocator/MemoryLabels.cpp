#include "Runtime/Allocator/MemoryLabels.h"

namespace
{
const char* const kMemoryLabelNames[kMemLabelCount] = {
#define ZORVO_PERMANENT_LABEL_NAME(name) #name,
    ZORVO_PERMANENT_MEMORY_LABELS(ZORVO_PERMANENT_LABEL_NAME)
#undef ZORVO_PERMANENT_LABEL_NAME
    "MemLabelSeperator",
#define ZORVO_TEMPORARY_LABEL_NAME(name) #name "Temp",
    ZORVO_PERMANENT_MEMORY_LABELS(ZORVO_TEMPORARY_LABEL_NAME)
#undef ZORVO_TEMPORARY_LABEL_NAME
};
}

const char* GetMemoryLabelName(MemoryLabel label)
{
    if (label < 0 || label >= kMemLabelCount)
        return "Custom";
    return kMemoryLabelNames[label];
}
