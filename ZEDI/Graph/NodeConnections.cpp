#include "ZEDI/Graph/NodeConnections.h"

#include "ZEDI/Graph/BaseNode.h"

namespace ZEDI::Kit {

int ConnectFirstPorts(INode* upstream, INode* downstream)
{
    if (upstream == nullptr || downstream == nullptr || upstream->GetOutputCount() == 0 ||
        downstream->GetInputCount() == 0) {
        return 0;
    }
    OutputPort* output = upstream->GetOutput(0);
    InputPort* input = downstream->GetInput(0);
    if (output == nullptr || input == nullptr) {
        return 0;
    }
    return output->Connect(input) ? 1 : 0;
}

INode* GetDownstreamNode(INode* node, uint32_t outputIndex)
{
    OutputPort* output = node->GetOutput(outputIndex);
    if (output == nullptr) {
        return nullptr;
    }
    InputPort* input = output->GetConnection();
    if (input == nullptr) {
        return nullptr;
    }
    INode* downstream = input->GetNodeInterface();
    downstream->AddRef();
    return downstream;
}

void CollectDownstreamNodes(BaseNode* node, KitArray<BaseNode*>& list)
{
    INode* facade = QueryInterfaceAs<INode>(node);
    if (facade == nullptr) {
        return;
    }
    for (uint32_t i = 0; i < facade->GetOutputCount(); ++i) {
        // The facade's counted reference is a reference on its node: the list keeps it.
        INode* downstream = GetDownstreamNode(facade, i);
        if (downstream != nullptr && !list.Append(downstream->GetNode())) {
            KitReleaseObject(downstream);
        }
    }
}

}  // namespace ZEDI::Kit
