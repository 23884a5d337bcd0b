#pragma once

#include <cstdint>

using dtPolyRef = uint32_t;
using dtTileRef = uint32_t;

// Node flags sit in the top two bits of the parent word.
inline constexpr uint32_t DT_NODE_OPEN = 1u << 30;
inline constexpr uint32_t DT_NODE_CLOSED = 1u << 31;
inline constexpr uint32_t DT_NODE_PARENT_MASK = (1u << 30) - 1;
// Node indices are 16-bit with 0xFFFF as the end marker.
inline constexpr int DT_MAX_POOL_NODES = 0xFFFE;
inline constexpr uint16_t DT_NULL_NODE_INDEX = 0xFFFF;

struct dtNode
{
    // Searches that need no position keep the edge that led here in pos[0].
    float pos[3];
    float cost;
    float total;
    uint32_t parentAndFlags;
    dtPolyRef id;

    uint32_t parent() const { return parentAndFlags & DT_NODE_PARENT_MASK; }
    void setParent(uint32_t index) { parentAndFlags = (parentAndFlags & ~DT_NODE_PARENT_MASK) | (index & DT_NODE_PARENT_MASK); }
    bool hasFlag(uint32_t flag) const { return (parentAndFlags & flag) != 0; }
    void setFlag(uint32_t flag) { parentAndFlags |= flag; }
    void clearFlag(uint32_t flag) { parentAndFlags &= ~flag; }
};

inline uint32_t dtHashRef(dtPolyRef ref)
{
    uint32_t a = ref;
    a += ~(a << 15);
    a ^= (a >> 10);
    a += (a << 3);
    a ^= (a >> 6);
    a += ~(a << 11);
    a ^= (a >> 16);
    return a;
}

// Preallocated search nodes with a small hash from polygon reference to node.
class dtNodePool
{
public:
    // maxNodes at most DT_MAX_POOL_NODES; hashSize a power of two. isValid() tells whether the arrays were allocated.
    dtNodePool(int maxNodes, int hashSize);
    ~dtNodePool();
    dtNodePool(const dtNodePool&) = delete;
    dtNodePool& operator=(const dtNodePool&) = delete;

    bool isValid() const { return m_Nodes != nullptr && m_First != nullptr && m_Next != nullptr; }
    void clear();
    // Null when the pool is full.
    dtNode* getNode(dtPolyRef id);
    dtNode* findNode(dtPolyRef id) const;
    uint32_t getNodeIdx(const dtNode* node) const
    {
        return node == nullptr ? 0 : static_cast<uint32_t>(node - m_Nodes) + 1;
    }
    dtNode* getNodeAtIdx(uint32_t index) const { return index == 0 ? nullptr : &m_Nodes[index - 1]; }
    int getMaxNodes() const { return m_MaxNodes; }
    int getNodeCount() const { return m_NodeCount; }

private:
    uint32_t bucketOf(dtPolyRef id) const { return dtHashRef(id) & static_cast<uint32_t>(m_HashSize - 1); }
    dtNode* findInBucket(dtPolyRef id, uint32_t bucket) const;

    dtNode* m_Nodes;
    uint16_t* m_First;
    uint16_t* m_Next;
    int m_MaxNodes;
    int m_HashSize;
    int m_NodeCount;
};

// Inline: every neighbour a search looks at is looked up here.
inline dtNode* dtNodePool::findInBucket(dtPolyRef id, uint32_t bucket) const
{
    for (uint16_t i = m_First[bucket]; i != DT_NULL_NODE_INDEX; i = m_Next[i])
        if (m_Nodes[i].id == id)
            return &m_Nodes[i];
    return nullptr;
}

inline dtNode* dtNodePool::findNode(dtPolyRef id) const
{
    return findInBucket(id, bucketOf(id));
}

inline dtNode* dtNodePool::getNode(dtPolyRef id)
{
    // One hash for the look-up and the insertion.
    const uint32_t bucket = bucketOf(id);
    if (dtNode* existing = findInBucket(id, bucket))
        return existing;
    if (m_NodeCount >= m_MaxNodes)
        return nullptr;
    const uint16_t i = static_cast<uint16_t>(m_NodeCount++);
    dtNode* node = &m_Nodes[i];
    node->parentAndFlags = 0;
    node->cost = 0;
    node->total = 0;
    node->id = id;
    m_Next[i] = m_First[bucket];
    m_First[bucket] = i;
    return node;
}

// Binary min-heap of nodes keyed by their total.
class dtNodeQueue
{
public:
    explicit dtNodeQueue(int capacity);
    ~dtNodeQueue();
    dtNodeQueue(const dtNodeQueue&) = delete;
    dtNodeQueue& operator=(const dtNodeQueue&) = delete;

    bool isValid() const { return m_Heap != nullptr; }
    void clear() { m_Size = 0; }
    bool empty() const { return m_Size == 0; }
    dtNode* top() const { return m_Heap[0]; }
    // A push beyond the capacity is dropped.
    void push(dtNode* node);
    dtNode* pop();
    // Re-sorts a node whose total dropped; nothing when it is not queued.
    void modify(dtNode* node);
    int getCapacity() const { return m_Capacity; }

private:
    void bubbleUp(int i, dtNode* node);
    void trickleDown(int i, dtNode* node);

    dtNode** m_Heap;
    int m_Capacity;
    int m_Size;
};

// Inline: every step of a search pushes and pops.
inline void dtNodeQueue::bubbleUp(int i, dtNode* node)
{
    int parent = (i - 1) / 2;
    while (i > 0 && m_Heap[parent]->total > node->total)
    {
        m_Heap[i] = m_Heap[parent];
        i = parent;
        parent = (i - 1) / 2;
    }
    m_Heap[i] = node;
}

inline void dtNodeQueue::trickleDown(int i, dtNode* node)
{
    int child = i * 2 + 1;
    while (child < m_Size)
    {
        if (child + 1 < m_Size && m_Heap[child]->total > m_Heap[child + 1]->total)
            child++;
        m_Heap[i] = m_Heap[child];
        i = child;
        child = i * 2 + 1;
    }
    bubbleUp(i, node);
}

inline void dtNodeQueue::push(dtNode* node)
{
    if (m_Size >= m_Capacity)
        return;
    m_Size++;
    bubbleUp(m_Size - 1, node);
}

inline dtNode* dtNodeQueue::pop()
{
    dtNode* result = m_Heap[0];
    m_Size--;
    if (m_Size > 0)
        trickleDown(0, m_Heap[m_Size]);
    return result;
}

// A node pool and an open list used together by the Dijkstra searches: each
// node keeps the edge that led to it in pos[0].
class dtNodeSearchSet
{
public:
    dtNodeSearchSet(dtNodePool& pool, dtNodeQueue& queue) : m_Pool(pool), m_Queue(queue) {}

    bool isClosed(dtPolyRef ref) const
    {
        const dtNode* node = m_Pool.findNode(ref);
        return node != nullptr && node->hasFlag(DT_NODE_CLOSED);
    }
    // A closed node, or one not above the value, is left alone; a full pool drops the reference silently.
    void pushOrImprove(dtPolyRef ref, float value, const dtNode* parent, int edge);
    bool empty() const { return m_Queue.empty(); }
    dtNode* popAndClose();
    dtNode* parentOf(const dtNode* node) const { return m_Pool.getNodeAtIdx(node->parent()); }

private:
    dtNodePool& m_Pool;
    dtNodeQueue& m_Queue;
};
