#include "Tools/ContentBuilder/WalkerDescription.h"

#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/ContentBuilder/WalkerRig.h"

namespace
{
using namespace WalkerDescription;

int BoneObject(int root, int bone)
{
    return root + kFirstBone + 2 * bone;
}

void AppendWalker(const nlohmann::json& walker, nlohmann::json& objects)
{
    const int root = walker["id"].get<int>();
    const std::string name = walker.value("name", "Walker");
    nlohmann::json components = {root + kRootTransform, root + kAnimation};
    if (walker.contains("components"))
        for (const nlohmann::json& component : walker["components"])
            components.push_back(component);
    objects.push_back({{"id", root}, {"class", "GameObject"}, {"name", name}, {"components", components}});

    nlohmann::json rootTransform = {{"id", root + kRootTransform}, {"class", "Transform"}, {"gameObject", root},
                                    {"children", {root + kBodyObject + 1}}};
    for (const char* key : {"position", "rotation", "scale", "parent"})
        if (walker.contains(key))
            rootTransform[key] = walker[key];
    nlohmann::json bones = nlohmann::json::array();
    for (int bone = 0; bone < WalkerRig::kBoneCount; ++bone)
    {
        const WalkerRig::BoneInfo& info = WalkerRig::Bones()[bone];
        const int object = BoneObject(root, bone);
        const int parent = info.parent < 0 ? root + kRootTransform : BoneObject(root, info.parent) + 1;
        nlohmann::json children = nlohmann::json::array();
        for (int child = 0; child < WalkerRig::kBoneCount; ++child)
            if (WalkerRig::Bones()[child].parent == bone)
                children.push_back(BoneObject(root, child) + 1);
        if (info.parent < 0)
            rootTransform["children"].push_back(object + 1);
        objects.push_back({{"id", object}, {"class", "GameObject"}, {"name", info.name}, {"components", {object + 1}}});
        objects.push_back({{"id", object + 1}, {"class", "Transform"}, {"gameObject", object}, {"parent", parent},
                           {"position", {info.localPosition.x, info.localPosition.y, info.localPosition.z}},
                           {"children", children}});
        bones.push_back(object + 1);
    }
    objects.push_back(rootTransform);
    nlohmann::json clips = {root + kWalkClip, root + kIdleClip};
    if (walker.contains("clips"))
        for (const nlohmann::json& clip : walker["clips"])
            clips.push_back(clip);
    objects.push_back({{"id", root + kAnimation}, {"class", "Animation"}, {"gameObject", root},
                       {"clip", walker.value("clip", nlohmann::json(root + kWalkClip))}, {"clips", clips},
                       {"wrapMode", 2}});

    const int body = root + kBodyObject;
    objects.push_back({{"id", body}, {"class", "GameObject"}, {"name", "Body"}, {"components", {body + 1, body + 2}}});
    objects.push_back({{"id", body + 1}, {"class", "Transform"}, {"gameObject", body}, {"parent", root + kRootTransform}});
    nlohmann::json renderer = {{"id", body + 2},     {"class", "SkinnedMeshRenderer"}, {"gameObject", body},
                               {"mesh", root + kMesh}, {"bones", bones},                {"quality", 1},
                               {"rootBone", BoneObject(root, WalkerRig::kHips) + 1}};
    if (walker.contains("material"))
        renderer["materials"] = nlohmann::json::array({walker["material"]});
    objects.push_back(renderer);
    objects.push_back({{"id", root + kMesh}, {"class", "Mesh"}, {"name", name + "Body"}, {"shape", "walker"}});
    objects.push_back({{"id", root + kWalkClip}, {"class", "AnimationClip"}, {"name", "Walk"}, {"generator", "walkerWalk"}});
    objects.push_back({{"id", root + kIdleClip}, {"class", "AnimationClip"}, {"name", "Idle"}, {"generator", "walkerIdle"}});
}

bool IsWalker(const nlohmann::json& object)
{
    return object.is_object() && object.value("class", "") == "Walker" && object.contains("id") &&
           object["id"].is_number_integer();
}

nlohmann::json AddWalkers(const nlohmann::json& description)
{
    if (!description.is_object() || !description.contains("files") || !description["files"].is_array())
        return description;
    nlohmann::json extended = description;
    for (nlohmann::json& file : extended["files"])
    {
        if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array())
            continue;
        nlohmann::json objects = nlohmann::json::array();
        for (const nlohmann::json& object : file["objects"])
        {
            if (IsWalker(object))
                AppendWalker(object, objects);
            else
                objects.push_back(object);
        }
        file["objects"] = objects;
    }
    return extended;
}
} // namespace

void RegisterWalkerDescription()
{
    RegisterDescriptionExtension(&AddWalkers);
}
