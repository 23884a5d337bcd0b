#pragma once
// The node at the end of a pipeline: hands the attribute store to its
// listeners once per trigger, then lets the graph core drop the attributes
// every node has seen.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Graph/BaseNode.h"

#include <cstdint>

namespace ZEDI::Kit {

class AttributeStore;
class Reporter;

class ReportListener {
public:
    virtual void onReport(AttributeStore* store, int32_t userValue) = 0;

protected:
    ~ReportListener() = default;
};

class IReporter : public NodeInterface {
    KIT_DECLARE_TYPE();

public:
    explicit IReporter(Reporter* reporter);

    // The same listener may be added more than once; it is not counted and
    // must outlive its registration.
    virtual void AddListener(ReportListener* listener, int32_t userValue);
    // Removes every registration of listener; answers how many there were.
    virtual int32_t RemoveListener(ReportListener* listener);
    virtual void SetReleaseOld(int32_t value);
    virtual int32_t GetReleaseOld() const;

private:
    Reporter* reporter_;
};

class Reporter : public BaseNode {
    KIT_DECLARE_TYPE();

public:
    Reporter();
    ~Reporter() override;

    bool Configure(const TiXmlElement* element) override;
    void Process() override;
    bool RequestWorker(bool start) override;

    IReporter* GetReporterInterface() const { return reporterFacade_; }

private:
    friend class IReporter;

    struct Registration {
        ReportListener* listener;
        int32_t userValue;
    };

    IReporter* reporterFacade_;
    // Not locked: listeners change only while the reporter is not processing.
    KitArray<Registration> listeners_;
    uint8_t releaseOld_ = 1;
};

}  // namespace ZEDI::Kit
