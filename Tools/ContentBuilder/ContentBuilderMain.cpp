// zorvo-content DESCRIPTION.json DATA_FOLDER [ASSEMBLY.dll...]: writes the
// serialized files of a description into DATA_FOLDER, with every class the
// player has, and copies the assemblies into DATA_FOLDER/Managed. A player
// bundle is made by giving its "Data" folder.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Classes/RegisterPlayerClasses.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Bindings/ScriptingCalls.h"
#include "Tools/ContentBuilder/AnimationComponentBuilder.h"
#include "Tools/ContentBuilder/AnimationObjectBuilders.h"
#include "Tools/ContentBuilder/AssetObjectBuilders.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/ContentBuilder/CullingObjectBuilders.h"
#include "Tools/ContentBuilder/FontObjectBuilders.h"
#include "Tools/ContentBuilder/GUISkinDescription.h"
#include "Tools/ContentBuilder/LegacyParticleObjectBuilders.h"
#include "Tools/ContentBuilder/LightObjectBuilders.h"
#include "Tools/ContentBuilder/NavMeshObjectBuilders.h"
#include "Tools/ContentBuilder/TerrainObjectBuilders.h"
#include "Tools/ContentBuilder/NetworkObjectBuilders.h"
#include "Tools/ContentBuilder/OverlayObjectBuilders.h"
#include "Tools/ContentBuilder/AudioObjectBuilders.h"
#include "Tools/ContentBuilder/ControllerObjectBuilders.h"
#include "Tools/ContentBuilder/JointObjectBuilders.h"
#include "Tools/ContentBuilder/ClothObjectBuilders.h"
#include "Tools/ContentBuilder/ParticleObjectBuilders.h"
#include "Tools/ContentBuilder/PhysicsObjectBuilders.h"
#include "Tools/ContentBuilder/MeshObjectBuilders.h"
#include "Tools/ContentBuilder/RendererObjectBuilders.h"
#include "Tools/ContentBuilder/ScriptFieldDefaults.h"
#include "Tools/ContentBuilder/ScriptObjectBuilders.h"
#include "Tools/ContentBuilder/ShaderObjectBuilders.h"
#include "Tools/ContentBuilder/TextureObjectBuilders.h"
#include "Tools/ContentBuilder/WalkerDescription.h"
#include "Tools/Common/ToolUsage.h"

namespace
{
const ToolUsage kUsage = {
    "zorvo-content", "DESCRIPTION.json DATA_FOLDER [ASSEMBLY.dll...]",
    "Writes a bundle's Data/ files from a JSON description (global managers, levels, shared\n"
    "assets, resources, asset bundles; every object by its class's own transfer, script\n"
    "components with their fields) and the built-in resource file, and copies the\n"
    "assemblies into DATA_FOLDER/Managed. A player bundle is made by giving its Data folder.",
    nullptr,
    "zorvo-content Tools/Demo/demo-bundle.json my-bundle/Data build/Data/Managed/ZorvoEngine.dll "
    "Assembly-CSharp.dll"};

bool CopyAssemblies(const char* tool, const std::filesystem::path& managedFolder, int count, char** assemblies)
{
    if (count == 0)
        return true;
    std::error_code error;
    std::filesystem::create_directories(managedFolder, error);
    if (error)
    {
        std::fprintf(stderr, "%s: cannot create '%s'\n", tool, managedFolder.c_str());
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        const std::filesystem::path assembly(assemblies[i]);
        std::filesystem::copy_file(assembly, managedFolder / assembly.filename(),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error)
        {
            std::fprintf(stderr, "%s: cannot copy '%s'\n", tool, assemblies[i]);
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    TakeOperands(kUsage, argc, argv, 2, argc);
    RegisterPlayerClasses();
    RegisterAllClasses();
    InitializeAllClasses();
    Zorvo::GameObject::InitializeMessageIdentifiers();
    Object::CallClassInitFunctions();
    Zorvo::GameObject::InitializeMessageHandlers();
    TagManager::RegisterDefaultTagsAndLayers();
    RegisterAnimationObjectBuilders();
    RegisterAnimationComponentBuilder();
    RegisterAssetObjectBuilders();
    RegisterScriptObjectBuilders();
    RegisterLightObjectBuilders();
    RegisterRendererObjectBuilders();
    RegisterCullingObjectBuilders();
    RegisterShaderObjectBuilders();
    // Its built-in meshes go into the built-in file the shader builders add.
    RegisterMeshObjectBuilders();
    RegisterTextureObjectBuilders();
    RegisterFontObjectBuilders();
    RegisterGUISkinDescription();
    RegisterOverlayObjectBuilders();
    RegisterPhysicsObjectBuilders();
    RegisterAudioObjectBuilders();
    RegisterJointObjectBuilders();
    RegisterControllerObjectBuilders();
    RegisterNavMeshObjectBuilders();
    RegisterTerrainObjectBuilders();
    RegisterNetworkObjectBuilders();
    RegisterClothObjectBuilders();
    RegisterParticleObjectBuilders();
    RegisterLegacyParticleObjectBuilders();
    RegisterWalkerDescription();

    // Relative paths name places under the working folder, which the engine's
    // file functions would take as under its own base folder.
    const std::filesystem::path description = std::filesystem::absolute(argv[1]);
    const std::filesystem::path dataFolder = std::filesystem::absolute(argv[2]);
    // The assemblies first: script components described without their fields
    // take them from their classes.
    if (!CopyAssemblies(kUsage.name, dataFolder / "Managed", argc - 3, argv + 3))
        return 1;
    std::vector<std::string> assemblyNames;
    for (int i = 3; i < argc; ++i)
        assemblyNames.push_back(std::filesystem::path(argv[i]).filename().string());
    SetScriptAssemblies((dataFolder / "Managed").string(), assemblyNames, GetAllScriptingCalls());
    std::string error;
    if (!BuildContentFromFile(description.string(), dataFolder.string(), error))
    {
        std::fprintf(stderr, "%s: %s\n", kUsage.name, error.c_str());
        return 1;
    }
    return 0;
}
