#pragma once
// Base of every stage of the frame-marker pipeline, and the services a stage
// asks of the pipeline that owns it.

#include "ZEDI/Base/KitTypeRegistry.h"

namespace ZEDI::Kit {

class GreyConverter;
class MemoryManager;
class PatternImage;

// What the pipeline offers its stages: its allocator and grey converter, its
// log, the debug-picture switch, the lookup of another stage by kind, and the
// hand-over of decoded marker positions to the thresholder.
class StageOwner {
public:
    virtual MemoryManager* GetMemoryManager() const = 0;
    virtual GreyConverter* GetGreyConverter() const = 0;
    virtual bool GetDebugImages() const = 0;
    virtual int GetLogLevel() const = 0;
    virtual void Log(int level, const char* format, ...) __attribute__((format(printf, 3, 4))) = 0;
    virtual class Feature* FindFeature(KitTypeId kind) const = 0;
    virtual void ReportMarkerPosition(const PatternImage& pattern, float x, float y) = 0;

protected:
    ~StageOwner() = default;
};

class Feature : public BaseType {
    KIT_DECLARE_TYPE();

public:
    virtual void SetOwner(StageOwner* owner);
    // Each stage makes itself ready after registration; true when it is.
    virtual bool Init() = 0;

    // An owner that has its memory manager.
    bool IsReady() const;
    StageOwner* GetOwner() const { return owner_; }
    bool IsInitialised() const { return initialised_; }

protected:
    // Initialised once the owner is ready; stays so afterwards.
    bool InitWhenReady();

    StageOwner* owner_ = nullptr;
    bool initialised_ = false;
};

}  // namespace ZEDI::Kit
