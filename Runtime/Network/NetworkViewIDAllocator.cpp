#include "Runtime/Network/NetworkViewIDAllocator.h"

#include <algorithm>

void NetworkViewIDAllocator::Clear(int batchSize, int minimumAvailable, int sceneOwner, int ownPlayer)
{
    m_BatchOwners.clear();
    m_BatchesByOwner.clear();
    m_FreeBatches.clear();
    m_ReceivedBatches.clear();
    m_Available.clear();
    // A batch of fewer than one ID would divide by zero in every owner lookup.
    m_BatchSize = std::max(batchSize, 1);
    m_MinimumAvailable = minimumAvailable;
    m_SceneOwner = sceneOwner;
    m_OwnPlayer = ownPlayer;
    m_RequestedBatches = 0;
}

int NetworkViewIDAllocator::BatchesNeeded() const
{
    long long sum = static_cast<long long>(m_BatchSize) * m_RequestedBatches;
    for (const Range& range : m_Available)
        sum += range.count;
    if (sum >= m_MinimumAvailable)
        return 0;
    return static_cast<int>((m_MinimumAvailable - sum + m_BatchSize - 1) / m_BatchSize);
}

int NetworkViewIDAllocator::AllocateBatch(int owner)
{
    int batch = static_cast<int>(m_BatchOwners.size());
    if (m_FreeBatches.empty())
        m_BatchOwners.push_back(owner);
    else
    {
        batch = m_FreeBatches.back();
        m_FreeBatches.pop_back();
        m_BatchOwners[static_cast<size_t>(batch)] = owner;
    }
    m_BatchesByOwner[owner].push_back(batch);
    return batch;
}

void NetworkViewIDAllocator::GiveBackBatchesOf(int owner, const std::function<bool(int)>& inUse)
{
    const auto owned = m_BatchesByOwner.find(owner);
    if (owned == m_BatchesByOwner.end())
        return;
    std::erase_if(owned->second, [&](int batch) {
        if (inUse(batch))
            return false;
        m_BatchOwners[static_cast<size_t>(batch)] = -1;
        m_FreeBatches.push_back(batch);
        return true;
    });
    if (owned->second.empty())
        m_BatchesByOwner.erase(owned);
}

bool NetworkViewIDAllocator::IsEncodable(int64_t batch) const
{
    return batch >= 0 && (batch + 1) * m_BatchSize <= int64_t(NetworkViewID::kMaxAllocatedID) + 1;
}

int NetworkViewIDAllocator::CountBatchesOf(int owner) const
{
    const auto owned = m_BatchesByOwner.find(owner);
    return owned != m_BatchesByOwner.end() ? static_cast<int>(owned->second.size()) : 0;
}

void NetworkViewIDAllocator::FeedAvailableBatchOnServer(int batch)
{
    if (!IsEncodable(batch))
        return;
    if (batch == 0)
        m_Available.push_back({1, m_BatchSize - 1});
    else
        m_Available.push_back({batch * m_BatchSize, m_BatchSize});
}

void NetworkViewIDAllocator::FeedAvailableBatchOnClient(int batch)
{
    if (!IsEncodable(batch))
        return;
    m_ReceivedBatches.push_back(batch);
    m_Available.push_back({batch * m_BatchSize, m_BatchSize});
}

NetworkViewID NetworkViewIDAllocator::AllocateViewID()
{
    while (!m_Available.empty() && m_Available.front().count <= 0)
        m_Available.erase(m_Available.begin());
    if (m_Available.empty())
        return NetworkViewID();
    Range& range = m_Available.front();
    const NetworkViewID result = NetworkViewID::Allocated(static_cast<uint32_t>(range.first));
    ++range.first;
    if (--range.count == 0)
        m_Available.erase(m_Available.begin());
    return result;
}

int NetworkViewIDAllocator::FindOwner(const NetworkViewID& viewID) const
{
    if (viewID.type == NetworkViewID::kSceneType)
        return m_SceneOwner;
    const uint32_t batch = viewID.id / static_cast<uint32_t>(m_BatchSize);
    if (m_ReceivedBatches.empty())
        return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : -1;
    const auto received = std::find(m_ReceivedBatches.begin(), m_ReceivedBatches.end(), static_cast<int>(batch));
    if (received != m_ReceivedBatches.end())
        return m_OwnPlayer;
    return m_SceneOwner;
}

bool NetworkViewIDAllocator::IsFromBatchOf(const NetworkViewID& viewID, int owner) const
{
    if (viewID.type != NetworkViewID::kAllocatedType || viewID.id == 0)
        return false;
    const uint32_t batch = viewID.id / static_cast<uint32_t>(m_BatchSize);
    return batch < m_BatchOwners.size() && m_BatchOwners[batch] == owner;
}
