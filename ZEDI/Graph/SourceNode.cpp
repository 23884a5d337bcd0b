#include "ZEDI/Graph/SourceNode.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(SourceNode, BaseNode)

SourceNode::SourceNode() : BaseNode(0, 1, "SourceNode"), sourceFacade_(new ISourceNode(this))
{
    AddInterface(ISourceNode::GetClassType(), ISourceNode::GetClassType(), sourceFacade_);
}

SourceNode::~SourceNode()
{
    delete sourceFacade_;
}

bool SourceNode::Configure(const TiXmlElement*)
{
    return true;
}

void SourceNode::Process() {}

bool SourceNode::RequestWorker(bool)
{
    return false;
}

}  // namespace ZEDI::Kit
