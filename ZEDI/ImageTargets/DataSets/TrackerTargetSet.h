#pragma once
// The targets the natural-feature tracker follows in one data set, built
// from the configuration's "Tracking" section: the image targets with their
// textures and keypoints, then their virtual buttons and the multi targets
// made of them.

#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"
#include "ZEDI/ImageTargets/DataSets/TrackerMultiTarget.h"
#include "ZEDI/ImageTargets/DataSets/VirtualButton.h"

#include <cstdint>
#include <memory>
#include <vector>

class TargetInfoMap;
class TiXmlElement;

class TrackerTargetSet
{
public:
    TrackerTargetSet() = default;
    TrackerTargetSet(const TrackerTargetSet&) = delete;
    TrackerTargetSet& operator=(const TrackerTargetSet&) = delete;

    // root is the "ZEDIConfig" element (may be null). Target files are opened
    // under basePath: "<name>.tex.jpg" and "<name>.kpts" when deriveFileNames
    // is set, else the element's "tracking-texture" and "tracking-keypoints".
    bool ExecuteConfiguration(const TiXmlElement* root, const KitNamedValue& basePath, bool deriveFileNames,
                              const TargetInfoMap& targetInfo);
    bool CreateImageTargets(const TiXmlElement& tracking, bool deriveFileNames, const KitNamedValue& basePath,
                            const TargetInfoMap& targetInfo);
    // Warnings only: zero areas, empty textures, sizes whose aspect differs
    // from the picture's.
    void CheckTargets() const;
    bool CreateVirtualButtons(const TiXmlElement& tracking);
    // A multi target whose element cannot be read is left out with an error.
    void CreateMultiTargets(const TiXmlElement& tracking);
    // Empties the per-frame lists; every target starts over.
    void ResetResults();
    // Takes the button; it lives as long as the set.
    VirtualButton* AdoptButton(std::unique_ptr<VirtualButton> button);
    // Frees an adopted button; its target must no longer list it.
    void DestroyButton(VirtualButton* button);
    // First target of exactly that name, or null.
    TrackerImageTarget* FindImageTarget(const char* name) const;

    std::vector<std::unique_ptr<TrackerImageTarget>> imageTargets;
    std::vector<TrackerImageTarget*> trackedImageTargets;
    std::vector<TrackerImageTarget*> previousImageTargets;
    std::vector<TrackerMultiTarget*> trackedMultiTargets;
    std::vector<TrackerMultiTarget*> previousMultiTargets;
    std::vector<std::unique_ptr<VirtualButton>> buttons;
    // After the image targets, which they refer to.
    std::vector<std::unique_ptr<TrackerMultiTarget>> multiTargets;

private:
    std::unique_ptr<TrackerImageTarget> CreateImageTarget(const TiXmlElement& element, const char* name,
                                                          const float targetSize[2], bool deriveFileNames,
                                                          const KitNamedValue& basePath,
                                                          const TargetInfoMap& targetInfo, bool* stop);
    void CreateButton(const TiXmlElement& element, TrackerImageTarget* target);
};

// The format code the image decoder is given for a texture path.
uint32_t TextureFormatForPath(const KitString& path);
