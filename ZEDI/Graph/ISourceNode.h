#pragma once
// The interface through which the graph core sees a source node: it carries
// the run queue that the core made for the source. The plain source node and
// the camera node both expose it.

#include "ZEDI/Graph/BaseNode.h"

struct KitMutexHandle;

namespace ZEDI::Kit {

class RunQueue;

class ISourceNode : public NodeInterface {
    KIT_DECLARE_TYPE();

public:
    explicit ISourceNode(BaseNode* node);
    // Releases the run queue still held.
    ~ISourceNode() override;

    // Holds queue, releasing a different one held before.
    virtual void SetRunQueue(RunQueue* queue);
    // No reference added.
    virtual RunQueue* GetRunQueue() const;
    virtual void ClearRunQueue();
    virtual void StopAll();

    // The run queue with a counted reference, or none: the capture thread
    // reads it while the core may clear it.
    RunQueue* AcquireRunQueue() const;
    BaseNode* GetNode() const { return node_; }

private:
    RunQueue* runQueue_ = nullptr;
    KitMutexHandle* mutex_;
};

}  // namespace ZEDI::Kit
