#include "ZEDI/Graph/BaseNode.h"

#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/NodeConnections.h"
#include "ZEDI/Graph/RunQueue.h"
#include "ZEDI/Platform/KitPlatform.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(BaseNode, Object)
KIT_DEFINE_TYPE(INode, Interface)

NodeInterface::NodeInterface(BaseNode* node) : TableInterface(node, node), node_(node) {}

InputPort::InputPort(BaseNode* node) : node_(node)
{
    SetDelegate(node);
}

void InputPort::Deliver(RunQueue* item)
{
    node_->DeliverToNode(item);
}

INode* InputPort::GetNodeInterface() const
{
    return node_->GetNodeInterface();
}

OutputPort::OutputPort(BaseNode* node) : node_(node)
{
    SetDelegate(node);
}

OutputPort::~OutputPort()
{
    KitReleaseSlot(connection_);
}

bool OutputPort::Connect(InputPort* input)
{
    ReplaceReference(connection_, input);
    return true;
}

InputPort* OutputPort::GetConnection() const
{
    return connection_;
}

BaseNode::BaseNode(uint32_t inputCount, uint32_t outputCount, const char* name)
    : triggerGuard_(KitMutexCreate()),
      stopAllGuard_(KitMutexCreate()),
      sequenceLock_(KitMutexCreate()),
      processingLock_(KitMutexCreate()),
      gate_(KitMutexCreate()),
      workerMutex_(KitMutexCreate()),
      kindName_(name),
      name_(name),
      label_(name)
{
    for (uint32_t i = 0; i < inputCount; ++i) {
        inputs_.Append(new InputPort(this));
    }
    for (uint32_t i = 0; i < outputCount; ++i) {
        outputs_.Append(new OutputPort(this));
    }
    facade_ = new INode(this);
    AddInterface(INode::GetClassType(), INode::GetClassType(), facade_);
}

BaseNode::~BaseNode()
{
    delete facade_;
    for (InputPort* input : inputs_) {
        delete input;
    }
    for (OutputPort* output : outputs_) {
        delete output;
    }
    KitReleaseSlot(graph_);
    KitMutexDestroy(workerMutex_);
    KitMutexDestroy(gate_);
    KitMutexDestroy(processingLock_);
    KitMutexDestroy(sequenceLock_);
    KitMutexDestroy(stopAllGuard_);
    KitMutexDestroy(triggerGuard_);
}

uint64_t BaseNode::GetSeenSequence() const
{
    KitMutexGuard lock(sequenceLock_);
    return seenSequence_;
}

bool BaseNode::StartStopWorker(bool start)
{
    if (start) {
        KitMutexGuard lock(workerMutex_);
        if (workerStarted_) {
            return false;
        }
        wakeUp_.Clear();
        processing_.store(false);
        AddRef();
        if (Start() == 0) {
            Release();
            return false;
        }
        workerStarted_ = true;
        return true;
    }
    if (!StopWorkerAndWait()) {
        return false;
    }
    // The worker's reference; this may be the node's last.
    KitReleaseObject(this);
    return true;
}

bool BaseNode::StopWorkerAndWait()
{
    KitMutexGuard lock(workerMutex_);
    if (!workerStarted_) {
        return false;
    }
    RequestStop();
    wakeUp_.Give();
    Join();
    workerStarted_ = false;
    return true;
}

bool BaseNode::GetWorkerFlag() const
{
    return workerFlag_;
}

GraphCore* BaseNode::GetGraph() const
{
    return graph_;
}

bool BaseNode::SetGraph(GraphCore* graph)
{
    ReplaceReference(graph_, graph);
    return true;
}

void BaseNode::TakeUpWork()
{
    if (graph_ == nullptr) {
        return;
    }
    KitMutexGuard lock(sequenceLock_);
    seenSequence_ = graph_->GetAttributeStore()->GetSequence();
}

void BaseNode::EnterPass()
{
    KitMutexLock(gate_);
    KitMutexLock(processingLock_);
    KitMutexUnlock(gate_);
}

bool BaseNode::RunUnlessPaused(const std::function<void()>& work)
{
    if (KitMutexTryLock(gate_) != 0) {
        return false;
    }
    // As in EnterPass: the pass's lock before the gate is let go.
    KitMutexLock(processingLock_);
    KitMutexUnlock(gate_);
    const bool active = state_.load() == kStateActive;
    if (active) {
        work();
    }
    KitMutexUnlock(processingLock_);
    return active;
}

void BaseNode::Emit(RunQueue* item)
{
    const int32_t state = state_.load();
    if (state != kStateActive && state != kStatePassThrough) {
        return;
    }
    for (OutputPort* output : outputs_) {
        InputPort* connection = output->GetConnection();
        if (connection != nullptr) {
            connection->Deliver(item);
        }
    }
}

bool BaseNode::Receive(RunQueue* item)
{
    if (!IsRunning()) {
        return item != nullptr && item->Append(this);
    }
    TakeUpWork();
    PushRef(item);
    if (!processing_.load()) {
        wakeUp_.Give();
    }
    return true;
}

