#pragma once
// A public data set: it fronts one internal data set of the image tracker,
// owns the public image targets and multi targets made over its
// trackables, and excludes changes while the image tracker has it active.

#include "ZEDI/Include/DataSet.h"

#include <memory>
#include <mutex>
#include <vector>

namespace ZEDI {

class ImageTargetFront;
class MultiTargetFront;

namespace Kit {
class NFT4DataSet;
class Trackable;
}

class DataSetImpl final : public DataSet {
public:
    // The internal data set is not owned: the image tracker destroys it.
    DataSetImpl(Kit::NFT4DataSet* internal, int32_t id);
    DataSetImpl(const DataSetImpl&) = delete;
    DataSetImpl& operator=(const DataSetImpl&) = delete;
    ~DataSetImpl() override;

    bool load(const char* path, int32_t storageType) override;
    int32_t getNumTrackables() const override { return int32_t(trackables_.size()); }
    Trackable* getTrackable(int32_t index) override;
    MultiTarget* createMultiTarget(const char* name) override;
    bool destroy(MultiTarget* multiTarget) override;

    // Refused while active or already modifying.
    bool beginModify();
    void endModify();
    // Refused while modifying.
    bool addActivation();
    void removeActivation();
    // For multi targets taking and giving back their parts.
    bool addTrackable(Trackable* trackable);
    bool removeTrackable(Trackable* trackable);
    // Among the listed trackables.
    bool holds(const Trackable* trackable) const;

    Kit::NFT4DataSet* getInternal() const { return internal_; }
    int32_t getId() const { return id_; }

private:
    bool loadInternal(const char* path, int32_t storageType);
    ImageTargetFront* makeImageTarget(Kit::Trackable* internal);
    void makeMultiTarget(Kit::Trackable* internal);

    Kit::NFT4DataSet* internal_;
    // Image targets that are no parts, and multi targets.
    std::vector<Trackable*> trackables_;
    // Every front, parts included.
    std::vector<std::unique_ptr<Trackable>> owned_;
    int32_t activations_ = 0;
    bool modifying_ = false;
    std::mutex mutex_;
    int32_t id_;
    bool loaded_ = false;
};

}  // namespace ZEDI
