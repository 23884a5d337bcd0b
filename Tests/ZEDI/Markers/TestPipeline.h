#pragma once
// The detection stages run in the pipeline's order over one frame, with a
// plain target manager of single-marker targets: enough to check that what is
// rendered is found, decoded, posed, filtered and followed.

#include "ZEDI/Markers/Camera.h"
#include "ZEDI/Markers/FiducialDetectorRect.h"
#include "ZEDI/Markers/Marker.h"
#include "ZEDI/Markers/MarkerDetectorFrameSimpleId.h"
#include "ZEDI/Markers/MarkerDetectorSimpleId.h"
#include "ZEDI/Markers/MarkerDetectorTemplate.h"
#include "ZEDI/Markers/MarkerFollower.h"
#include "ZEDI/Markers/MarkerTargets.h"
#include "ZEDI/Markers/PoseEstimator.h"
#include "ZEDI/Markers/PoseFilter.h"
#include "ZEDI/Markers/ThresholderNonUniform.h"
#include "Tools/MarkerRender/Library/MarkerRenderer.h"
#include "Tests/ZEDI/Markers/TestImages.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class TestTarget final : public ZEDI::Kit::PoseTarget {
public:
    void SetPose(const ZEDI::Kit::Matrix34F& newPose) override { pose = newPose; }
    void GetTranslation(float t[3]) override
    {
        for (int i = 0; i < 3; ++i) {
            t[i] = pose.m[i][3];
        }
    }
    void GetOrientation(float q[4]) override
    {
        const float r[9] = {pose.m[0][0], pose.m[0][1], pose.m[0][2], pose.m[1][0], pose.m[1][1],
                            pose.m[1][2], pose.m[2][0], pose.m[2][1], pose.m[2][2]};
        ZEDI::Kit::RotationToQuaternion(r, q);
    }
    void SetFilteredPose(const float t[3], const float q[4]) override
    {
        std::copy(t, t + 3, filteredTranslation);
        std::copy(q, q + 4, filteredOrientation);
    }
    float GetPositionSmoothing() const override { return positionSmoothing; }
    float GetOrientationSmoothing() const override { return orientationSmoothing; }
    int32_t GetKeepAliveTime() const override { return keepAliveTime; }

    std::string name;
    ZEDI::Kit::Matrix34F pose = ZEDI::Kit::InitialPose();
    float filteredTranslation[3] = {};
    float filteredOrientation[4] = {};
    float positionSmoothing = 0.3f;
    float orientationSmoothing = 0.3f;
    int32_t keepAliveTime = 200;
};

class TestDirectory : public ZEDI::Kit::MarkerDirectory {
public:
    ~TestDirectory()
    {
        for (ZEDI::Kit::Marker* marker : owned) {
            delete marker;
        }
    }

    // Takes the marker and gives it a target of its own.
    ZEDI::Kit::Marker* Add(ZEDI::Kit::Marker* marker, const std::string& name = "marker")
    {
        CreateSingleMarkerTarget(name.c_str(), marker);
        return marker;
    }

    ZEDI::Kit::Marker* FindFrameIdMarker(int32_t id) override
    {
        for (ZEDI::Kit::Marker* m : owned) {
            if (m->IsKindOf(ZEDI::Kit::MarkerFrameSimpleId::GetClassType()) &&
                static_cast<ZEDI::Kit::MarkerFrameSimpleId*>(m)->id == id) {
                return m;
            }
        }
        return nullptr;
    }
    ZEDI::Kit::Marker* FindSimpleIdMarker(int32_t id) override
    {
        for (ZEDI::Kit::Marker* m : owned) {
            if (m->IsKindOf(ZEDI::Kit::MarkerSimpleId::GetClassType()) && static_cast<ZEDI::Kit::MarkerSimpleId*>(m)->id == id) {
                return m;
            }
        }
        return nullptr;
    }
    uint32_t GetNumSimpleIdMarkers() const override
    {
        return uint32_t(std::count_if(owned.begin(), owned.end(), [](ZEDI::Kit::Marker* m) {
            return m->IsKindOf(ZEDI::Kit::MarkerSimpleId::GetClassType());
        }));
    }
    int32_t GetNumTemplateMarkers() override { return int32_t(templates.size()); }
    ZEDI::Kit::MarkerTemplate* GetTemplateMarker(int32_t index) override
    {
        return index >= 0 && index < int32_t(templates.size()) ? templates[size_t(index)] : nullptr;
    }
    void CreateSingleMarkerTarget(const char* name, ZEDI::Kit::Marker* marker) override
    {
        auto target = std::make_unique<TestTarget>();
        target->name = name;
        marker->target = target.get();
        targets.push_back(std::move(target));
        owned.push_back(marker);
        if (marker->IsKindOf(ZEDI::Kit::MarkerTemplate::GetClassType())) {
            templates.push_back(static_cast<ZEDI::Kit::MarkerTemplate*>(marker));
        }
    }
    void AddFoundMarker(ZEDI::Kit::Marker* marker) override { found.push_back(marker); }
    uint32_t GetPreviousSingleMarkerCount() override { return uint32_t(previous.size()); }
    ZEDI::Kit::Marker* GetPreviousSingleMarker(uint32_t index) override { return previous[index]; }
    uint32_t GetFoundSingleMarkerCount() override { return uint32_t(found.size()); }
    ZEDI::Kit::Marker* GetFoundSingleMarker(uint32_t index) override { return found[index]; }
    void AddFoundTarget(ZEDI::Kit::PoseTarget* target) override { foundTargets.push_back(target); }
    uint32_t GetFoundTargetCount() override { return uint32_t(foundTargets.size()); }
    ZEDI::Kit::PoseTarget* GetFoundTarget(uint32_t index) override { return foundTargets[index]; }
    bool HasTarget(const ZEDI::Kit::PoseTarget* target) override
    {
        return std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.get() == target; });
    }

    // Last frame's found markers become the previous ones, their flags cleared.
    void BeginFrame()
    {
        previous = found;
        found.clear();
        foundTargets.clear();
        for (ZEDI::Kit::Marker* marker : previous) {
            marker->flags = 0;
        }
    }

    bool TargetFound(const ZEDI::Kit::Marker* marker) const
    {
        return std::find(foundTargets.begin(), foundTargets.end(), marker->target) != foundTargets.end();
    }

    std::vector<ZEDI::Kit::Marker*> owned;
    std::vector<ZEDI::Kit::MarkerTemplate*> templates;
    std::vector<std::unique_ptr<TestTarget>> targets;
    std::vector<ZEDI::Kit::Marker*> previous;
    std::vector<ZEDI::Kit::Marker*> found;
    std::vector<ZEDI::Kit::PoseTarget*> foundTargets;
};

