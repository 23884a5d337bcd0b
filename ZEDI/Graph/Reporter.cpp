#include "ZEDI/Graph/Reporter.h"

#include "ZEDI/Graph/GraphCore.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(Reporter, BaseNode)
KIT_DEFINE_TYPE(IReporter, Interface)

IReporter::IReporter(Reporter* reporter) : NodeInterface(reporter), reporter_(reporter) {}

void IReporter::AddListener(ReportListener* listener, int32_t userValue)
{
    reporter_->listeners_.Append(Reporter::Registration{listener, userValue});
}

int32_t IReporter::RemoveListener(ReportListener* listener)
{
    int32_t removed = 0;
    for (uint32_t i = reporter_->listeners_.Count(); i-- > 0;) {
        if (reporter_->listeners_[i].listener == listener) {
            reporter_->listeners_.RemoveAt(i);
            ++removed;
        }
    }
    return removed;
}

void IReporter::SetReleaseOld(int32_t value)
{
    reporter_->releaseOld_ = uint8_t(value);
}

int32_t IReporter::GetReleaseOld() const
{
    return reporter_->releaseOld_;
}

Reporter::Reporter() : BaseNode(1, 1, "Reporter"), reporterFacade_(new IReporter(this))
{
    AddInterface(IReporter::GetClassType(), IReporter::GetClassType(), reporterFacade_);
}

Reporter::~Reporter()
{
    delete reporterFacade_;
}

bool Reporter::Configure(const TiXmlElement*)
{
    return true;
}

void Reporter::Process()
{
    GraphCore* graph = GetGraph();
    if (graph == nullptr) {
        return;
    }
    for (const Registration& registration : listeners_) {
        registration.listener->onReport(graph->GetAttributeStore(), registration.userValue);
    }
    if (releaseOld_ != 0) {
        graph->ReleaseOldAttributes();
    }
}

bool Reporter::RequestWorker(bool)
{
    return false;
}

}  // namespace ZEDI::Kit
