#include "Tools/ContentBuilder/AnimationComponentBuilder.h"

#include "Runtime/Animation/Animation.h"
#include "Tools/ContentBuilder/AnimationObjectBuilders.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
bool BuildAnimation(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                    std::string& error)
{
    AnimationComponentFields fields;
    if (!ReadAnimationComponentFields(description, context, fields, error))
        return false;
    Animation& animation = static_cast<Animation&>(object);
    animation.SetClip(fields.clip);
    animation.SetClips(fields.clips);
    animation.SetWrapMode(fields.wrapMode);
    animation.SetPlayAutomatically(fields.playAutomatically);
    animation.SetAnimatePhysics(fields.animatePhysics);
    // Storing the user bounds selects their culling; the stored type follows.
    animation.SetUserBounds(fields.userBounds);
    animation.SetCullingType(fields.cullingType);
    return true;
}
} // namespace

void RegisterAnimationComponentBuilder()
{
    RegisterObjectBuilder(Animation::kClassID, &BuildAnimation);
}
