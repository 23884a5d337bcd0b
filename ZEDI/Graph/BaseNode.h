#pragma once
// The base of every processing-graph node: name and label, an interface
// table, input and output ports, a state that switches processing and
// forwarding, an optional worker thread, and the three ways work reaches a
// node: Trigger (run now and pass on), Receive (from upstream) and Emit (pass
// on downstream). The item passed along connections is a source's run queue.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitObject.h"
#include "ZEDI/Base/KitString.h"
#include "ZEDI/Base/KitThread.h"
#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Graph/InterfaceTable.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

class TiXmlElement;
struct KitMutexHandle;

namespace ZEDI::Kit {

class BaseNode;
class GraphCore;
class INode;
class RunQueue;

// A node's interface object: shares the node's count and lifetime and
// forwards the node's interface-table operations.
class NodeInterface : public TableInterface {
public:
    explicit NodeInterface(BaseNode* node);

protected:
    BaseNode* node_;
};

class InputPort : public KitRefCounted {
public:
    explicit InputPort(BaseNode* node);

    virtual void Deliver(RunQueue* item);
    virtual INode* GetNodeInterface() const;
    BaseNode* GetOwningNode() const { return node_; }

private:
    BaseNode* node_;
};

class OutputPort : public KitRefCounted {
public:
    explicit OutputPort(BaseNode* node);
    ~OutputPort() override;

    // Holds a reference on the connected port; answers true.
    virtual bool Connect(InputPort* input);
    virtual InputPort* GetConnection() const;

private:
    // The port's record keeps its node as the input port's does, though no
    // operation of an output port reads it.
    [[maybe_unused]] BaseNode* node_;
    InputPort* connection_ = nullptr;
};

class BaseNode : public Object, public KitThread, public InterfaceTableOwner {
    KIT_DECLARE_TYPE();

public:
    // State values: 0 processes and passes on, 1 only passes on, anything
    // else does neither.
    static constexpr int32_t kStateActive = 0;
    static constexpr int32_t kStatePassThrough = 1;

    BaseNode(uint32_t inputCount, uint32_t outputCount, const char* name);
    ~BaseNode() override;

    virtual bool Configure(const TiXmlElement* element) = 0;
    virtual uint64_t GetSeenSequence() const;
    virtual bool StartStopWorker(bool start);
    virtual bool GetWorkerFlag() const;
    virtual GraphCore* GetGraph() const;
    virtual bool SetGraph(GraphCore* graph);
    virtual void Process() = 0;
    virtual void Emit(RunQueue* item);
    virtual bool Receive(RunQueue* item);
    virtual void Trigger(RunQueue* item);
    virtual void StopAll();
    virtual const KitString& GetName() const;
    virtual const KitString& GetLabel() const;
    virtual void SetLabel(const KitString& label);
    virtual bool SetState(int32_t state);
    virtual int32_t GetState() const;
    virtual bool WaitIdle();
    virtual void LockGate();
    virtual void UnlockGate();
    virtual bool RequestWorker(bool start);
    virtual bool QueryWorkerFlag() const;
    virtual uint32_t GetInputCount() const;
    virtual InputPort* GetInput(uint32_t index) const;
    virtual uint32_t GetOutputCount() const;
    virtual OutputPort* GetOutput(uint32_t index) const;
    virtual BaseNode* GetNode();
    virtual void DeliverToNode(RunQueue* item);
    virtual void WorkerBody();

    // The store's sequence the last pass started from, low word first.
    std::array<uint32_t, 2> GetPassStamp() const;
    // Set and cleared by the processing graph; false at construction.
    bool GetGraphMark() const { return graphMark_.load(); }
    void SetGraphMark(bool mark) { graphMark_.store(mark); }
    virtual bool IsGraphMarked() const;
    // The name the node was made with, which SetName leaves alone.
    const KitString& GetKindName() const { return kindName_; }
    void SetName(const KitString& name);
    // While non-zero the worker skips the node's processing; always true.
    bool SetSuspended(int32_t suspended);
    int32_t GetSuspended() const { return suspended_.load(); }
    // What RequestWorker asks for; by default starts or stops the worker.
    virtual bool SwitchWorker(bool start);
    // Called instead of Process by a pass that finds the node suspended or not
    // active; does nothing by default.
    virtual void OnIdle();
    // Emits the item under a reference of its own, so the caller's count is
    // as it was.
    void PushRef(RunQueue* item);

    void Run() override;

    INode* GetNodeInterface() const { return facade_; }

protected:
    // Copies the store's sequence counter into the seen sequence.
    void TakeUpWork();
    // Waits at the gate and takes the pass's lock before the gate is let go,
    // so whoever holds the gate and found the node idle keeps it idle. The
    // caller unlocks processingLock_ when the pass ends.
    void EnterPass();
    // Runs work as a trigger runs Process, for a node that another node of
    // the same frame hands more work: skipped (false) while the gate is
    // held, so a pause is never waited on, or while the node is not active.
    bool RunUnlessPaused(const std::function<void()>& work);

private:
    // Stops this node's worker, then the chain below it, depth first.
    void StopChain();
    // Joins a started worker; false when none was started.
    bool StopWorkerAndWait();

    GraphSignal wakeUp_{false};
    bool workerFlag_ = false;
    // Written by the worker, read by Receive on other threads.
    std::atomic<bool> processing_{false};
    KitMutexHandle* triggerGuard_;
    KitMutexHandle* stopAllGuard_;
    KitMutexHandle* sequenceLock_;
    KitMutexHandle* processingLock_;
    KitMutexHandle* gate_;
    // Serialises starting and joining the worker, so a thread is joined once.
    KitMutexHandle* workerMutex_;
    // Guarded by workerMutex_. A started worker holds a reference on its
    // node, so the node cannot be destroyed under its running thread.
    bool workerStarted_ = false;
    GraphCore* graph_ = nullptr;
    uint64_t seenSequence_ = 0;
    INode* facade_ = nullptr;
    KitArray<InputPort*> inputs_;
    KitArray<OutputPort*> outputs_;
    KitString kindName_;
    KitString name_;
    KitString label_;
    std::atomic<int32_t> state_{kStateActive};
    std::atomic<bool> graphMark_{false};
    std::atomic<int32_t> suspended_{0};
};

// What other code sees of a node: every operation forwards to the node.
class INode : public NodeInterface {
    KIT_DECLARE_TYPE();

public:
    using NodeInterface::NodeInterface;

    virtual const KitString& GetName() const;
    virtual const KitString& GetLabel() const;
    virtual void SetLabel(const KitString& label);
    virtual bool SetState(int32_t state);
    virtual int32_t GetState() const;
    virtual bool WaitIdle();
    virtual void LockGate();
    virtual void UnlockGate();
    virtual bool RequestWorker(bool start);
    virtual bool QueryWorkerFlag() const;
    virtual uint32_t GetInputCount() const;
    virtual InputPort* GetInput(uint32_t index) const;
    virtual uint32_t GetOutputCount() const;
    virtual OutputPort* GetOutput(uint32_t index) const;
    virtual BaseNode* GetNode() const;
};

// Looks an interface of a node up by its class and casts it; null when the
// node does not expose it.
template <typename T, typename Holder>
T* QueryInterfaceAs(const Holder* holder)
{
    Object* object = nullptr;
    if (holder == nullptr || !holder->QueryInterface(T::GetClassType(), &object)) {
        return nullptr;
    }
    return static_cast<T*>(object);
}

}  // namespace ZEDI::Kit
