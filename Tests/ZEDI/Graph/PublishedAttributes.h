#pragma once
// Attributes a test pushes into a graph's store as a camera would publish them.

#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/GraphCore.h"

#include <optional>

// False when the pool has no attribute to give.
inline bool PushVec2Attribute(ZEDI::Kit::GraphCore& graph, const char* name, const char* source, float x, float y,
                              std::optional<double> creationTime = std::nullopt)
{
    auto* item = graph.GetAttributePool()->Acquire<ZEDI::Kit::AttributeVec2F>();
    if (item == nullptr) {
        return false;
    }
    item->AddRef();
    const float value[2] = {x, y};
    item->SetName(name);
    item->SetSource(source);
    if (creationTime) {
        item->SetCreationTime(*creationTime);
    }
    item->SetValue(value);
    graph.GetAttributeStore()->Push(item);
    KitReleaseObject(item);
    return true;
}
