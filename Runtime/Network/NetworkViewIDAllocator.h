#pragma once

// Hands out view IDs from batches. The server records which player owns each
// batch, and takes a departed player's batches back to hand out again; a
// client remembers the batches it was given. IDs are taken from the available
// ranges strictly in order and never returned one by one.

#include "Runtime/Network/NetworkViewID.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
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
    // Batch numbers ever made, free ones included.
    int GetBatchCount() const { return static_cast<int>(m_BatchOwners.size()); }
    // Server: the batches given to that owner.
    int CountBatchesOf(int owner) const;
    // Server: the owner's batches come back to be handed out again, but for those inUse(batch) holds.
    void GiveBackBatchesOf(int owner, const std::function<bool(int)>& inUse);
    // Whether the batch holding the ID was given to this owner (server side).
    bool IsFromBatchOf(const NetworkViewID& viewID, int owner) const;

private:
    struct Range
    {
        int first;
        int count;
    };

    // Owner of each batch number ever made, -1 while it is free.
    std::vector<int> m_BatchOwners;
    std::unordered_map<int, std::vector<int>> m_BatchesByOwner;
    std::vector<int> m_FreeBatches;
    std::vector<int> m_ReceivedBatches;
    std::vector<Range> m_Available;
    int m_BatchSize = 0;
    int m_MinimumAvailable = 0;
    int m_RequestedBatches = 0;
    int m_OwnPlayer = 0;
    int m_SceneOwner = 0;
};
