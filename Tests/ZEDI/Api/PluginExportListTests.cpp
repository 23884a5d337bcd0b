// The managed bridge finds the plug-in's functions by name in the player
// executable, so each must be in its dynamic symbol table under the exact name,
// and the bridge must declare each of them for a script to reach it.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <set>
#include <string>

namespace
{
constexpr std::array<const char*, 59> kBridgeFunctions = {
    "cameraDeviceInitCamera", "cameraDeviceDeinitCamera", "cameraDeviceStartCamera", "cameraDeviceStopCamera",
    "cameraDeviceGetNumVideoModes", "cameraDeviceGetVideoMode", "cameraDeviceSelectVideoMode",
    "cameraDeviceSetFlashTorchMode", "cameraDeviceSetFocusMode", "zediSetFrameFormat", "dataSetExists",
    "dataSetLoad", "dataSetGetNumTrackables", "dataSetGetNumTrackableType", "dataSetGetTrackablesOfType",
    "dataSetGetTrackableName", "trackableGetId", "imageTargetSetSize", "imageTargetCreateVirtualButton",
    "imageTargetDestroyVirtualButton", "imageTargetGetNumVirtualButtons", "imageTargetGetVirtualButtons",
    "imageTargetGetVirtualButtonName", "virtualButtonGetId", "virtualButtonSetEnabled", "virtualButtonIsEnabled",
    "virtualButtonSetSensitivity", "virtualButtonSetAreaRectangle", "dataSetGetNumVirtualButtons",
    "imageTrackerStart", "imageTrackerStop", "imageTrackerCreateDataSet", "imageTrackerDestroyDataSet",
    "imageTrackerActivateDataSet", "imageTrackerDeactivateDataSet", "markerTrackerStart", "markerTrackerStop",
    "markerTrackerCreateMarker", "markerTrackerDestroyMarker", "markerTrackerGetNumMarkers", "markerGetId",
    "markerSetSize", "trackerManagerInitTracker", "trackerManagerDeinitTracker", "zediRequiresAlpha",
    "zediSetHint", "getInitErrorCode", "isRendererDirty", "setZorvoVersionNative", "getProjectionGL",
    "getSurfaceOrientation", "updateZEDI", "zediGetBitsPerPixel", "zediGetBufferSize",
    "rendererSetVideoBackgroundCfg", "rendererGetVideoBackgroundCfg", "rendererGetVideoBackgroundTextureInfo",
    "rendererIsVideoBackgroundTextureInfoAvailable", "rendererSetVideoBackgroundTextureID",
};

std::set<std::string> ExportedFunctions(const char* executable)
{
    std::set<std::string> names;
    const std::string command = std::string("nm -D --defined-only --format=posix ") + executable;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return names;
    char line[1024];
    while (std::fgets(line, sizeof(line), pipe) != nullptr)
    {
        char name[512];
        char type = 0;
        if (std::sscanf(line, "%511s %c", name, &type) == 2 && type == 'T')
            names.insert(name);
    }
    pclose(pipe);
    return names;
}

TEST(PluginExportList, ThePlayerExportsEveryBridgeFunctionByItsName)
{
    const std::set<std::string> exported = ExportedFunctions(ZORVO_PLAYER_EXECUTABLE);
    ASSERT_FALSE(exported.empty()) << "no dynamic symbols read from " << ZORVO_PLAYER_EXECUTABLE;
    for (const char* name : kBridgeFunctions)
        EXPECT_EQ(exported.count(name), 1u) << name;
}

// Names of the functions the bridge imports from the executable.
std::set<std::string> ManagedImports(const char* path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    const std::regex import(R"(\[DllImport\("__Internal"\)\]\s*public\s+static\s+extern\s+[\w\[\]]+\s+(\w+)\s*\()");
    std::set<std::string> names;
    for (auto match = std::sregex_iterator(source.begin(), source.end(), import); match != std::sregex_iterator();
         ++match)
        names.insert((*match)[1].str());
    return names;
}

TEST(PluginExportList, TheManagedBridgeDeclaresEveryBridgeFunction)
{
    const std::set<std::string> declared = ManagedImports(ZEDI_MANAGED_DECLARATIONS);
    ASSERT_FALSE(declared.empty()) << "no imports read from " << ZEDI_MANAGED_DECLARATIONS;
    for (const char* name : kBridgeFunctions)
        EXPECT_EQ(declared.count(name), 1u) << name;
    EXPECT_EQ(declared.size(), kBridgeFunctions.size()) << "the bridge imports only the plug-in's functions";
}

TEST(PluginExportList, NamesAreDistinct)
{
    EXPECT_EQ(std::set<std::string>(kBridgeFunctions.begin(), kBridgeFunctions.end()).size(), kBridgeFunctions.size());
}

}  // namespace
