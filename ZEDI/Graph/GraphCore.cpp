#include "ZEDI/Graph/GraphCore.h"

#include "ZEDI/Base/ImagePool.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/BuiltinTypes.h"
#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Graph/ISourceNode.h"
#include "ZEDI/Graph/RunQueue.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <cstdint>
#include <cstring>

namespace ZEDI::Kit {

namespace {

// The graph has no cycles; a node reached along two paths is visited once:
// the walk marks every node it visits and clears the marks when it ends.
class MarkingWalk {
public:
    MarkingWalk() = default;
    MarkingWalk(const MarkingWalk&) = delete;
    MarkingWalk& operator=(const MarkingWalk&) = delete;
    ~MarkingWalk()
    {
        for (BaseNode* node : marked_) {
            node->SetGraphMark(false);
        }
    }

    template <typename Visit>
    void FromSource(RunQueue* queue, const Visit& visit)
    {
        INode* start = QueryInterfaceAs<INode>(queue->GetSource());
        if (start != nullptr) {
            Downstream(start, visit);
        }
    }

private:
    template <typename Visit>
    void Downstream(INode* node, const Visit& visit)
    {
        BaseNode* base = node->GetNode();
        if (base->IsGraphMarked()) {
            return;
        }
        // Without room to remember it the node stays unmarked (and may be visited again).
        if (marked_.Append(base)) {
            base->SetGraphMark(true);
        }
        visit(node);
        for (uint32_t i = 0; i < node->GetOutputCount(); ++i) {
            InputPort* input = node->GetOutput(i)->GetConnection();
            if (input != nullptr) {
                Downstream(input->GetNodeInterface(), visit);
            }
        }
    }

    KitArray<BaseNode*> marked_;
};

// Outside the source-list lock: the drain of a frame in flight may need it
// (the reporter's clean-up) before it lets go of the drain lock.
void StopAndRelease(KitArray<RunQueue*>& queues)
{
    for (RunQueue* queue : queues) {
        queue->AwaitDrain();
        queue->GetSource()->StopAll();
    }
    for (RunQueue* queue : queues) {
        queue->GetSource()->ClearRunQueue();
    }
    for (RunQueue* queue : queues) {
        KitReleaseObject(queue);
    }
    queues.Clear();
}

}  // namespace

GraphCore::GraphCore()
    : store_(new AttributeStore()),
      attributePool_(new AttributePool()),
      imagePool_(new ImagePool()),
      sourceListMutex_(KitMutexCreate()),
      factoryListMutex_(KitMutexCreate())
{
}

GraphCore::~GraphCore()
{
    delete store_;
    delete imagePool_;
    delete attributePool_;
    KitMutexDestroy(factoryListMutex_);
    KitMutexDestroy(sourceListMutex_);
    for (NodeFactory* factory : factories_) {
        delete factory;
    }
    for (RunQueue* queue : runQueues_) {
        KitReleaseObject(queue);
    }
}

bool GraphCore::RegisterNodeFactory(NodeFactory* factory)
{
    if (factory == nullptr) {
        return false;
    }
    KitMutexGuard lock(factoryListMutex_);
    for (NodeFactory* registered : factories_) {
        if (std::strcmp(registered->GetName(), factory->GetName()) == 0) {
            return false;
        }
    }
    return factories_.Append(factory);
}

INode* GraphCore::CreateNode(const char* typeName)
{
    KitMutexGuard lock(factoryListMutex_);
    for (NodeFactory* factory : factories_) {
        if (std::strcmp(factory->GetName(), typeName) != 0) {
            continue;
        }
        BaseNode* node = factory->Create();
        if (node == nullptr) {
            return nullptr;
        }
        INode* facade = QueryInterfaceAs<INode>(node);
        if (facade == nullptr) {
            delete node;
            return nullptr;
        }
        node->SetGraph(this);
        return facade;
    }
    return nullptr;
}

bool GraphCore::AddSourceNode(ISourceNode* source)
{
    if (source == nullptr) {
        return false;
    }
    KitMutexGuard lock(sourceListMutex_);
    for (RunQueue* queue : runQueues_) {
        if (queue->GetSource() == source) {
            return false;
        }
    }
    auto* queue = new RunQueue(source);
    if (!runQueues_.Append(queue)) {
        delete queue;
        return false;
    }
    queue->AddRef();
    source->SetRunQueue(queue);
    return true;
}

bool GraphCore::RemoveSourceNode(ISourceNode* source)
{
    KitArray<RunQueue*> removed;
    {
        KitMutexGuard lock(sourceListMutex_);
        for (uint32_t i = 0; i < runQueues_.Count(); ++i) {
            RunQueue* queue = runQueues_[i];
            if (queue->GetSource() == source && removed.Append(queue)) {
                queue->Deactivate();
                runQueues_.RemoveAt(i);
                break;
            }
        }
    }
    if (removed.Count() == 0) {
        return false;
    }
    StopAndRelease(removed);
    return true;
}

void GraphCore::DetachAllRunQueues(KitArray<RunQueue*>& detached)
{
    KitMutexGuard lock(sourceListMutex_);
    for (RunQueue* queue : runQueues_) {
        queue->Deactivate();
        if (!detached.Append(queue)) {
            // No room to defer: wait here rather than leak the queue.
            queue->AwaitDrain();
            queue->GetSource()->StopAll();
            queue->GetSource()->ClearRunQueue();
            KitReleaseObject(queue);
        }
    }
    runQueues_.Clear();
}

void GraphCore::Clear()
{
    {
        KitMutexGuard lock(factoryListMutex_);
        for (NodeFactory* factory : factories_) {
            delete factory;
        }
        factories_.Clear();
    }
    KitArray<RunQueue*> detached;
    DetachAllRunQueues(detached);
    StopAndRelease(detached);
    store_->Clear();
    attributePool_->Clear();
    imagePool_->Clear();
}

void GraphCore::FindNodes(const char* name, KitArray<INode*>& result)
{
    KitMutexGuard lock(sourceListMutex_);
    MarkingWalk walk;
    for (RunQueue* queue : runQueues_) {
        walk.FromSource(queue, [&](INode* node) {
            if (name != nullptr && std::strcmp(node->GetName().CStr(), name) == 0 && result.Append(node)) {
                node->AddRef();
            }
        });
    }
}

uint32_t GraphCore::ReleaseOldAttributes()
{
    uint64_t oldest = UINT64_MAX;
    {
        KitMutexGuard lock(sourceListMutex_);
        MarkingWalk walk;
        for (RunQueue* queue : runQueues_) {
            walk.FromSource(queue, [&](INode* node) {
                const uint64_t seen = node->GetNode()->GetSeenSequence();
                if (seen < oldest) {
                    oldest = seen;
                }
            });
        }
    }
    // Outside the lock: dropping attributes may run data-block releasers.
    return store_->ReleaseOlderThan(oldest);
}

uint32_t GraphCore::GetSourceCount() const
{
    KitMutexGuard lock(sourceListMutex_);
    return runQueues_.Count();
}

GraphCore* CreateGraphCore()
{
    auto* core = new GraphCore();
    RegisterBuiltinNodeTypes(core);
    RegisterBuiltinAttributeTypes(core->GetAttributePool());
    return core;
}

}  // namespace ZEDI::Kit
