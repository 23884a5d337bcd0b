#include "ZEDI/Graph/MotionModelConstantVelocity.h"

#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Features/MotionMath.h"

#include <cmath>
#include <cstring>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(MotionModelConstantVelocity, BaseNode)
KIT_DEFINE_TYPE(IMotionModel, Interface)

namespace {

constexpr float kIdentityPose[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
constexpr float kJumpLimit = 0.1f;
constexpr float kPi = 3.1415927f;
// Smoothing weights of a new twist and of the old velocity, as single-precision values.
constexpr double kNewWeight = double(0.7f);
constexpr double kOldWeight = double(0.3f);

bool SameText(const KitString& a, const KitString& b)
{
    return a.Length() == b.Length() && std::memcmp(a.CStr(), b.CStr(), a.Length()) == 0;
}

double Length3(const double* v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// (theta / 2) / tan(theta / 2) with the tangent in single precision; 0 when
// the tangent is not positive.
double HalfAngleFactor(double theta)
{
    const double half = theta * 0.5;
    const float tangent = std::tan(float(half));
    return tangent > 0.0f ? half / double(tangent) : 0.0;
}

void Invert(const double* pose, double* out)
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out[3 * r + c] = pose[3 * c + r];
        }
    }
    for (int r = 0; r < 3; ++r) {
        out[9 + r] = -(out[3 * r] * pose[9] + out[3 * r + 1] * pose[10] + out[3 * r + 2] * pose[11]);
    }
}

// The twist (v, w) of a pose.
void Logarithm(const double* pose, double* twist)
{
    double axis[3];
    double angle;
    RotationMatrixToAxisAngleD(pose, axis, &angle);
    double* w = twist + 3;
    for (int i = 0; i < 3; ++i) {
        w[i] = angle * axis[i];
    }
    const double theta = Length3(w);
    const double c = HalfAngleFactor(theta);
    const double* t = pose + 9;
    if (c <= 0.0) {
        for (int i = 0; i < 3; ++i) {
            twist[i] = t[i];
        }
        return;
    }
    double wt[3];
    double wwt[3];
    CrossProductD(w, t, wt);
    CrossProductD(w, wt, wwt);
    const double k = (1.0 - c) / (theta * theta);
    for (int i = 0; i < 3; ++i) {
        twist[i] = t[i] - 0.5 * wt[i] + k * wwt[i];
    }
}

// The pose of a twist (v, w).
void Exponential(const double* twist, double* pose)
{
    const double* v = twist;
    const double* w = twist + 3;
    const double theta = Length3(w);
    const double c = HalfAngleFactor(theta);
    double* t = pose + 9;
    if (c > 0.0) {
        const double theta2 = theta * theta;
        double b;
        double cc;
        if (theta < 1e-5) {
            b = 0.5 - theta2 / 24.0;
            cc = 1.0 / 6.0 - theta2 / 120.0;
        } else {
            b = (1.0 - std::cos(theta)) / theta2;
            cc = (1.0 - std::sin(theta) / theta) / theta2;
        }
        double wv[3];
        double wwv[3];
        CrossProductD(w, v, wv);
        CrossProductD(w, wv, wwv);
        for (int i = 0; i < 3; ++i) {
            t[i] = v[i] + b * wv[i] + cc * wwv[i];
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            t[i] = v[i];
        }
    }
    AxisAngleToRotationD(w, pose);
}

}  // namespace

MotionTrack::MotionTrack(const KitString& targetName) : name(targetName)
{
    std::memcpy(currentPose, kIdentityPose, sizeof(currentPose));
    std::memcpy(previousPose, kIdentityPose, sizeof(previousPose));
    for (int i = 0; i < 12; ++i) {
        acceptedPose[i] = kIdentityPose[i];
    }
}

void MotionTrack::Reset()
{
    fresh = 1;
    for (int i = 0; i < 12; ++i) {
        acceptedPose[i] = kIdentityPose[i];
    }
    for (double& component : velocity) {
        component = 0.0;
    }
}

MotionModelConstantVelocity::MotionModelConstantVelocity()
    : BaseNode(1, 1, "MotionModelConstantVelocity"), motionFacade_(new IMotionModel(this))
{
    AddInterface(IMotionModel::GetClassType(), IMotionModel::GetClassType(), motionFacade_);
}

MotionModelConstantVelocity::~MotionModelConstantVelocity()
{
    delete motionFacade_;
    for (MotionTrack* track : tracks_) {
        delete track;
    }
}

bool MotionModelConstantVelocity::Configure(const TiXmlElement*)
{
    return true;
}

bool MotionModelConstantVelocity::RequestWorker(bool)
{
    return false;
}

MotionTrack* MotionModelConstantVelocity::FindOrCreateTrack(const KitString& name)
{
    for (MotionTrack* track : tracks_) {
        if (SameText(track->name, name)) {
            return track;
        }
    }
    auto* track = new MotionTrack(name);
    if (!tracks_.Append(track)) {
        delete track;
        return nullptr;
    }
    return track;
}

