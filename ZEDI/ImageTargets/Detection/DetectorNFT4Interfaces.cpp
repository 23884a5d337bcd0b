#include "ZEDI/ImageTargets/Detection/DetectorNFT4Interfaces.h"

#include "ZEDI/ImageTargets/Detection/DetectorNFT4.h"

namespace ZEDI::Kit {

DetectorNFT4Setup::DetectorNFT4Setup(DetectorNFT4* node) : NFT4NodeSetup(node), detector_(node) {}

bool DetectorNFT4Setup::Init()
{
    return detector_->GetEngine().BuildCore();
}

bool DetectorNFT4Setup::Deinit()
{
    detector_->GetEngine().DestroyCore();
    return true;
}

void DetectorNFT4Setup::Reset() {}

IDataSet* DetectorNFT4Setup::CreateDataSet()
{
    return detector_->CreateDataSet();
}

bool DetectorNFT4Setup::ActivateDataSet(IDataSet* dataSet)
{
    return detector_->ActivateDataSet(dataSet);
}

bool DetectorNFT4Setup::DeactivateDataSet(IDataSet* dataSet)
{
    return detector_->DeactivateDataSet(dataSet);
}

bool DetectorNFT4Setup::HasActiveDataSet() const
{
    return detector_->GetActiveDataSet() != nullptr;
}

IDataSet* DetectorNFT4Setup::GetActiveDataSet(bool hidden) const
{
    return hidden ? nullptr : detector_->GetActiveDataSet();
}

DetectorNFT4Vision::DetectorNFT4Vision(DetectorNFT4* node) : NFT4NodeVision(node), detector_(node) {}

void DetectorNFT4Vision::SetCameraName(const char* name)
{
    detector_->SetCameraName(name);
}

const KitString& DetectorNFT4Vision::GetCameraName() const
{
    return detector_->GetCameraName();
}

bool DetectorNFT4Vision::SetCalibration(const KitCameraModel* calibration)
{
    return detector_->SetCalibration(calibration);
}

bool DetectorNFT4Vision::SetProcessingSize(const int32_t* size)
{
    return detector_->SetProcessingSize(size);
}

bool DetectorNFT4Vision::GetImageFormats(ImageRequestList* requests)
{
    return detector_->GetImageFormats(requests);
}

DetectorNFT4Settings::DetectorNFT4Settings(DetectorNFT4* node) : IDetectorNFT4(node), detector_(node) {}

bool DetectorNFT4Settings::SetMaxSimultaneousTargets(int32_t count)
{
    detector_->GetEngine().maxSimultaneousTargets = count;
    return true;
}

bool DetectorNFT4Settings::SetBudgetMode(bool budgeted)
{
    detector_->GetEngine().budgetMode = budgeted;
    return true;
}

bool DetectorNFT4Settings::SetTimeBudget(int32_t milliseconds)
{
    detector_->SetTimeBudget(float(milliseconds) / 1000.0f);
    return true;
}

}  // namespace ZEDI::Kit
