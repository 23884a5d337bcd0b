#include "Runtime/BaseClasses/InstanceIDMap.h"

#include "Runtime/Allocator/MemoryMacros.h"

namespace
{
size_t SmallestBucketCountAbove(size_t entries)
{
    size_t count = InstanceIDMap::kMinimumBucketCount;
    while (static_cast<double>(count) * 0.5 <= static_cast<double>(entries))
        count *= 2;
    return count;
}

size_t BucketCountFor(size_t expectedEntries)
{
    size_t count = InstanceIDMap::kMinimumBucketCount;
    while (count < expectedEntries)
        count *= 2;
    return count;
}
}

InstanceIDMap::InstanceIDMap(size_t expectedEntries)
    : m_Buckets(nullptr), m_BucketCount(0), m_Elements(0), m_Deleted(0), m_GrowThreshold(0), m_ShrinkThreshold(0),
      m_ConsiderShrinking(false)
{
    Rebuild(BucketCountFor(expectedEntries));
}

InstanceIDMap::~InstanceIDMap()
{
    FreeWithLabel(m_Buckets, kMemSTL);
}

uint32_t InstanceIDMap::Hash(uint32_t a)
{
    a = (a + 0x7ed55d16u) + (a << 12);
    a = (a ^ 0xc761c23cu) ^ (a >> 19);
    a = (a + 0x165667b1u) + (a << 5);
    a = (a + 0xd3a2646cu) ^ (a << 9);
    a = (a + 0xfd7046c5u) + (a << 3);
    a = (a ^ 0xb55a4f09u) ^ (a >> 16);
    return a;
}

size_t InstanceIDMap::Probe(int key, bool& found) const
{
    const size_t mask = m_BucketCount - 1;
    size_t bucket = Hash(static_cast<uint32_t>(key)) & mask;
    size_t firstFree = m_BucketCount;
    for (size_t probe = 0; m_Buckets[bucket].key != kEmptyKey; ++probe)
    {
        if (m_Buckets[bucket].key == kDeletedKey)
        {
            if (firstFree == m_BucketCount)
                firstFree = bucket;
        }
        else if (m_Buckets[bucket].key == key)
        {
            found = true;
            return bucket;
        }
        bucket = (bucket + probe + 1) & mask;
    }
    found = false;
    return firstFree != m_BucketCount ? firstFree : bucket;
}

bool InstanceIDMap::Insert(int key, Object* object)
{
    if (key == kEmptyKey || key == kDeletedKey)
        return false;
    GrowIfNeeded();
    bool found = false;
    const size_t position = Probe(key, found);
    if (found)
        return false;
    if (m_Buckets[position].key == kDeletedKey)
        --m_Deleted;
    else
        ++m_Elements;
    m_Buckets[position] = Bucket{key, object};
    return true;
}

void InstanceIDMap::Erase(int key)
{
    EraseMatching(key, nullptr);
}

void InstanceIDMap::EraseIfMapsTo(int key, const Object* object)
{
    EraseMatching(key, object);
}

void InstanceIDMap::EraseMatching(int key, const Object* object)
{
    if (key == kEmptyKey || key == kDeletedKey)
        return;
    bool found = false;
    const size_t position = Probe(key, found);
    if (!found || (object != nullptr && m_Buckets[position].object != object))
        return;
    m_Buckets[position] = Bucket{kDeletedKey, nullptr};
    ++m_Deleted;
    m_ConsiderShrinking = true;
}

Object* InstanceIDMap::Find(int key) const
{
    if (m_Elements == m_Deleted || key == kEmptyKey || key == kDeletedKey)
        return nullptr;
    bool found = false;
    const size_t position = Probe(key, found);
    return found ? m_Buckets[position].object : nullptr;
}

void InstanceIDMap::GrowIfNeeded()
{
    if (m_ConsiderShrinking)
        ShrinkIfNeeded();
    if (m_Elements + 1 <= m_GrowThreshold)
        return;
    if (m_BucketCount >= SmallestBucketCountAbove(m_Elements + 1))
        return;
    Rebuild(SmallestBucketCountAbove(m_Elements - m_Deleted + 1));
}

void InstanceIDMap::ShrinkIfNeeded()
{
    const size_t remaining = m_Elements - m_Deleted;
    if (remaining < m_ShrinkThreshold && m_BucketCount > kMinimumBucketCount)
    {
        size_t count = m_BucketCount / 2;
        while (count > kMinimumBucketCount && static_cast<double>(remaining) < static_cast<double>(count) * 0.2)
            count /= 2;
        Rebuild(count);
    }
    m_ConsiderShrinking = false;
}

void InstanceIDMap::Rebuild(size_t bucketCount)
{
    Bucket* buckets = static_cast<Bucket*>(
        MallocInternal(bucketCount * sizeof(Bucket), alignof(Bucket), kMemSTL, 0, "Runtime/BaseClasses/InstanceIDMap", __LINE__));
    for (size_t i = 0; i < bucketCount; ++i)
        buckets[i] = Bucket{kEmptyKey, nullptr};

    Bucket* oldBuckets = m_Buckets;
    const size_t oldCount = m_BucketCount;
    SetBuckets(buckets, bucketCount);
    for (size_t i = 0; i < oldCount; ++i)
    {
        const Bucket& entry = oldBuckets[i];
        if (entry.key == kEmptyKey || entry.key == kDeletedKey)
            continue;
        bool found = false;
        m_Buckets[Probe(entry.key, found)] = entry;
        ++m_Elements;
    }
    FreeWithLabel(oldBuckets, kMemSTL);
}

void InstanceIDMap::SetBuckets(Bucket* buckets, size_t bucketCount)
{
    m_Buckets = buckets;
    m_BucketCount = bucketCount;
    m_Elements = 0;
    m_Deleted = 0;
    m_GrowThreshold = static_cast<size_t>(static_cast<double>(bucketCount) * 0.5);
    m_ShrinkThreshold = static_cast<size_t>(static_cast<double>(bucketCount) * 0.2);
}
