#pragma once
// The shared context of one processing graph: the attribute store, the
// attribute pool and the image pool, the node factories that make nodes by
// type name, and one run queue per source node.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitRefCounted.h"

#include <cstdint>

class ImagePool;
struct KitMutexHandle;

namespace ZEDI::Kit {

class AttributePool;
class AttributeStore;
class BaseNode;
class INode;
class ISourceNode;
class RunQueue;

class NodeFactory {
public:
    virtual ~NodeFactory() = default;
    // A new node with count 0, or none.
    virtual BaseNode* Create() = 0;
    virtual const char* GetName() const = 0;
};

class GraphCore : public KitRefCounted {
public:
    GraphCore();
    ~GraphCore() override;

    // Takes ownership when it answers true; false for none or a name already
    // registered (the caller keeps the factory).
    bool RegisterNodeFactory(NodeFactory* factory);
    // The new node's facade (count 0) with its graph set to this core; none
    // when no factory has the name or the node has no "INode" interface.
    INode* CreateNode(const char* typeName);
    // Makes the source's run queue and hands it to the source.
    bool AddSourceNode(ISourceNode* source);
    // Deactivates the source's run queue, waits for a drain under way, stops
    // the source's chain and takes the queue back.
    bool RemoveSourceNode(ISourceNode* source);
    void Clear();
    // Appends, with a counted reference, every node downstream of a source
    // whose name equals name, once per path that reaches it.
    void FindNodes(const char* name, KitArray<INode*>& result);
    // Drops the attributes every node downstream of a source has seen.
    uint32_t ReleaseOldAttributes();

    AttributeStore* GetAttributeStore() const { return store_; }
    AttributePool* GetAttributePool() const { return attributePool_; }
    ImagePool* GetImagePool() const { return imagePool_; }
    uint32_t GetSourceCount() const;

private:
    // Takes every run queue out of the list after deactivating it.
    void DetachAllRunQueues(KitArray<RunQueue*>& detached);

    KitArray<RunQueue*> runQueues_;
    KitArray<NodeFactory*> factories_;
    AttributeStore* store_;
    AttributePool* attributePool_;
    ImagePool* imagePool_;
    KitMutexHandle* sourceListMutex_;
    KitMutexHandle* factoryListMutex_;
};

// A core with the built-in node and attribute types registered, count 0.
GraphCore* CreateGraphCore();

}  // namespace ZEDI::Kit
