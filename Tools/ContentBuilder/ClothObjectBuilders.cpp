#include "Tools/ContentBuilder/ClothObjectBuilders.h"

#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
using Zorvo::Cloth;
using Zorvo::InteractiveCloth;
using Zorvo::SkinnedCloth;

bool ApplyClothSettings(const nlohmann::json& description, Cloth& base, std::string& error)
{
    return ApplyFloat(description, "bendingStiffness", base, &Cloth::SetBendingStiffness, error) &&
           ApplyFloat(description, "stretchingStiffness", base, &Cloth::SetStretchingStiffness, error) &&
           ApplyFloat(description, "damping", base, &Cloth::SetDamping, error) &&
           ApplyFloat(description, "thickness", base, &Cloth::SetThickness, error) &&
           ApplyBool(description, "useGravity", base, &Cloth::SetUseGravity, error) &&
           ApplyBool(description, "selfCollision", base, &Cloth::SetSelfCollision, error) &&
           ApplyBool(description, "enabled", base, &Cloth::SetEnabled, error) &&
           ApplyVector(description, "externalAcceleration", base, &Cloth::SetExternalAcceleration, error) &&
           ApplyVector(description, "randomAcceleration", base, &Cloth::SetRandomAcceleration, error);
}

bool ReadAttachments(const nlohmann::json& description, InteractiveCloth& cloth, ContentBuildContext& context,
                     std::string& error)
{
    if (!description.contains("attachedColliders"))
        return true;
    const nlohmann::json& list = description["attachedColliders"];
    if (!list.is_array())
    {
        error = "\"attachedColliders\" must be an array";
        return false;
    }
    for (const nlohmann::json& entry : list)
    {
        Zorvo::ClothAttachment attachment;
        if (!entry.is_object() || !ReadReference(entry, "collider", context, attachment.m_Collider, error) ||
            !ReadOptionalBool(entry, "twoWayInteraction", attachment.m_TwoWayInteraction, error) ||
            !ReadOptionalBool(entry, "tearable", attachment.m_Tearable, error))
        {
            if (error.empty())
                error = "an attached collider must be an object";
            return false;
        }
        cloth.GetAttachedColliders().push_back(attachment);
    }
    return true;
}

bool BuildInteractiveCloth(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                           std::string& error)
{
    auto& cloth = static_cast<InteractiveCloth&>(object);
    PPtr<Mesh> mesh = cloth.GetMesh();
    if (!ReadReference(description, "mesh", context, mesh, error))
        return false;
    cloth.SetMesh(mesh);
    return ApplyClothSettings(description, cloth, error) &&
           ApplyFloat(description, "friction", cloth, &InteractiveCloth::SetFriction, error) &&
           ApplyFloat(description, "density", cloth, &InteractiveCloth::SetDensity, error) &&
           ApplyFloat(description, "pressure", cloth, &InteractiveCloth::SetPressure, error) &&
           ApplyFloat(description, "collisionResponse", cloth, &InteractiveCloth::SetCollisionResponse, error) &&
           ApplyFloat(description, "tearFactor", cloth, &InteractiveCloth::SetTearFactor, error) &&
           ApplyFloat(description, "attachmentTearFactor", cloth, &InteractiveCloth::SetAttachmentTearFactor, error) &&
           ApplyFloat(description, "attachmentResponse", cloth, &InteractiveCloth::SetAttachmentResponse, error) &&
           ReadAttachments(description, cloth, context, error);
}

bool BuildSkinnedCloth(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& cloth = static_cast<SkinnedCloth&>(object);
    return ApplyClothSettings(description, cloth, error) &&
           ApplyFloat(description, "worldVelocityScale", cloth, &SkinnedCloth::SetWorldVelocityScale, error) &&
           ApplyFloat(description, "worldAccelerationScale", cloth, &SkinnedCloth::SetWorldAccelerationScale, error);
}
} // namespace

void RegisterClothObjectBuilders()
{
    RegisterObjectBuilder(InteractiveCloth::kClassID, &BuildInteractiveCloth);
    RegisterObjectBuilder(SkinnedCloth::kClassID, &BuildSkinnedCloth);
}
