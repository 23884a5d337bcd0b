#pragma once

// The open-addressing table from instance ID to live object: Jenkins hash,
// triangular probing over a power-of-two bucket array kept at most half full,
// tombstones on erase and a shrink check on the next insertion.

#include <cstddef>
#include <cstdint>

class Object;

class InstanceIDMap
{
public:
    static constexpr int kEmptyKey = -1;
    static constexpr int kDeletedKey = -2;
    static constexpr size_t kMinimumBucketCount = 32;

    // Sized for the expected number of entries (at least 32 buckets).
    explicit InstanceIDMap(size_t expectedEntries);
    ~InstanceIDMap();

    InstanceIDMap(const InstanceIDMap&) = delete;
    InstanceIDMap& operator=(const InstanceIDMap&) = delete;

    // False, keeping the existing entry, when the key is present (or is one of the two reserved keys).
    bool Insert(int key, Object* object);
    void Erase(int key);
    // Erases the key only while it maps to this object.
    void EraseIfMapsTo(int key, const Object* object);
    Object* Find(int key) const;

    size_t GetBucketCount() const { return m_BucketCount; }
    // Occupied buckets, deleted ones included.
    size_t GetElementCount() const { return m_Elements; }
    size_t GetDeletedCount() const { return m_Deleted; }
    size_t GetLiveCount() const { return m_Elements - m_Deleted; }

    static uint32_t Hash(uint32_t key);

    // Visits the live entries in bucket order.
    template<class Visitor>
    void ForEach(Visitor&& visit) const
    {
        for (size_t i = 0; i < m_BucketCount; ++i)
        {
            if (m_Buckets[i].key != kEmptyKey && m_Buckets[i].key != kDeletedKey)
                visit(m_Buckets[i].key, m_Buckets[i].object);
        }
    }

private:
    struct Bucket
    {
        int key;
        Object* object;
    };

    // The bucket holding the key, or the insert position when absent.
    size_t Probe(int key, bool& found) const;
    // A null object erases whatever the key maps to.
    void EraseMatching(int key, const Object* object);
    void GrowIfNeeded();
    void ShrinkIfNeeded();
    void Rebuild(size_t bucketCount);
    void SetBuckets(Bucket* buckets, size_t bucketCount);

    Bucket* m_Buckets;
    size_t m_BucketCount;
    size_t m_Elements;
    size_t m_Deleted;
    size_t m_GrowThreshold;
    size_t m_ShrinkThreshold;
    bool m_ConsiderShrinking;
};
