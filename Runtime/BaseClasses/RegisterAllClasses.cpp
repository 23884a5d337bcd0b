// Layer: the object model's classes, above the serializers (Tests/Layers/LayerOrder.cmake).
// The object model's own classes, registered above the serializers that
// their transfer routines instantiate; every other listed class gets its
// stand-in unless its own code registered it first.

#include "Runtime/BaseClasses/BaseObject.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Tags.h"

void RegisterAllClasses()
{
    RegisterMaximumClassID(kMaximumClassID);
    RegisterClass_EditorExtension();
    RegisterClass_NamedObject();
    RegisterClass_GameManager();
    RegisterClass_GlobalGameManager();
    RegisterClass_LevelGameManager();
    RegisterClass_TagManager();
    RegisterListedClassStandIns();
}
