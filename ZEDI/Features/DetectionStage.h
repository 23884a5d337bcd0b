#pragma once
// One verification stage of the detector. A stage takes candidates of its
// own kind and works on one in steps, so that a candidate interrupted by the
// frame's time budget resumes at the step where it stopped.

#include <cstdint>

class DetectionCore;
class TargetDescription;
struct TimeBudget;

enum class StageResult : int32_t {
    Rejected = 0,
    Done = 1,
    OutOfTime = 2,
};

class DetectionStage
{
public:
    DetectionStage() = default;
    DetectionStage(const DetectionStage&) = delete;
    DetectionStage& operator=(const DetectionStage&) = delete;
    virtual ~DetectionStage() = default;

    // Compared with the candidate's TargetDescription::GetKind.
    virtual uint32_t Kind() const = 0;
    // Back to the first step; a stage that finished a candidate needs it
    // before it takes the next one.
    virtual void Reset() = 0;
    virtual StageResult Process(TargetDescription* candidate, TimeBudget* budget) = 0;

    // The core is not owned.
    void SetCore(DetectionCore* owner) { core = owner; }

protected:
    DetectionCore* core = nullptr;
};
