#include "ZEDI/Graph/ISourceNode.h"

#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Graph/RunQueue.h"
#include "ZEDI/Platform/KitPlatform.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(ISourceNode, Interface)

ISourceNode::ISourceNode(BaseNode* node) : NodeInterface(node), mutex_(KitMutexCreate()) {}

ISourceNode::~ISourceNode()
{
    ClearRunQueue();
    KitMutexDestroy(mutex_);
}

void ISourceNode::SetRunQueue(RunQueue* queue)
{
    RunQueue* old = nullptr;
    {
        KitMutexGuard lock(mutex_);
        if (queue == runQueue_) {
            return;
        }
        old = runQueue_;
        runQueue_ = queue;
        if (runQueue_ != nullptr) {
            runQueue_->AddRef();
        }
    }
    KitReleaseObject(old);
}

RunQueue* ISourceNode::GetRunQueue() const
{
    KitMutexGuard lock(mutex_);
    return runQueue_;
}

void ISourceNode::ClearRunQueue()
{
    RunQueue* old;
    {
        KitMutexGuard lock(mutex_);
        old = runQueue_;
        runQueue_ = nullptr;
    }
    KitReleaseObject(old);
}

void ISourceNode::StopAll()
{
    node_->StopAll();
}

RunQueue* ISourceNode::AcquireRunQueue() const
{
    KitMutexGuard lock(mutex_);
    if (runQueue_ != nullptr) {
        runQueue_->AddRef();
    }
    return runQueue_;
}

}  // namespace ZEDI::Kit
