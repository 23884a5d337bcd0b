#pragma once
// The image tracker as the tracker management hands it out: its operations,
// the bridge that forwards each of them to the implementation, and the
// factory that makes the pair by the type name "NFT4Tracker".

#include "ZEDI/ImageTargets/ImageTracker/NFT4TrackerImpl.h"

namespace ZEDI::Kit {

class NFT4Tracker : public Tracker {
    KIT_DECLARE_TYPE();

public:
    virtual bool Start() = 0;
    virtual bool Stop() = 0;
    virtual NFT4DataSet* CreateDataSet() = 0;
    virtual bool DestroyDataSet(NFT4DataSet* dataSet) = 0;
    virtual bool ActivateDataSet(NFT4DataSet* dataSet) = 0;
    virtual bool DeactivateDataSet(NFT4DataSet* dataSet) = 0;
    virtual NFT4DataSet* GetActiveDataSet() = 0;
    virtual bool SetMaxSimultaneousTargets(int32_t count) = 0;
    virtual bool SetBudgetMode(bool budgeted) = 0;
    virtual bool SetTimeBudget(int32_t milliseconds) = 0;
};

class NFT4TrackerBridge final : public NFT4Tracker {
    KIT_DECLARE_TYPE();

public:
    // The implementation is not owned.
    explicit NFT4TrackerBridge(NFT4TrackerImpl* implementation) : implementation_(implementation) {}

    bool Start() override { return implementation_->Start(); }
    bool Stop() override { return implementation_->Stop(); }
    NFT4DataSet* CreateDataSet() override { return implementation_->CreateDataSet(); }
    bool DestroyDataSet(NFT4DataSet* dataSet) override { return implementation_->DestroyDataSet(dataSet); }
    bool ActivateDataSet(NFT4DataSet* dataSet) override { return implementation_->ActivateDataSet(dataSet); }
    bool DeactivateDataSet(NFT4DataSet* dataSet) override { return implementation_->DeactivateDataSet(dataSet); }
    NFT4DataSet* GetActiveDataSet() override { return implementation_->GetActiveDataSet(); }
    bool SetMaxSimultaneousTargets(int32_t count) override { return implementation_->SetMaxSimultaneousTargets(count); }
    bool SetBudgetMode(bool budgeted) override { return implementation_->SetBudgetMode(budgeted); }
    bool SetTimeBudget(int32_t milliseconds) override { return implementation_->SetTimeBudget(milliseconds); }

private:
    NFT4TrackerImpl* implementation_;
};

class NFT4TrackerFactory final : public TrackerFactory {
public:
    // nodeFactories makes the node factory entries each new tracker offers.
    explicit NFT4TrackerFactory(NFT4NodeFactorySource nodeFactories) : nodeFactories_(std::move(nodeFactories)) {}

    const char* getTypeName() const override { return "NFT4Tracker"; }
    bool create(Tracker** tracker, TrackerImpl** implementation) override;

private:
    NFT4NodeFactorySource nodeFactories_;
};

}  // namespace ZEDI::Kit
