#include "ZEDI/Graph/MultiGraph.h"

#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/NodeConnections.h"
#include "ZEDI/Graph/RunQueue.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(MultiGraph, BaseNode)
KIT_DEFINE_TYPE(IMultiGraph, Interface)

MultiGraphSlot::~MultiGraphSlot()
{
    KitReleaseSlot(driven_);
    KitReleaseSlot(kept_);
}

void MultiGraphSlot::Keep(INode* driven, KitRefCounted* kept)
{
    ReplaceReference(driven_, driven);
    ReplaceReference(kept_, kept);
}

MultiGraphWorker::~MultiGraphWorker()
{
    KitReleaseSlot(slot_);
}

void MultiGraphWorker::AssignSlot(MultiGraphSlot* slot)
{
    ReplaceReference(slot_, slot);
}

void MultiGraphWorker::Run()
{
    go_.Take();
    graph_->startBarrier_.Pass();
    while (!IsStopRequested()) {
        go_.Take();
        if (IsStopRequested()) {
            break;
        }
        busy_.store(1);
        RunSource(slot_->GetSourceInterface());
        busy_.store(0);
        graph_->endBarrier_.Pass();
    }
}

IMultiGraph::IMultiGraph(MultiGraph* graph) : NodeInterface(graph), graph_(graph) {}

int32_t IMultiGraph::AddNode(INode* node, KitRefCounted* kept)
{
    return graph_->AddNode(node, kept);
}

int32_t IMultiGraph::RemoveNode(int32_t index)
{
    return graph_->RemoveNode(index);
}

int32_t IMultiGraph::GetNodeCount() const
{
    return graph_->GetNodeCount();
}

MultiGraph::MultiGraph() : BaseNode(1, 1, "MultiGraph"), multiGraphFacade_(new IMultiGraph(this))
{
    AddInterface(IMultiGraph::GetClassType(), IMultiGraph::GetClassType(), multiGraphFacade_);
}

MultiGraph::~MultiGraph()
{
    delete multiGraphFacade_;
    for (MultiGraphWorker* worker : workers_) {
        worker->RequestStop();
        worker->Go();
        worker->Join();
        delete worker;
    }
    for (MultiGraphSlot* slot : slots_) {
        KitReleaseObject(slot);
    }
}

bool MultiGraph::Configure(const TiXmlElement*)
{
    return true;
}

bool MultiGraph::RequestWorker(bool)
{
    return false;
}

int32_t MultiGraph::AddNode(INode* node, KitRefCounted* kept)
{
    auto* slot = new MultiGraphSlot();
    ScopedReference<MultiGraphSlot> local(slot);
    slot->SetGraph(GetGraph());
    slot->Keep(node, kept);
    INode* slotFacade = QueryInterfaceAs<INode>(slot);
    if (slotFacade == nullptr || ConnectFirstPorts(slotFacade, node) == 0) {
        return -1;
    }
    ISourceNode* source = QueryInterfaceAs<ISourceNode>(slot);
    GraphCore* core = GetGraph();
    if (source == nullptr || core == nullptr || !core->AddSourceNode(source)) {
        return -1;
    }
    const int32_t index = int32_t(slots_.Count());
    if (!slots_.Append(slot)) {
        core->RemoveSourceNode(source);
        return -1;
    }
    slot->AddRef();
    return index;
}

int32_t MultiGraph::RemoveNode(int32_t index)
{
    if (index < 0 || uint32_t(index) >= slots_.Count()) {
        return 0;
    }
    MultiGraphSlot* slot = slots_[uint32_t(index)];
    slots_.RemoveAt(uint32_t(index));
    KitReleaseObject(slot);
    return 1;
}

int32_t MultiGraph::GetNodeCount() const
{
    return int32_t(slots_.Count());
}

bool MultiGraph::EnsureWorker(uint32_t index)
{
    while (workers_.Count() <= index) {
        auto* worker = new MultiGraphWorker(this);
        if (!workers_.Append(worker)) {
            delete worker;
            return false;
        }
        if (worker->Start() == 0) {
            workers_.RemoveAt(workers_.Count() - 1);
            delete worker;
            return false;
        }
        // The new thread is known to run before it is used.
        startBarrier_.Pass();
    }
    return true;
}

void MultiGraph::Process()
{
    const int32_t count = GetNodeCount();
    if (count <= 0) {
        return;
    }
    // All slots but the last run on workers; slots whose worker cannot be
    // started run on this thread instead.
    const uint32_t wanted = uint32_t(count - 1);
    if (wanted > 0) {
        EnsureWorker(wanted - 1);
    }
    const uint32_t threaded = workers_.Count() < wanted ? workers_.Count() : wanted;
    endBarrier_.SetParticipants(int32_t(threaded) + 1);
    for (uint32_t i = 0; i < threaded; ++i) {
        MultiGraphWorker* worker = workers_[i];
        worker->AssignSlot(slots_[i]);
        worker->Go();
    }
    for (uint32_t i = threaded; i < uint32_t(count); ++i) {
        RunSource(slots_[i]->GetSourceInterface());
    }
    endBarrier_.Pass();
}

}  // namespace ZEDI::Kit
