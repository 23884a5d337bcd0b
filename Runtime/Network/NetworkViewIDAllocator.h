#pragma once

// Hands out view IDs from batches. The server records which player owns each
// batch; a client remembers the batches it was given. IDs are taken from the
// available ranges strictly in order and never returned.

#include "Runtime/Network/NetworkViewID.h"

#include <cstdint>
#include <vector>

class NetworkViewIDAllocator
{
public:
    NetworkViewIDAllocator() { Clear(50, 100, 0, -1); }

    void Clear(int batchSize, int minimumAvailable, int sceneOwner, int ownPlayer);

    int BatchesNeeded() const;
    // Server: a new batch owned by the player; returns its number.
    int AllocateBatch(int owner);
    // Batch 0 leaves out ID 0, which is never handed out. A batch with IDs
    // beyond the largest encodable one is not made available.
    void FeedAvailableBatchOnServer(int batch);
    void FeedAvailableBatchOnClient(int batch);
    bool IsEncodable(int64_t batch) const;
    // Unassigned when nothing is available.
    NetworkViewID AllocateViewID();
    int FindOwner(const NetworkViewID& viewID) const;

    int GetBatchSize() const { return m_BatchSize; }
    int GetMinimumAvailable() const { return m_MinimumAvailable; }
    void SetMinimumAvailable(int minimum) { m_MinimumAvailable = minimum; }
    int GetRequestedBatches() const { return m_RequestedBatches; }
    void SetRequestedBatches(int count) { m_RequestedBatches = count; }
    int GetBatchCount() const { return static_cast<int>(m_BatchOwners.size()); }
    // Server: the batches given to that owner.
    int CountBatchesOf(int owner) const;
    // Whether the batch holding the ID was given to this owner (server side).
    bool IsFromBatchOf(const NetworkViewID& viewID, int owner) const;

private:
    struct Range
    {
        int first;
        int count;
    };

    std::vector<int> m_BatchOwners;
    std::vector<int> m_ReceivedBatches;
    std::vector<Range> m_Available;
    int m_BatchSize = 0;
    int m_MinimumAvailable = 0;
    int m_RequestedBatches = 0;
    int m_OwnPlayer = 0;
    int m_SceneOwner = 0;
};
