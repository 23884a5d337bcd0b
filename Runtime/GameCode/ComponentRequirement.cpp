#include "Runtime/GameCode/ComponentRequirement.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "Runtime/BaseClasses/BaseObject.h"

namespace
{
struct RequirementRow
{
    const char* className;
    const char* requiredClassName;
};

const RequirementRow kRequirementRows[] = {
    {"Renderer", "Transform"},
    {"MeshFilter", "Transform"},
    {"ParticleAnimator", "Transform"},
    {"EllipsoidParticleEmitter", "Transform"},
    {"WorldParticleCollider", "Transform"},
    {"ParticleSystem", "Transform"},
    {"ParticleSystemRenderer", "Transform"},
    {"Camera", "Transform"},
    {"Light", "Transform"},
    {"Rigidbody", "Transform"},
    {"GUIElement", "Transform"},
    {"AudioSource", "Transform"},
    {"AudioListener", "Transform"},
    {"AudioReverbZone", "Transform"},
    {"AudioLowPassFilter", "AudioBehaviour"},
    {"AudioEchoFilter", "AudioBehaviour"},
    {"AudioDistortionFilter", "AudioBehaviour"},
    {"AudioReverbFilter", "AudioBehaviour"},
    {"AudioHighPassFilter", "AudioBehaviour"},
    {"AudioChorusFilter", "AudioBehaviour"},
    {"TextMesh", "Transform"},
    {"Collider", "Transform"},
    {"Joint", "Rigidbody"},
    {"ConstantForce", "Rigidbody"},
    {"FlareLayer", "Camera"},
    {"GUILayer", "Camera"},
    {"Halo", "Transform"},
    {"Cloth", "Transform"},
    {"ClothRenderer", "InteractiveCloth"},
    {"SkinnedCloth", "SkinnedMeshRenderer"},
};

// Script classes are all "MonoBehaviour", so any number of scripts is allowed.
const char* const kAllowMultipleClassNames[] = {
    "HingeJoint", "FixedJoint", "CharacterJoint", "ConfigurableJoint",
    "AudioSource", "Skybox", "MonoBehaviour", "NetworkView",
};

std::map<int, std::vector<int>> g_RequiredClasses;
std::map<int, bool> g_AllowMultiple;
bool g_RequirementsBuilt = false;

void InsertSorted(std::vector<int>& classIDs, int classID)
{
    const auto position = std::lower_bound(classIDs.begin(), classIDs.end(), classID);
    if (position == classIDs.end() || *position != classID)
        classIDs.insert(position, classID);
}

void AddComponentRequirement(const char* className, const char* requiredClassName)
{
    const int classID = Object::StringToClassID(className);
    const int requiredClassID = Object::StringToClassID(requiredClassName);
    // A row naming a class that is not registered would otherwise key the tables with -1.
    if (classID == -1 || requiredClassID == -1)
        return;
    std::vector<int> derivedClasses;
    Object::FindAllDerivedClasses(classID, derivedClasses, false);
    for (int derived : derivedClasses)
        InsertSorted(g_RequiredClasses[derived], requiredClassID);
    InsertSorted(g_RequiredClasses[classID], requiredClassID);
}

void InitComponentRequirements()
{
    g_RequirementsBuilt = true;
    g_RequiredClasses.clear();
    g_AllowMultiple.clear();
    for (const RequirementRow& row : kRequirementRows)
        AddComponentRequirement(row.className, row.requiredClassName);
    for (const char* name : kAllowMultipleClassNames)
    {
        const int classID = Object::StringToClassID(name);
        if (classID != -1)
            g_AllowMultiple[classID] = true;
    }
}
} // namespace

const std::vector<int>& GetRequiredComponentClasses(int classID)
{
    if (!g_RequirementsBuilt)
        InitComponentRequirements();
    return g_RequiredClasses[classID];
}

bool DoesComponentAllowMultiple(int classID)
{
    if (!g_RequirementsBuilt)
        InitComponentRequirements();
    return g_AllowMultiple[classID];
}

bool RequirementListContains(const std::vector<int>& requiredClasses, int classID)
{
    return std::binary_search(requiredClasses.begin(), requiredClasses.end(), classID);
}

void ResetComponentRequirementsForTests()
{
    g_RequiredClasses.clear();
    g_AllowMultiple.clear();
    g_RequirementsBuilt = false;
}
