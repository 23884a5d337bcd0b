#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Foundation/DataFolders.h"
#include "Platform/UI/Device.h"
#include "Runtime/Bindings/SystemInfoBindings.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Threads/ProcessorCount.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;

constexpr const char* kScenarios = "SystemInfoScenarios";

class SystemInfoFromScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = gGraphicsCaps;
        m_SavedRoot = GetDataRoot();
        char folder[] = "/tmp/zorvo-sysinfo-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_Root = folder;
        SetDataRoot(m_Root);
    }

    void TearDown() override
    {
        gGraphicsCaps = m_SavedCaps;
        SetProcessorCountOverride(0);
        SetDataRoot(m_SavedRoot);
        DeletePathRecursively(m_Root);
    }

    GraphicsCaps m_SavedCaps;
    std::string m_SavedRoot;
    std::string m_Root;
};

std::string HostName()
{
    char name[256] = {};
    gethostname(name, sizeof(name) - 1);
    return name;
}

TEST_F(SystemInfoFromScript, DeviceValuesComeFromTheHost)
{
    SetProcessorCountOverride(3);
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    const std::string device = CallStaticForString(kScenarios, "Device", nullptr);
    const std::string expectedStart = std::string(names.sysname) + " " + names.release + "|ARMv7|3|" +
                                      Device::Current().GetModel() + "|" + HostName() + "|Handheld|";
    ASSERT_EQ(device.substr(0, expectedStart.size()), expectedStart);

    // Random, kept in the data root, and the same on every read.
    const std::string identifier = device.substr(expectedStart.size());
    EXPECT_EQ(identifier.size(), 32u);
    EXPECT_EQ(identifier.find_first_not_of("0123456789abcdef"), std::string::npos) << identifier;
    std::string stored;
    ASSERT_TRUE(ReadStringFromFile(&stored, JoinPath(m_Root, kDeviceIdentifierFile)));
    EXPECT_EQ(stored, identifier);
    EXPECT_EQ(CallStaticForString(kScenarios, "Device", nullptr), device);
}

TEST_F(SystemInfoFromScript, SystemMemoryIsThePhysicalMemoryInMegabytes)
{
    struct sysinfo info{};
    ASSERT_EQ(sysinfo(&info), 0);
    const int expected = static_cast<int>((static_cast<unsigned long long>(info.totalram) * info.mem_unit) >> 20);
    MonoObject* boxed = CallStatic(kScenarios, "SystemMemorySize", nullptr);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(*static_cast<int*>(mono_object_unbox(boxed)), expected);
    EXPECT_GT(expected, 0);
}

TEST_F(SystemInfoFromScript, GraphicsValuesComeFromTheCapabilityRecord)
{
    gGraphicsCaps.rendererString = "Test Renderer";
    gGraphicsCaps.vendorString = "Test Vendor";
    gGraphicsCaps.versionString = "OpenGL ES 2.0 Test";
    gGraphicsCaps.rendererID = 7;
    gGraphicsCaps.vendorID = 9;
    gGraphicsCaps.shaderCaps = 30;
    gGraphicsCaps.videoMemoryMB = 96.9f;
    EXPECT_EQ(CallStaticForString(kScenarios, "Graphics", nullptr),
              "Test Renderer|Test Vendor|OpenGL ES 2.0 Test|7|9|30|96|-1");
}

TEST_F(SystemInfoFromScript, RenderTextureDependentAnswers)
{
    struct Case
    {
        const char* name;
        bool renderTextures;
        bool shadows;
        bool depthFormat;
        int npot;
        // shadows, render textures, image effects, vertex programs, targets, formats 0..10, format -1
        const char* expected;
    };
    const Case cases[] = {
        {"no render textures hide everything that needs them", false, true, true, 2, "0001 0 00000000000 0"},
        {"all present", true, true, true, 1, "1111 4 11000001010 0"},
        {"no depth format, no shadows", true, true, false, 2, "0111 4 10000001010 0"},
        {"no shadow capability", true, false, true, 2, "0111 4 11000001010 0"},
        {"no non-power-of-two textures, no image effects", true, true, true, 0, "1101 4 11000001010 0"},
    };
    for (const Case& c : cases)
    {
        gGraphicsCaps = GraphicsCaps();
        gGraphicsCaps.hasVertexPrograms = true;
        gGraphicsCaps.maxMRTs = 4;
        gGraphicsCaps.hasRenderToTexture = c.renderTextures;
        gGraphicsCaps.supportsShadows = c.shadows;
        gGraphicsCaps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
        gGraphicsCaps.supportsRenderTextureFormat[kRTFormatDepth] = c.depthFormat;
        gGraphicsCaps.npot = c.npot;
        EXPECT_EQ(CallStaticForString(kScenarios, "Capabilities", nullptr), c.expected) << c.name;
    }
}

TEST_F(SystemInfoFromScript, SensorSupport)
{
    EXPECT_EQ(CallStaticForString(kScenarios, "Sensors", nullptr), "1011") << "no gyroscope on this host";
}
}
