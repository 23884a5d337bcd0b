#include "ZEDI/Markers/Target.h"

#include "ZEDI/Markers/Marker.h"

#include <cmath>
#include <cstring>

namespace ZEDI::Kit {

namespace {

float Dot3(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void Normalise3(float* v)
{
    const float inverse = 1.0f / std::sqrt(Dot3(v, v));
    for (int i = 0; i < 3; ++i) {
        v[i] *= inverse;
    }
}

// v -= (v . unit) unit
void RemoveComponent(float* v, const float* unit)
{
    const float along = Dot3(v, unit);
    for (int i = 0; i < 3; ++i) {
        v[i] -= along * unit[i];
    }
}

}  // namespace

KIT_DEFINE_TYPE(Target, BaseType)
KIT_DEFINE_TYPE(TargetSingleMarker, Target)
KIT_DEFINE_TYPE(TargetMultiMarker, Target)

Target::Target(const char* name) : name_(name) {}

void Target::SetFilterParameters(float positionSmoothing, float orientationSmoothing, int32_t keepAliveTime)
{
    positionSmoothing_ = positionSmoothing;
    orientationSmoothing_ = orientationSmoothing;
    keepAliveTime_ = keepAliveTime;
}

void Target::SetPose(const Matrix34F& pose)
{
    pose_ = pose;
    translationStale_ = true;
    orientationStale_ = true;
}

const float* Target::GetTranslation(bool filtered)
{
    if (filtered) {
        return filteredTranslation_;
    }
    if (translationStale_) {
        for (int row = 0; row < 3; ++row) {
            translation_[row] = pose_.m[row][3];
        }
        translationStale_ = false;
    }
    return translation_;
}

const float* Target::GetOrientation(bool filtered)
{
    if (filtered) {
        return filteredOrientation_;
    }
    if (orientationStale_) {
        float rotation[9];
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                rotation[row * 3 + column] = pose_.m[row][column];
            }
        }
        RotationToQuaternion(rotation, orientation_);
        orientationStale_ = false;
    }
    return orientation_;
}

void Target::GetTranslation(float t[3])
{
    std::memcpy(t, GetTranslation(false), 3 * sizeof(float));
}

void Target::GetOrientation(float q[4])
{
    std::memcpy(q, GetOrientation(false), 4 * sizeof(float));
}

void Target::SetFilteredPose(const float t[3], const float q[4])
{
    std::memcpy(filteredTranslation_, t, sizeof(filteredTranslation_));
    std::memcpy(filteredOrientation_, q, sizeof(filteredOrientation_));
}

bool Target::GetPose(float* out, bool filtered)
{
    float rows[9];
    if (filtered) {
        QuaternionToRotation(filteredOrientation_, rows, true);
    } else {
        for (int row = 0; row < 3; ++row) {
            std::memcpy(rows + row * 3, pose_.m[row], 3 * sizeof(float));
        }
    }
    float* r0 = rows;
    float* r1 = rows + 3;
    float* r2 = rows + 6;
    Normalise3(r0);
    RemoveComponent(r1, r0);
    Normalise3(r1);
    RemoveComponent(r2, r0);
    RemoveComponent(r2, r1);
    Normalise3(r2);
    std::memcpy(out, rows, sizeof(rows));
    for (int row = 0; row < 3; ++row) {
        out[9 + row] = filtered ? filteredTranslation_[row] : pose_.m[row][3];
    }
    return true;
}

TargetSingleMarker::TargetSingleMarker(const char* name, Marker* marker) : Target(name), marker_(marker) {}

TargetSingleMarker* TargetSingleMarker::Create(const char* name, Marker* marker)
{
    auto* target = new TargetSingleMarker(name, marker);
    marker->target = target;
    return target;
}

TargetMultiMarker::TargetMultiMarker(const char* name, const Part* parts, uint32_t partCount)
    : Target(name), partCount_(partCount), parts_(new Part[partCount])
{
    std::memcpy(parts_, parts, partCount * sizeof(Part));
}

TargetMultiMarker::~TargetMultiMarker()
{
    delete[] parts_;
}

}  // namespace ZEDI::Kit
