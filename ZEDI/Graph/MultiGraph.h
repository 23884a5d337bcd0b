#pragma once
// A node that runs several independent sub-graphs in parallel. Each sub-graph
// hangs behind a slot (a private source node); one Process triggers every
// slot once, all but the last on worker threads the node owns and the last on
// the calling thread, and returns when every slot has finished.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitThread.h"
#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Graph/SourceNode.h"

#include <atomic>
#include <cstdint>

namespace ZEDI::Kit {

class MultiGraph;

// The source of one sub-graph; it keeps the driven node and the caller's
// object alive for its own lifetime.
class MultiGraphSlot : public SourceNode {
public:
    ~MultiGraphSlot() override;

    // A value equal to the one stored is left alone.
    void Keep(INode* driven, KitRefCounted* kept);
    INode* GetDrivenNode() const { return driven_; }

private:
    INode* driven_ = nullptr;
    KitRefCounted* kept_ = nullptr;
};

class MultiGraphWorker : public KitThread {
public:
    explicit MultiGraphWorker(MultiGraph* graph) : graph_(graph) {}
    ~MultiGraphWorker() override;

    void Run() override;

    // Only while the worker waits for its go signal.
    void AssignSlot(MultiGraphSlot* slot);
    void Go() { go_.Give(); }
    bool IsBusy() const { return busy_.load() != 0; }

private:
    MultiGraph* graph_;
    MultiGraphSlot* slot_ = nullptr;
    // Starts given: the new thread takes it itself before it reports running.
    GraphSignal go_{true};
    std::atomic<uint8_t> busy_{0};
};

class IMultiGraph : public NodeInterface {
    KIT_DECLARE_TYPE();

public:
    explicit IMultiGraph(MultiGraph* graph);

    virtual int32_t AddNode(INode* node, KitRefCounted* kept);
    virtual int32_t RemoveNode(int32_t index);
    virtual int32_t GetNodeCount() const;

private:
    MultiGraph* graph_;
};

class MultiGraph : public BaseNode {
    KIT_DECLARE_TYPE();

public:
    MultiGraph();
    ~MultiGraph() override;

    bool Configure(const TiXmlElement* element) override;
    void Process() override;
    bool RequestWorker(bool start) override;

    // Index of the new slot, or -1 when node cannot be driven from one.
    virtual int32_t AddNode(INode* node, KitRefCounted* kept);
    // 1 when removed, 0 for an index out of range. The slot's run queue
    // stays registered with the graph core.
    virtual int32_t RemoveNode(int32_t index);
    virtual int32_t GetNodeCount() const;

    IMultiGraph* GetMultiGraphInterface() const { return multiGraphFacade_; }
    uint32_t GetWorkerCount() const { return workers_.Count(); }

private:
    friend class MultiGraphWorker;

    // Creates workers up to index; false when one cannot be started.
    bool EnsureWorker(uint32_t index);

    IMultiGraph* multiGraphFacade_;
    KitArray<MultiGraphSlot*> slots_;
    KitArray<MultiGraphWorker*> workers_;
    GraphBarrier endBarrier_{1};
    // The creating thread and the new worker.
    GraphBarrier startBarrier_{2};
};

}  // namespace ZEDI::Kit
