// zorvo-content DESCRIPTION.json DATA_FOLDER: writes the serialized files of a scene description.

#include <cstdio>
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Tools/ContentBuilder/ContentBuilder.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s DESCRIPTION.json DATA_FOLDER\n", argv[0]);
        return 2;
    }
    Zorvo::RegisterClass_GameObject();
    Zorvo::RegisterClass_Component();
    RegisterClass_Transform();
    RegisterClass_TextAsset();
    RegisterAllClasses();
    InitializeAllClasses();
    Zorvo::GameObject::InitializeMessageIdentifiers();
    Object::CallClassInitFunctions();
    Zorvo::GameObject::InitializeMessageHandlers();
    TagManager::RegisterDefaultTagsAndLayers();

    std::string error;
    if (!BuildContentFromFile(argv[1], argv[2], error))
    {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    return 0;
}
