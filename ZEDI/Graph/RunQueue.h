#pragma once
// The item that travels along a source's connections during one frame: each
// node without a worker that receives it queues itself, and the source then
// drains the queue on its own thread, running the nodes in the order they
// were appended (breadth first).

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitRefCounted.h"

#include <atomic>

struct KitMutexHandle;

namespace ZEDI::Kit {

class BaseNode;
class ISourceNode;

class RunQueue : public KitRefCounted {
public:
    // Holds a reference on the source.
    explicit RunQueue(ISourceNode* source);
    ~RunQueue() override;

    virtual bool IsActive() const;

    // Queues node with a reference, also when it is queued already.
    bool Append(BaseNode* node);
    // Triggers the queued nodes, and those they queue, until the queue is
    // empty (true) or becomes inactive (false).
    static bool Drain(ISourceNode* source);

    ISourceNode* GetSource() const { return source_; }
    uint32_t GetQueuedCount() const;
    // A drain under way stops after the node it is running.
    void Deactivate();
    // Returns once no drain is under way.
    void AwaitDrain();

private:
    ISourceNode* source_;
    KitArray<BaseNode*> queue_;
    std::atomic<bool> active_{true};
    KitMutexHandle* queueMutex_;
    KitMutexHandle* drainMutex_;
};

// One frame of a source: triggers the source with its run queue and drains
// it. False when the source has no active run queue.
bool RunSource(ISourceNode* source);

}  // namespace ZEDI::Kit
