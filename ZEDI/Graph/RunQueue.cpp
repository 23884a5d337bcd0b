#include "ZEDI/Graph/RunQueue.h"

#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Graph/ISourceNode.h"
#include "ZEDI/Platform/KitPlatform.h"

namespace ZEDI::Kit {

RunQueue::RunQueue(ISourceNode* source)
    : source_(source), queueMutex_(KitMutexCreate()), drainMutex_(KitMutexCreate())
{
    source_->AddRef();
}

RunQueue::~RunQueue()
{
    for (BaseNode* node : queue_) {
        KitReleaseObject(node);
    }
    KitReleaseSlot(source_);
    KitMutexDestroy(drainMutex_);
    KitMutexDestroy(queueMutex_);
}

bool RunQueue::IsActive() const
{
    return active_.load();
}

bool RunQueue::Append(BaseNode* node)
{
    if (node == nullptr) {
        return false;
    }
    KitMutexGuard lock(queueMutex_);
    if (!queue_.Append(node)) {
        return false;
    }
    node->AddRef();
    return true;
}

uint32_t RunQueue::GetQueuedCount() const
{
    KitMutexGuard lock(queueMutex_);
    return queue_.Count();
}

void RunQueue::Deactivate()
{
    active_.store(false);
}

void RunQueue::AwaitDrain()
{
    KitMutexLock(drainMutex_);
    KitMutexUnlock(drainMutex_);
}

bool RunQueue::Drain(ISourceNode* source)
{
    RunQueue* queue = source->AcquireRunQueue();
    if (queue == nullptr) {
        return false;
    }
    bool emptied = false;
    KitMutexLock(queue->drainMutex_);
    while (queue->IsActive()) {
        BaseNode* node;
        {
            KitMutexGuard lock(queue->queueMutex_);
            if (queue->queue_.Count() == 0) {
                emptied = true;
                break;
            }
            node = queue->queue_[0];
            queue->queue_.RemoveAt(0);
        }
        node->Trigger(queue);
        KitReleaseObject(node);
    }
    KitMutexUnlock(queue->drainMutex_);
    KitReleaseObject(queue);
    return emptied;
}

bool RunSource(ISourceNode* source)
{
    RunQueue* queue = source->AcquireRunQueue();
    if (queue == nullptr) {
        return false;
    }
    const bool active = queue->IsActive();
    if (active) {
        source->GetNode()->Trigger(queue);
    }
    KitReleaseObject(queue);
    return active && RunQueue::Drain(source);
}

}  // namespace ZEDI::Kit
