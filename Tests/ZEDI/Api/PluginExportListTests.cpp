// The managed bridge finds the plug-in's functions by name in the player
// executable, so each must be in its dynamic symbol table under the exact name.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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

TEST(PluginExportList, NamesAreDistinct)
{
    EXPECT_EQ(std::set<std::string>(kBridgeFunctions.begin(), kBridgeFunctions.end()).size(), kBridgeFunctions.size());
}

}  // namespace