void BaseNode::Trigger(RunQueue* item)
{
    if (KitMutexTryLock(triggerGuard_) != 0) {
        return;
    }
    if (IsRunning()) {
        KitMutexUnlock(triggerGuard_);
        return;
    }
    TakeUpWork();
    EnterPass();
    if (state_.load() == kStateActive) {
        Process();
    } else {
        OnIdle();
    }
    KitMutexUnlock(processingLock_);
    PushRef(item);
    KitMutexUnlock(triggerGuard_);
}

void BaseNode::StopAll()
{
    if (KitMutexTryLock(stopAllGuard_) != 0) {
        return;
    }
    {
        ScopedReference<BaseNode> self(this);
        StopChain();
    }
    KitMutexUnlock(stopAllGuard_);
}

void BaseNode::StopChain()
{
    if (StopWorkerAndWait()) {
        // The caller holds a reference, so this is never the last one.
        Release();
    }
    KitArray<BaseNode*> downstream;
    CollectDownstreamNodes(this, downstream);
    for (BaseNode* node : downstream) {
        node->StopChain();
        KitReleaseObject(node);
    }
}

const KitString& BaseNode::GetName() const
{
    return name_;
}

void BaseNode::SetName(const KitString& name)
{
    name_ = name;
}

std::array<uint32_t, 2> BaseNode::GetPassStamp() const
{
    KitMutexGuard lock(sequenceLock_);
    return {uint32_t(seenSequence_), uint32_t(seenSequence_ >> 32)};
}

bool BaseNode::IsGraphMarked() const
{
    return GetGraphMark();
}

bool BaseNode::SetSuspended(int32_t suspended)
{
    suspended_.store(suspended);
    return true;
}

bool BaseNode::SwitchWorker(bool start)
{
    return StartStopWorker(start);
}

void BaseNode::OnIdle() {}

void BaseNode::PushRef(RunQueue* item)
{
    ScopedReference<RunQueue> held(item);
    Emit(item);
}

const KitString& BaseNode::GetLabel() const
{
    return label_;
}

void BaseNode::SetLabel(const KitString& label)
{
    label_ = label;
}

bool BaseNode::SetState(int32_t state)
{
    state_.store(state);
    return true;
}

int32_t BaseNode::GetState() const
{
    return state_.load();
}

bool BaseNode::WaitIdle()
{
    if (KitMutexTryLock(processingLock_) == 0) {
        KitMutexUnlock(processingLock_);
        return false;
    }
    KitMutexLock(processingLock_);
    KitMutexUnlock(processingLock_);
    return true;
}

void BaseNode::LockGate()
{
    KitMutexLock(gate_);
}

void BaseNode::UnlockGate()
{
    KitMutexUnlock(gate_);
}

bool BaseNode::RequestWorker(bool start)
{
    return SwitchWorker(start);
}

bool BaseNode::QueryWorkerFlag() const
{
    return GetWorkerFlag();
}

uint32_t BaseNode::GetInputCount() const
{
    return inputs_.Count();
}

InputPort* BaseNode::GetInput(uint32_t index) const
{
    return index < inputs_.Count() ? inputs_[index] : nullptr;
}

uint32_t BaseNode::GetOutputCount() const
{
    return outputs_.Count();
}

OutputPort* BaseNode::GetOutput(uint32_t index) const
{
    return index < outputs_.Count() ? outputs_[index] : nullptr;
}

BaseNode* BaseNode::GetNode()
{
    return this;
}

void BaseNode::DeliverToNode(RunQueue* item)
{
    ScopedReference<RunQueue> held(item);
    Receive(item);
}

void BaseNode::WorkerBody()
{
    while (!IsStopRequested()) {
        wakeUp_.Take();
        if (IsStopRequested()) {
            break;
        }
        EnterPass();
        processing_.store(true);
        if (state_.load() == kStateActive && suspended_.load() == 0) {
            Process();
        } else {
            OnIdle();
        }
        processing_.store(false);
        KitMutexUnlock(processingLock_);
    }
}

void BaseNode::Run()
{
    WorkerBody();
}

const KitString& INode::GetName() const
{
    return node_->GetName();
}

const KitString& INode::GetLabel() const
{
    return node_->GetLabel();
}

void INode::SetLabel(const KitString& label)
{
    node_->SetLabel(label);
}

bool INode::SetState(int32_t state)
{
    return node_->SetState(state);
}

int32_t INode::GetState() const
{
    return node_->GetState();
}

bool INode::WaitIdle()
{
    return node_->WaitIdle();
}

void INode::LockGate()
{
    node_->LockGate();
}

void INode::UnlockGate()
{
    node_->UnlockGate();
}

bool INode::RequestWorker(bool start)
{
    return node_->RequestWorker(start);
}

bool INode::QueryWorkerFlag() const
{
    return node_->QueryWorkerFlag();
}

uint32_t INode::GetInputCount() const
{
    return node_->GetInputCount();
}

InputPort* INode::GetInput(uint32_t index) const
{
    return node_->GetInput(index);
}

uint32_t INode::GetOutputCount() const
{
    return node_->GetOutputCount();
}

OutputPort* INode::GetOutput(uint32_t index) const
{
    return node_->GetOutput(index);
}

BaseNode* INode::GetNode() const
{
    return node_;
}

}  // namespace ZEDI::Kit
