#pragma once

// The objects a level needs loaded before its own: the object with local
// file ID 1 of each level's shared-asset file.

#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"

class PreloadData : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(PreloadData, NamedObject, 150, false)
    ZORVO_DECLARE_SERIALIZE(PreloadData)
public:
    explicit PreloadData(MemoryLabel label) : NamedObject(label) {}

    // Holding the list keeps nothing loaded in the unused-asset sweep.
    bool SkipsReferenceScan() const override { return true; }

    std::vector<PPtr<Object>> m_Assets;
};

ZORVO_DECLARE_CLASS_REGISTRATION(PreloadData);
