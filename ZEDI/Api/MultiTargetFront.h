#pragma once
// A live multi target of a data set: it fronts the data set's internal
// multi target, lists the public image targets that are its parts and
// carries the pose and status of the latest frame.

#include "ZEDI/Include/MultiTarget.h"

#include <vector>

namespace ZEDI {

class DataSetImpl;
class ImageTargetFront;

namespace Kit {
class MultiTargetImpl;
}

class MultiTargetFront final : public MultiTarget {
public:
    // Neither is owned.
    MultiTargetFront(Kit::MultiTargetImpl* internal, int32_t id, DataSetImpl* dataSet);

    int32_t getType() const override { return kTrackableMultiTarget; }
    bool isOfType(int32_t type) const override { return type == kTypeMultiTargetFront || type == kTrackableMultiTarget; }
    int32_t getStatus() const override { return status_; }
    int32_t getId() const override { return id_; }
    const char* getName() const override;
    const Matrix34F& getPose() const override { return pose_; }
    int32_t getNumParts() const override { return int32_t(parts_.size()); }
    Trackable* getPart(int32_t index) override;
    const Trackable* getPart(int32_t index) const override;
    Trackable* getPart(const char* name) override;
    const Trackable* getPart(const char* name) const override;
    int32_t addPart(Trackable* trackable) override;
    bool removePart(int32_t index) override;
    bool setPartOffset(int32_t index, const Matrix34F& offset) override;
    bool getPartOffset(int32_t index, Matrix34F& offset) const override;

    // A part the data set's load found; no checks.
    void appendPart(ImageTargetFront* part) { parts_.push_back(part); }
    const std::vector<ImageTargetFront*>& getParts() const { return parts_; }
    Kit::MultiTargetImpl* getInternal() const { return internal_; }
    void setStatus(int32_t status) { status_ = status; }
    void applyResult(const float pose[12]);

private:
    ImageTargetFront* findPart(const char* name) const;

    int32_t id_;
    Matrix34F pose_{};
    int32_t status_ = kStatusUnknown;
    // Owned by the data set.
    std::vector<ImageTargetFront*> parts_;
    Kit::MultiTargetImpl* internal_;
    DataSetImpl* dataSet_;
};

}  // namespace ZEDI
