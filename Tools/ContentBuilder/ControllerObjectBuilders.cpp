#include "Tools/ContentBuilder/ControllerObjectBuilders.h"

#include "Runtime/Dynamics/CharacterController.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
bool BuildCharacterController(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& controller = static_cast<CharacterController&>(object);
    return ApplyFloat(description, "radius", controller, &CharacterController::SetRadius, error) &&
           ApplyFloat(description, "height", controller, &CharacterController::SetHeight, error) &&
           ApplyFloat(description, "slopeLimit", controller, &CharacterController::SetSlopeLimit, error) &&
           ApplyFloat(description, "stepOffset", controller, &CharacterController::SetStepOffset, error) &&
           ApplyFloat(description, "skinWidth", controller, &CharacterController::SetSkinWidth, error) &&
           ApplyFloat(description, "minMoveDistance", controller, &CharacterController::SetMinMoveDistance, error) &&
           ApplyVector(description, "center", controller, &CharacterController::SetCenter, error);
}
} // namespace

void RegisterControllerObjectBuilders()
{
    RegisterObjectBuilder(CharacterController::kClassID, &BuildCharacterController);
}
