#pragma once

// Collects the instance IDs reachable through strong references (meta flag
// kStrongPPtrMask), depth first, loading objects as needed.

#include <set>

#include "Runtime/Serialize/RemapPPtrTransfer.h"

class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    explicit IDCollectorFunctor(std::set<int>& instanceIDs) : m_InstanceIDs(instanceIDs) {}

    // Never changes the ID.
    int GenerateInstanceID(int oldInstanceID, uint32_t metaFlags) override;

private:
    std::set<int>& m_InstanceIDs;
};
