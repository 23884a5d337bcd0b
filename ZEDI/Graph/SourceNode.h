#pragma once
// The plain source node: no input, one output, nothing to process. It carries
// the run queue the graph core gives it when it is registered as a source.

#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/ISourceNode.h"

namespace ZEDI::Kit {

class SourceNode : public BaseNode {
    KIT_DECLARE_TYPE();

public:
    SourceNode();
    ~SourceNode() override;

    bool Configure(const TiXmlElement* element) override;
    void Process() override;
    // A source never runs on a worker of its own.
    bool RequestWorker(bool start) override;

    ISourceNode* GetSourceInterface() const { return sourceFacade_; }

private:
    ISourceNode* sourceFacade_;
};

}  // namespace ZEDI::Kit
