// libFuzzer target: any bytes as an asset bundle, both ways a bundle
// arrives. As a stored container file read in place, and as a received web
// stream; a bundle that loads has all its assets loaded, then it is unloaded
// with its files so the next input starts from no open bundle.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/WebStreamHeader.h"
#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/Bundles/AssetBundleUtility.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/TextAsset/TextAsset.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Bundles/EngineClassSearchType.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
std::string s_Folder;
std::string s_ContainerPath;

void LoadEverything(AssetBundle* bundle)
{
    if (bundle == nullptr)
        return;
    std::vector<Object*> objects;
    bundle->LoadAll(EngineClass(Object::kClassID), objects);
    bundle->GetMainAsset();
    UnloadAssetBundleFiles(bundle, true);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterGameObjectClasses();
    RegisterClass_Transform();
    RegisterClass_TextAsset();
    RegisterClass_AssetBundle();
    StartRegisteredClasses();
    RecordObjectMainThread();
    InitializeManagerContext();

    static char folder[] = "/tmp/zorvo-bundle-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return 1;
    s_Folder = folder;
    std::atexit([] { DeletePathRecursively(s_Folder); });
    SetBaseFolder(s_Folder);
    s_ContainerPath = s_Folder + "/input.bundle";
    static PathNamePersistentManager manager(0, 2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A new file each time: rewriting the last one in place makes the file
    // system flush it first, which costs more than the whole load.
    std::remove(s_ContainerPath.c_str());
    if (FILE* file = std::fopen(s_ContainerPath.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        LoadEverything(CreateAssetBundleFromFile(s_ContainerPath));
    }

    // A worker thread costs more than the rest of the input; the stream
    // refuses a header that does not parse before its worker does anything.
    WebStreamHeader header;
    if (ParseWebStreamHeader(header, data, data + size) != kWebStreamHeaderComplete)
        return 0;
    auto* stream = new ZorvoWebStream();
    stream->Retain();
    stream->FeedDownloadedData(data, static_cast<int32_t>(size), true);
    stream->WaitUntilDone();
    if (stream->IsReady() && !stream->HasError())
        LoadEverything(ExtractAssetBundleFromStream(stream, "fuzz"));
    stream->Release();
    return 0;
}
