#include "ZEDI/ImageTargets/TrackerMultiTarget.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/ImageTargets/TrackerMultiTargetHandle.h"
#include "ZEDI/ImageTargets/TrackerTargetSet.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <tinyxml.h>

namespace {

constexpr float kRadiansPerDegree = 0.017453294f;

bool ParseAxisAngles(KitQuatf* q, const char* list, float angleScale)
{
    const size_t length = std::strlen(list);
    if (length == 0) {
        return true;
    }
    KitQuatf result = {0, 0, 0, 1};
    for (size_t start = 0; start < length;) {
        float item[4];
        if (std::sscanf(list + start, "%f %f %f %f", &item[0], &item[1], &item[2], &item[3]) != 4) {
            return false;
        }
        KitQuatf rotation;
        if (!KitQuatf::FromAxisAngle(&rotation, {item[0], item[1], item[2]}, item[3] * angleScale)) {
            return false;
        }
        // The first item is applied first.
        KitQuatf::Multiply(&result, rotation, result);
        const char* separator = std::strchr(list + start, ';');
        if (separator == nullptr) {
            break;
        }
        start = size_t(separator - list) + 1;
    }
    *q = result;
    return true;
}

} // namespace

bool ParseRotationAttribute(KitQuatf* q, const char* text)
{
    if (std::strlen(text) <= 2) {
        return true;
    }
    const bool axisAngle = text[0] == 'a' || text[0] == 'A';
    if (axisAngle && (text[1] == 'd' || text[1] == 'D')) {
        return ParseAxisAngles(q, text + 3, kRadiansPerDegree);
    }
    if (axisAngle && (text[1] == 'r' || text[1] == 'R')) {
        return ParseAxisAngles(q, text + 3, 1.0f);
    }
    float v[4];
    if (std::sscanf(text, "%f %f %f %f", &v[0], &v[1], &v[2], &v[3]) != 4) {
        return false;
    }
    const float norm = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    if (!(norm > 0.0f) || !std::isfinite(norm)) {
        return false;
    }
    *q = {v[0] / norm, v[1] / norm, v[2] / norm, v[3] / norm};
    return true;
}

TrackerMultiTarget::TrackerMultiTarget() = default;

TrackerMultiTarget::~TrackerMultiTarget()
{
    for (const std::unique_ptr<TrackerMultiTargetPart>& part : parts) {
        if (part->target->multiTarget == this) {
            part->target->multiTarget = nullptr;
        }
    }
}

bool TrackerMultiTarget::ReadConfig(const TiXmlElement* element, const TrackerTargetSet& targetSet)
{
    parts.clear();
    if (element == nullptr) {
        return false;
    }
    if (const char* text = element->Attribute("name")) {
        name = KitString(text);
    }
    KitLogger* logger = GetKitLogger();
    for (const TiXmlElement* part = element->FirstChildElement("Part"); part != nullptr;
         part = part->NextSiblingElement("Part")) {
        const char* partName = part->Attribute("name");
        const char* translationText = part->Attribute("translation");
        const char* rotationText = part->Attribute("rotation");
        if (partName == nullptr || translationText == nullptr || rotationText == nullptr) {
            logger->Error("Missing essential attribute in MultiTarget's 'Part' element");
            return false;
        }
        TrackerImageTarget* target = targetSet.FindImageTarget(partName);
        if (target == nullptr) {
            logger->ErrorFormat("MultiTarget '%s' refers to unknown ImageTarget '%s'", name.CStr(), partName);
            continue;
        }
        float translation[3] = {};
        std::sscanf(translationText, "%f %f %f", &translation[0], &translation[1], &translation[2]);
        KitQuatf q = {0, 0, 0, 1};
        if (!ParseRotationAttribute(&q, rotationText)) {
            logger->ErrorFormat("MultiTarget '%s': the rotation of part '%s' names no rotation", name.CStr(),
                                partName);
            return false;
        }
        const float quaternion[4] = {q.x, q.y, q.z, q.w};
        float rotation[9];
        QuaternionToRotationMatrix(quaternion, rotation);
        OrthonormalizeRotationRows(rotation);
        PlacePart(parts[AddPart(target)].get(), rotation, translation);
    }
    return true;
}

uint32_t TrackerMultiTarget::AddPart(TrackerImageTarget* target)
{
    auto part = std::make_unique<TrackerMultiTargetPart>();
    part->target = target;
    target->multiTarget = this;
    parts.push_back(std::move(part));
    return uint32_t(parts.size() - 1);
}

bool TrackerMultiTarget::SetPartPose(uint32_t index, const float pose[12])
{
    if (index >= parts.size()) {
        return false;
    }
    PlacePart(parts[index].get(), pose, pose + 9);
    return true;
}

void TrackerMultiTarget::PlacePart(TrackerMultiTargetPart* part, const float rotation[9], const float translation[3])
{
    std::memcpy(part->pose.r, rotation, sizeof(part->pose.r));
    std::memcpy(part->pose.t, translation, sizeof(part->pose.t));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            part->inverse.r[3 * row + column] = rotation[3 * column + row];
        }
    }
    for (int row = 0; row < 3; ++row) {
        const float* r = part->inverse.r + 3 * row;
        part->inverse.t[row] = -(r[0] * translation[0] + r[1] * translation[1] + r[2] * translation[2]);
    }
    float placement[12];
    std::memcpy(placement, part->pose.r, sizeof(part->pose.r));
    std::memcpy(placement + 9, part->pose.t, sizeof(part->pose.t));
    part->target->SetPartPose(placement);
}

const TrackerMultiTargetPart* TrackerMultiTarget::FindPart(const TrackerImageTarget* target) const
{
    for (const std::unique_ptr<TrackerMultiTargetPart>& part : parts) {
        if (part->target == target) {
            return part.get();
        }
    }
    return nullptr;
}

bool TrackerMultiTarget::RemovePart(uint32_t index)
{
    if (index >= parts.size()) {
        return false;
    }
    parts[index]->target->multiTarget = nullptr;
    parts.erase(parts.begin() + index);
    return true;
}
