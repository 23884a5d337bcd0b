#pragma once
// Image targets and multi targets as one frame's state holds them: read-only
// copies of the live objects with that frame's status, pose and button
// states. Recycled by the state-object pool; a copy keeps its buttons' and
// parts' storage for its next frame.

#include "ZEDI/Base/KitString.h"
#include "ZEDI/Include/MultiTarget.h"

#include <vector>

namespace ZEDI {

class ImageTargetFront;
class MultiTargetFront;
class VirtualButtonFront;

class VirtualButtonCopy final : public VirtualButton {
public:
    // Under the live button's lock: never half of an area change.
    void fill(const VirtualButtonFront& live);

    bool setArea(const Area&) override { return false; }
    const Area& getArea() const override { return area_; }
    bool setSensitivity(int32_t) override { return false; }
    bool setEnabled(bool) override { return false; }
    bool isEnabled() const override { return enabled_; }
    const char* getName() const override { return name_.CStr(); }
    bool isPressed() const override { return pressed_; }
    int32_t getId() const override { return id_; }

private:
    Rectangle area_;
    int32_t id_ = -1;
    bool pressed_ = false;
    bool enabled_ = false;
    KitString name_;
};

class ImageTargetCopy final : public ImageTarget {
public:
    explicit ImageTargetCopy(const ImageTargetFront& source) { Refresh(source); }

    int32_t getType() const override { return kTrackableImageTarget; }
    bool isOfType(int32_t type) const override
    {
        return type == kTypeImageTargetCopy || type == kTrackableImageTarget || type == kTypeStateCopy;
    }
    int32_t getStatus() const override { return status_; }
    int32_t getId() const override { return id_; }
    const char* getName() const override { return name_.CStr(); }
    const Matrix34F& getPose() const override { return pose_; }
    Vec2F getSize() const override { return size_; }
    bool setSize(const Vec2F&) override { return false; }
    int32_t getNumVirtualButtons() const override { return buttonCount_; }
    VirtualButton* getVirtualButton(int32_t index) override;
    const VirtualButton* getVirtualButton(int32_t index) const override;
    VirtualButton* getVirtualButton(const char* name) override;
    const VirtualButton* getVirtualButton(const char* name) const override;
    VirtualButton* createVirtualButton(const char*, const Area&) override { return nullptr; }
    bool destroyVirtualButton(VirtualButton*) override { return false; }

    void Refresh(const ImageTargetFront& source);
    void Reset() { status_ = kStatusUnknown; }

private:
    const VirtualButtonCopy* findButton(const char* name) const;

    int32_t id_ = -1;
    Vec2F size_;
    Matrix34F pose_;
    int32_t status_ = kStatusUnknown;
    KitString name_;
    // The first buttonCount_ are this frame's; the rest wait for reuse.
    std::vector<VirtualButtonCopy> buttons_;
    int32_t buttonCount_ = 0;
};

class MultiTargetCopy final : public MultiTarget {
public:
    explicit MultiTargetCopy(const MultiTargetFront& source) { Refresh(source); }

    int32_t getType() const override { return kTrackableMultiTarget; }
    bool isOfType(int32_t type) const override
    {
        return type == kTypeMultiTargetCopy || type == kTrackableMultiTarget || type == kTypeStateCopy;
    }
    int32_t getStatus() const override { return status_; }
    int32_t getId() const override { return id_; }
    const char* getName() const override { return name_.CStr(); }
    const Matrix34F& getPose() const override { return pose_; }
    int32_t getNumParts() const override { return int32_t(parts_.size()); }
    Trackable* getPart(int32_t index) override;
    const Trackable* getPart(int32_t index) const override;
    Trackable* getPart(const char* name) override;
    const Trackable* getPart(const char* name) const override;
    int32_t addPart(Trackable*) override { return -1; }
    bool removePart(int32_t) override { return false; }
    bool setPartOffset(int32_t, const Matrix34F&) override { return false; }
    bool getPartOffset(int32_t index, Matrix34F& offset) const override;

    // The parts with their offsets, as the live parts are now.
    void Refresh(const MultiTargetFront& source);
    void Reset() { status_ = kStatusUnknown; }

private:
    const ImageTargetCopy* findPart(const char* name) const;

    int32_t id_ = -1;
    Matrix34F pose_;
    int32_t status_ = kStatusUnknown;
    KitString name_;
    std::vector<ImageTargetCopy> parts_;
    std::vector<Matrix34F> offsets_;
};

}  // namespace ZEDI
