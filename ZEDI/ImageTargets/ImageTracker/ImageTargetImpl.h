#pragma once
// One image target of a data set as the public side sees it: the tracker's
// and the detector's records of the target joined, and its virtual buttons.
// Size and button-set changes run under the data set's modify guard.

#include "ZEDI/ImageTargets/ImageTracker/Trackable.h"
#include "ZEDI/ImageTargets/ImageTracker/VirtualButtonImpl.h"

#include <memory>
#include <vector>

class ButtonDefinitionList;
class DetectorTargetEntry;
class TrackerImageTargetHandle;

namespace ZEDI::Kit {

class NFT4DataSet;
class TrackableIdSource;

class ImageTargetImpl : public ImageTarget {
    KIT_DECLARE_TYPE();

public:
    // None is owned.
    ImageTargetImpl(int32_t id, TrackerImageTargetHandle* trackerTarget, DetectorTargetEntry* detectorTarget,
                    ButtonDefinitionList* buttonDefinitions, TrackableIdSource* ids, NFT4DataSet* dataSet);

    int32_t GetId() const override { return id_; }
    // The shared empty string without a tracker target.
    const KitString& GetName() const override;
    const float* GetSize() const override;
    // False, changing neither half, unless both halves take the size.
    bool SetSize(const float size[2]) override;
    KitString GetTargetIdentifier() const override;
    int32_t GetNumVirtualButtons() const override { return int32_t(buttons_.size()); }
    VirtualButtonImpl* GetVirtualButton(int32_t index) override;
    const VirtualButtonImpl* GetVirtualButton(int32_t index) const override;
    VirtualButtonImpl* FindVirtualButton(const KitString& name) override;
    const VirtualButtonImpl* FindVirtualButton(const KitString& name) const override;
    VirtualButtonImpl* CreateVirtualButton(const char* name, const Area& area) override;
    bool DestroyVirtualButton(VirtualButtonImpl* button) override;
    // Takes a button the data set's load made; returns the new count.
    int32_t AddVirtualButton(std::unique_ptr<VirtualButtonImpl> button);

private:
    int32_t id_;
    std::vector<std::unique_ptr<VirtualButtonImpl>> buttons_;
    TrackerImageTargetHandle* trackerTarget_;
    DetectorTargetEntry* detectorTarget_;
    ButtonDefinitionList* buttonDefinitions_;
    TrackableIdSource* ids_;
    NFT4DataSet* dataSet_;
};

}  // namespace ZEDI::Kit
