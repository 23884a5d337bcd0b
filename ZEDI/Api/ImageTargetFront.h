#pragma once
// A live image target of a data set: it fronts the data set's internal
// image target, owns the target's public virtual buttons and carries the
// pose and status of the latest frame.

#include "ZEDI/Api/VirtualButtonFront.h"
#include "ZEDI/Include/ImageTarget.h"

#include <memory>
#include <vector>

namespace ZEDI {

class DataSetImpl;

namespace Kit {
class ImageTargetImpl;
class ImageTargetResult;
}

class ImageTargetFront final : public ImageTarget {
public:
    // Neither is owned.
    ImageTargetFront(Kit::ImageTargetImpl* internal, int32_t id, DataSetImpl* dataSet);

    int32_t getType() const override { return kTrackableImageTarget; }
    bool isOfType(int32_t type) const override { return type == kTypeImageTargetFront || type == kTrackableImageTarget; }
    int32_t getStatus() const override { return status_; }
    int32_t getId() const override { return id_; }
    const char* getName() const override;
    const Matrix34F& getPose() const override { return pose_; }
    Vec2F getSize() const override;
    bool setSize(const Vec2F& size) override;
    int32_t getNumVirtualButtons() const override { return int32_t(buttons_.size()); }
    VirtualButton* getVirtualButton(int32_t index) override;
    const VirtualButton* getVirtualButton(int32_t index) const override;
    VirtualButton* getVirtualButton(const char* name) override;
    const VirtualButton* getVirtualButton(const char* name) const override;
    VirtualButton* createVirtualButton(const char* name, const Area& area) override;
    bool destroyVirtualButton(VirtualButton* button) override;

    // A public button over each internal button the target has.
    void addVirtualButtons();
    Kit::ImageTargetImpl* getInternal() const { return internal_; }
    void setStatus(int32_t status) { status_ = status; }
    // A frame's result of the target: its pose, and its buttons' states.
    void applyResult(const Kit::ImageTargetResult& result);

private:
    VirtualButtonFront* findButton(const char* name) const;

    int32_t id_;
    Matrix34F pose_{};
    int32_t status_ = kStatusUnknown;
    std::vector<std::unique_ptr<VirtualButtonFront>> buttons_;
    Kit::ImageTargetImpl* internal_;
    DataSetImpl* dataSet_;
};

}  // namespace ZEDI