bool MotionModelConstantVelocity::IsSmallStep(const MotionTrack& track)
{
    const float* current = track.currentPose;
    const float* previous = track.previousPose;
    const float difference[3] = {current[9] - previous[9], current[10] - previous[10], current[11] - previous[11]};
    const float a = VectorLength3F(current + 9);
    const float b = VectorLength3F(previous + 9);
    const float d = VectorLength3F(difference);
    const float ratio = a > 0.0f ? d / a : (b > 0.0f ? d / b : 0.0f);

    // R_current · R_previousᵀ
    float relative[9];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            relative[3 * r + c] = current[3 * r] * previous[3 * c] + current[3 * r + 1] * previous[3 * c + 1] +
                                  current[3 * r + 2] * previous[3 * c + 2];
        }
    }
    float axis[3];
    float angle;
    RotationMatrixToAxisAngle(relative, axis, &angle);
    const float rotationVector[3] = {axis[0] * angle, axis[1] * angle, axis[2] * angle};
    const float phi = VectorLength3F(rotationVector);
    return !(ratio > kJumpLimit || phi / kPi > kJumpLimit);
}

void MotionModelConstantVelocity::Accept(MotionTrack& track)
{
    double pose[12];
    for (int i = 0; i < 12; ++i) {
        pose[i] = double(track.currentPose[i]);
    }
    if (track.fresh != 0) {
        for (double& component : track.velocity) {
            component = 0.0;
        }
        track.fresh = 0;
    } else {
        double inverse[12];
        double delta[12];
        double twist[6];
        Invert(track.acceptedPose, inverse);
        PoseComposeD(pose, inverse, delta);
        Logarithm(delta, twist);
        for (int i = 0; i < 6; ++i) {
            track.velocity[i] = track.damping * (kNewWeight * twist[i] + kOldWeight * track.velocity[i]);
        }
    }
    std::memcpy(track.acceptedPose, pose, sizeof(pose));
    track.seen = 1;
    track.missed = 0;

    double step[12];
    double prediction[12];
    Exponential(track.velocity, step);
    PoseComposeD(step, track.acceptedPose, prediction);
    Publish(track, prediction);
}

void MotionModelConstantVelocity::Publish(const MotionTrack& track, const double* prediction)
{
    GraphCore* graph = GetGraph();
    auto* attribute = graph->GetAttributePool()->Acquire<AttributePose>();
    if (attribute == nullptr) {
        return;
    }
    float pose[12];
    for (int i = 0; i < 12; ++i) {
        pose[i] = float(prediction[i]);
    }
    attribute->SetName(track.name.CStr());
    attribute->SetFlags(kPredictionFlags);
    attribute->SetSource("MotionModelConstantVelocity");
    attribute->SetDataTime(track.currentTime);
    attribute->SetPose(pose);
    graph->GetAttributeStore()->Push(attribute);
}

void MotionModelConstantVelocity::Process()
{
    GraphCore* graph = GetGraph();
    if (graph == nullptr) {
        return;
    }
    for (MotionTrack* track : tracks_) {
        track->seen = 0;
    }
    AttributeList* list = graph->GetAttributeStore()->Query(AttributeFilter::ExactType(AttributePose::GetClassType()));
    BaseAttribute* item = nullptr;
    while (list->Next(&item)) {
        auto* pose = static_cast<AttributePose*>(item);
        if (pose->GetFlags() == kInputPoseFlags && inputs_.Append(pose)) {
            continue;
        }
        KitReleaseObject(item);
    }
    KitReleaseObject(list);

    for (uint32_t i = 0; i < inputs_.Count(); ++i) {
        const KitString& name = inputs_[i]->GetName();
        uint32_t best = i;
        double newest = inputs_[i]->GetDataTime();
        for (uint32_t j = i + 1; j < inputs_.Count(); ++j) {
            if (inputs_[j]->GetDataTime() > newest && SameText(inputs_[j]->GetName(), name)) {
                best = j;
                newest = inputs_[j]->GetDataTime();
            }
        }
        MotionTrack* track = FindOrCreateTrack(name);
        if (track == nullptr || !(track->currentTime < newest)) {
            continue;
        }
        std::memcpy(track->previousPose, track->currentPose, sizeof(track->currentPose));
        track->previousTime = track->currentTime;
        std::memcpy(track->currentPose, inputs_[best]->GetPose(), sizeof(track->currentPose));
        track->currentTime = newest;
        if (IsSmallStep(*track)) {
            Accept(*track);
        }
    }

    for (MotionTrack* track : tracks_) {
        if (track->seen != 0) {
            continue;
        }
        if (track->missed == 0) {
            track->Reset();
        }
        ++track->missed;
    }
    for (AttributePose* pose : inputs_) {
        KitReleaseObject(pose);
    }
    inputs_.Clear();
}

}  // namespace ZEDI::Kit