class TestPipeline {
public:
    explicit TestPipeline(const PinholeCamera& pinhole = PinholeCamera()) : cameraModel(pinhole)
    {
        const float size[2] = {float(pinhole.width), float(pinhole.height)};
        const float focal[2] = {pinhole.fx, pinhole.fy};
        const float principal[2] = {pinhole.cx, pinhole.cy};
        const float distortion[6] = {};
        camera.reset(ZEDI::Kit::CameraMatlab::Create(size, focal, principal, distortion, 2));
        for (ZEDI::Kit::Feature* stage : std::initializer_list<ZEDI::Kit::Feature*>{
                 camera.get(), thresholder.get(), fiducials.get(), frameDetector.get(), simpleDetector.get(),
                 templateDetector.get(), follower.get(), pose.get(), filter.get()}) {
            stage->SetOwner(&owner);
            stage->Init();
            owner.features.push_back(stage);
        }
        follower->SetMaxCornerDistance(15);
        follower->SetSeed(7);
    }

    // One frame at the given time, in the tracker's order; false when thresholding fails.
    bool Track(const std::vector<uint8_t>& pixels, uint32_t nowMilliseconds)
    {
        TestImage image(cameraModel.width, cameraModel.height, 0);
        std::copy(pixels.begin(), pixels.end(), image.Get().Data());
        directory.BeginFrame();
        if (!thresholder->Threshold(&image.Get(), false)) {
            return false;
        }
        const int32_t threshold = thresholder->GetThresholdValue();
        KitImage& binary = *thresholder->GetThresholdedImage();
        fiducials->Detect(&binary, false, nullptr);
        offeredFiducials += int32_t(fiducials->GetFiducials().Count());
        follower->SetThresholdValue(threshold);
        follower->Follow(*fiducials, image.Get(), *camera, directory);
        const std::initializer_list<ZEDI::Kit::MarkerDetector*> detectors = {frameDetector.get(), simpleDetector.get(),
                                                                           templateDetector.get()};
        for (ZEDI::Kit::MarkerDetector* detector : detectors) {
            detector->SetThresholdValue(threshold);
            detector->BeginFrame();
            detector->Detect(fiducials->GetFiducials(), image.Get(), *camera, directory);
        }
        follower->Update(*fiducials, image.Get(), *camera, directory, binary);
        // The further searches of the tracker, while a target's marker is unfound.
        for (const ZEDI::Kit::Thresholder::LocalPass pass : ZEDI::Kit::Thresholder::kLocalPasses) {
            KitImage* local = directory.found.size() < directory.targets.size()
                                  ? thresholder->ThresholdLocally(&image.Get(), pass)
                                  : nullptr;
            if (local != nullptr && fiducials->Detect(local, false, nullptr)) {
                offeredFiducials += int32_t(fiducials->GetFiducials().Count());
                for (ZEDI::Kit::MarkerDetector* detector : detectors) {
                    detector->Detect(fiducials->GetFiducials(), image.Get(), *camera, directory);
                }
            }
        }
        for (ZEDI::Kit::MarkerDetector* detector : detectors) {
            detector->EndFrame(directory);
        }
        pose->Estimate(directory, *camera);
        filter->Filter(directory, nowMilliseconds);
        return true;
    }

    PinholeCamera cameraModel;
    // Fiducials handed to the detectors by every search of every frame.
    int32_t offeredFiducials = 0;
    TestOwner owner;
    TestDirectory directory;
    std::unique_ptr<ZEDI::Kit::CameraMatlab> camera;
    std::unique_ptr<ZEDI::Kit::ThresholderNonUniform> thresholder{ZEDI::Kit::ThresholderNonUniform::Create()};
    std::unique_ptr<ZEDI::Kit::FiducialDetectorRect> fiducials{ZEDI::Kit::FiducialDetectorRect::Create()};
    std::unique_ptr<ZEDI::Kit::MarkerDetectorFrameSimpleId> frameDetector{ZEDI::Kit::MarkerDetectorFrameSimpleId::Create()};
    std::unique_ptr<ZEDI::Kit::MarkerDetectorSimpleId> simpleDetector{ZEDI::Kit::MarkerDetectorSimpleId::Create()};
    std::unique_ptr<ZEDI::Kit::MarkerDetectorTemplate> templateDetector{ZEDI::Kit::MarkerDetectorTemplate::Create()};
    std::unique_ptr<ZEDI::Kit::MarkerFollowerRect> follower{ZEDI::Kit::MarkerFollowerRect::Create()};
    std::unique_ptr<ZEDI::Kit::PoseEstimatorGN> pose{ZEDI::Kit::PoseEstimatorGN::Create()};
    std::unique_ptr<ZEDI::Kit::PoseFilterDESP> filter{ZEDI::Kit::PoseFilterDESP::Create()};
};
