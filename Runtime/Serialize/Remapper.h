#pragma once

// Remapper: the two-way table between persistent instance IDs and their
// places on disk, (file index, local ID). New places get IDs 2 apart after
// the highest given so far; a scene load instead takes one preallocated range
// in which the ID follows from the local ID and nothing is stored.

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Serialize/PoolAllocator.h"

// A tree node of either map fits one pool block.
constexpr size_t kRemapperNodeSize = 64;
constexpr size_t kRemapperPoolBubbleSize = 16384;

struct SerializedObjectIdentifier
{
    int serializedFileIndex = -1;
    int32_t localIdentifierInFile = 0;

    bool operator<(const SerializedObjectIdentifier& other) const
    {
        return std::pair(serializedFileIndex, localIdentifierInFile) <
               std::pair(other.serializedFileIndex, other.localIdentifierInFile);
    }
};

class Remapper
{
public:
    Remapper() = default;
    Remapper(const Remapper&) = delete;
    Remapper& operator=(const Remapper&) = delete;

    // 0 for file index -1; new pairs get the next ID.
    int GetOrCreateInstanceID(const SerializedObjectIdentifier& identifier);
    // 0 when the pair has no ID yet.
    int FindInstanceID(const SerializedObjectIdentifier& identifier) const;
    // False when the ID is not persistent.
    bool InstanceIDToSerializedObjectIdentifier(int instanceID, SerializedObjectIdentifier& identifier) const;
    bool IsMapped(int instanceID) const;
    void Remove(int instanceID);
    // Forgets every pair of the file.
    void RemoveFile(int serializedFileIndex);
    void GetAllInstanceIDsOfFile(int serializedFileIndex, std::set<int>& instanceIDs) const;

    int GetHighestInstanceID() const { return m_HighestInstanceID; }
    void SetHighestInstanceID(int instanceID) { m_HighestInstanceID = instanceID; }

    // Scene loads: IDs firstID + 2 * local ID for the file until cleared.
    void SetPreallocatedRange(int firstID, int lastID, int serializedFileIndex);
    void ClearPreallocatedRange() { SetPreallocatedRange(0, 0, -1); }
    bool IsInPreallocatedRange(int instanceID) const;
    // False for a local ID of the scene file outside its range; such a pair
    // gets an ID past the range, as a pair of another file would.
    bool FitsPreallocatedRange(const SerializedObjectIdentifier& identifier) const;
    int GetPreallocatedFirstID() const { return m_PreallocatedFirst; }
    int GetPreallocatedLastID() const { return m_PreallocatedLast; }
    int GetPreallocatedFileIndex() const { return m_PreallocatedFileIndex; }

private:
    using FileToInstanceIDMap = std::map<SerializedObjectIdentifier, int, std::less<SerializedObjectIdentifier>,
                                         PoolAllocator<std::pair<const SerializedObjectIdentifier, int>>>;
    using InstanceIDToFileMap = std::map<int, SerializedObjectIdentifier, std::less<int>,
                                         PoolAllocator<std::pair<const int, SerializedObjectIdentifier>>>;

    // Both maps' nodes; declared first so that it outlives them.
    MemoryPool m_Pool{false, "Remapper pool", kRemapperNodeSize, kRemapperPoolBubbleSize};
    FileToInstanceIDMap m_FileToInstanceID{std::less<SerializedObjectIdentifier>(),
                                           FileToInstanceIDMap::allocator_type(m_Pool)};
    InstanceIDToFileMap m_InstanceIDToFile{std::less<int>(), InstanceIDToFileMap::allocator_type(m_Pool)};
    int m_HighestInstanceID = 0;
    int m_PreallocatedFirst = 0;
    int m_PreallocatedLast = 0;
    int m_PreallocatedFileIndex = -1;
};
