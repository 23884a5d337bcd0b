// zorvo-player-bundle DESCRIPTION.json BUNDLE_FOLDER [ASSEMBLY.dll...]: writes
// a player bundle: the description's files into BUNDLE_FOLDER/Data and the
// assemblies into BUNDLE_FOLDER/Data/Managed, with every class the player has.

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Classes/RegisterPlayerClasses.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Tests/Classes/PlayerBundle/PlayerBundleBuilders.h"
#include "Tools/ContentBuilder/ContentBuilder.h"

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s DESCRIPTION.json BUNDLE_FOLDER [ASSEMBLY.dll...]\n", argv[0]);
        return 2;
    }
    RegisterPlayerClasses();
    RegisterAllClasses();
    InitializeAllClasses();
    Zorvo::GameObject::InitializeMessageIdentifiers();
    Object::CallClassInitFunctions();
    Zorvo::GameObject::InitializeMessageHandlers();
    TagManager::RegisterDefaultTagsAndLayers();
    RegisterPlayerBundleBuilders();

    const std::filesystem::path dataFolder = std::filesystem::path(argv[2]) / "Data";
    const std::filesystem::path managedFolder = dataFolder / "Managed";
    std::error_code error;
    std::filesystem::create_directories(managedFolder, error);
    if (error)
    {
        std::fprintf(stderr, "%s: cannot create '%s'\n", argv[0], managedFolder.c_str());
        return 1;
    }
    std::string buildError;
    if (!BuildContentFromFile(argv[1], dataFolder.string(), buildError))
    {
        std::fprintf(stderr, "%s: %s\n", argv[0], buildError.c_str());
        return 1;
    }
    for (int i = 3; i < argc; ++i)
    {
        const std::filesystem::path assembly(argv[i]);
        std::filesystem::copy_file(assembly, managedFolder / assembly.filename(),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error)
        {
            std::fprintf(stderr, "%s: cannot copy '%s'\n", argv[0], argv[i]);
            return 1;
        }
    }
    return 0;
}
