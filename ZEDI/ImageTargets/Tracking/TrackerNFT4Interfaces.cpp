#include "ZEDI/ImageTargets/Tracking/TrackerNFT4Interfaces.h"

#include "ZEDI/Graph/DataSetInterfaces.h"
#include "ZEDI/ImageTargets/Tracking/TrackerNFT4.h"
#include "ZEDI/ImageTargets/DataSets/TrackerNFT4DataSet.h"

namespace ZEDI::Kit {

TrackerNFT4Setup::TrackerNFT4Setup(TrackerNFT4* node) : NFT4NodeSetup(node), tracker_(node) {}

bool TrackerNFT4Setup::Init()
{
    return tracker_->Engine().Init();
}

bool TrackerNFT4Setup::Deinit()
{
    tracker_->Engine().Deinit();
    return true;
}

void TrackerNFT4Setup::Reset()
{
    tracker_->Engine().Reset();
}

IDataSet* TrackerNFT4Setup::CreateDataSet()
{
    return NewDataSetPort<TrackerNFT4_DataSet>();
}

bool TrackerNFT4Setup::ActivateDataSet(IDataSet* dataSet)
{
    return tracker_->ActivateDataSet(dataSet);
}

bool TrackerNFT4Setup::DeactivateDataSet(IDataSet* dataSet)
{
    return tracker_->DeactivateDataSet(dataSet);
}

bool TrackerNFT4Setup::HasActiveDataSet() const
{
    return tracker_->GetActiveDataSet() != nullptr;
}

IDataSet* TrackerNFT4Setup::GetActiveDataSet(bool hidden) const
{
    return hidden ? nullptr : tracker_->GetActiveDataSet();
}

TrackerNFT4Vision::TrackerNFT4Vision(TrackerNFT4* node) : NFT4NodeVision(node), tracker_(node) {}

void TrackerNFT4Vision::SetCameraName(const char* name)
{
    tracker_->SetCameraName(name);
}

const KitString& TrackerNFT4Vision::GetCameraName() const
{
    return tracker_->GetCameraName();
}

bool TrackerNFT4Vision::SetCalibration(const KitCameraModel* calibration)
{
    return tracker_->SetCalibration(calibration);
}

bool TrackerNFT4Vision::SetProcessingSize(const int32_t* size)
{
    return tracker_->SetProcessingSize(size);
}

bool TrackerNFT4Vision::GetImageFormats(ImageRequestList* requests)
{
    return tracker_->GetImageFormats(requests);
}

TrackerNFT4Settings::TrackerNFT4Settings(TrackerNFT4* node) : ITrackerNFT4(node), tracker_(node) {}

void TrackerNFT4Settings::SetParameters(int32_t first, int32_t second, int32_t third, int32_t, int32_t)
{
    tracker_->Engine().SetParameters(first, second, third);
}

bool TrackerNFT4Settings::SetMaxSimultaneousTargets(int32_t count)
{
    tracker_->Engine().maxSimultaneousTargets = count > 0 ? uint32_t(count) : 0;
    return true;
}

}  // namespace ZEDI::Kit
