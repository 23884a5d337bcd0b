#include "External/NavMeshLib/Core/Include/NavNode.h"

#include <cstring>

#include "External/NavMeshLib/Core/Include/NavAlloc.h"

dtNodePool::dtNodePool(int maxNodes, int hashSize)
    : m_Nodes(nullptr), m_First(nullptr), m_Next(nullptr), m_MaxNodes(maxNodes), m_HashSize(hashSize), m_NodeCount(0)
{
    if (maxNodes <= 0 || maxNodes > DT_MAX_POOL_NODES || hashSize <= 0 || (hashSize & (hashSize - 1)) != 0)
    {
        m_MaxNodes = 0;
        return;
    }
    m_Nodes = static_cast<dtNode*>(dtAlloc(sizeof(dtNode) * static_cast<size_t>(maxNodes)));
    m_Next = static_cast<uint16_t*>(dtAlloc(sizeof(uint16_t) * static_cast<size_t>(maxNodes)));
    m_First = static_cast<uint16_t*>(dtAlloc(sizeof(uint16_t) * static_cast<size_t>(hashSize)));
    if (!isValid())
        return;
    std::memset(m_Nodes, 0, sizeof(dtNode) * static_cast<size_t>(maxNodes));
    std::memset(m_First, 0xff, sizeof(uint16_t) * static_cast<size_t>(hashSize));
    std::memset(m_Next, 0xff, sizeof(uint16_t) * static_cast<size_t>(maxNodes));
}

dtNodePool::~dtNodePool()
{
    dtFree(m_Nodes);
    dtFree(m_Next);
    dtFree(m_First);
}

void dtNodePool::clear()
{
    std::memset(m_First, 0xff, sizeof(uint16_t) * static_cast<size_t>(m_HashSize));
    m_NodeCount = 0;
}

dtNodeQueue::dtNodeQueue(int capacity) : m_Heap(nullptr), m_Capacity(capacity > 0 ? capacity : 0), m_Size(0)
{
    if (m_Capacity > 0)
        m_Heap = static_cast<dtNode**>(dtAlloc(sizeof(dtNode*) * static_cast<size_t>(m_Capacity + 1)));
    if (m_Heap == nullptr)
        m_Capacity = 0;
}

dtNodeQueue::~dtNodeQueue()
{
    dtFree(m_Heap);
}

void dtNodeQueue::modify(dtNode* node)
{
    for (int i = 0; i < m_Size; ++i)
    {
        if (m_Heap[i] == node)
        {
            bubbleUp(i, node);
            return;
        }
    }
}

void dtNodeSearchSet::pushOrImprove(dtPolyRef ref, float value, const dtNode* parent, int edge)
{
    dtNode* existing = m_Pool.findNode(ref);
    if (existing != nullptr)
    {
        if (existing->hasFlag(DT_NODE_CLOSED) || !(existing->total > value))
            return;
        existing->total = value;
        existing->setParent(m_Pool.getNodeIdx(parent));
        existing->pos[0] = static_cast<float>(edge);
        m_Queue.modify(existing);
        return;
    }
    dtNode* node = m_Pool.getNode(ref);
    if (node == nullptr)
        return;
    node->total = value;
    node->setParent(m_Pool.getNodeIdx(parent));
    node->pos[0] = static_cast<float>(edge);
    node->setFlag(DT_NODE_OPEN);
    m_Queue.push(node);
}

dtNode* dtNodeSearchSet::popAndClose()
{
    dtNode* node = m_Queue.pop();
    node->clearFlag(DT_NODE_OPEN);
    node->setFlag(DT_NODE_CLOSED);
    return node;
}
