#include "Runtime/Graphics/Procedural/ProceduralTypes.h"
#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"
#include "Runtime/Graphics/Procedural/ProceduralTexture.h"
#include "Runtime/Graphics/Procedural/SubstanceArchive.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
class ProceduralDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterClass_SubstanceArchive();
        RegisterAllClasses();
        InitializeAllClasses();
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            Object::Delete(object);
        ResetObjectSystemForTests();
    }
    SubstanceArchive& MakeArchive()
    {
        auto* archive = static_cast<SubstanceArchive*>(
            CreateObjectFromClassID(SubstanceArchive::kClassID, 0, kMemTexture, CreateLocked));
        m_Objects.push_back(archive);
        return *archive;
    }
    std::vector<Object*> m_Objects;
};

TEST_F(ProceduralDataTest, ArchiveKeepsItsBytesAndAlignsAfterThem)
{
    SubstanceArchive& archive = MakeArchive();
    archive.SetName("pk");
    const uint8_t package[] = {0xDE, 0xAD, 0x00, 0xBE, 0xEF};
    archive.SetPackageData(package, sizeof(package));
    const std::vector<uint8_t> expected = {
        LE32(2), 'p', 'k', 0, 0,                    // m_Name, aligned
        LE32(5), 0xDE, 0xAD, 0x00, 0xBE, 0xEF, 0, 0, 0, // m_PackageData, aligned
    };
    EXPECT_EQ(WriteToBytes(archive), expected);

    SubstanceArchive& copy = MakeArchive();
    EXPECT_EQ(ReadFromBytes(copy, expected), expected.size());
    EXPECT_EQ(copy.GetName(), "pk");
    EXPECT_EQ(std::vector<uint8_t>(copy.GetPackageData().begin(), copy.GetPackageData().end()),
              std::vector<uint8_t>(package, package + sizeof(package)));
    EXPECT_EQ(copy.GetClassID(), 184);
}

// name, group, type, value (four floats, texture reference), internal type,
// index, identifier, minimum, maximum, step, flags, altered set, enum values.
std::vector<uint8_t> InputBytes(uint32_t flags)
{
    return {
        LE32(1), 'a', 0, 0, 0,                   // name
        LE32(0),                                 // group
        LE32(3),                                 // type
        LE32(0x3F800000), LE32(0), LE32(0), LE32(0), // scalar[0..3]
        LE32(0), LE32(0),                        // texture: file ID, path ID
        LE32(7), LE32(8), LE32(9),               // internalType, Index, Identifier
        LE32(0), LE32(0x3F800000), LE32(0x3E800000), // minimum 0, maximum 1, step 0.25
        LE32(flags),                             // flags
        LE32(2), LE32(5), LE32(11),              // alteredTexturesUID {5, 11}
        LE32(1), LE32(-2), LE32(1), 'x', 0, 0, 0, // enumValues {-2, "x"}
    };
}

TEST(ProceduralRecords, ReadInputGainsFlag8AndLoses4InStreamOrder)
{
    const struct
    {
        uint32_t stored;
        uint32_t read;
    } cases[] = {{4, 8}, {0x13, 0x1B}, {0, 8}, {0xC, 0x8}};
    for (const auto& c : cases)
    {
        SubstanceInput input;
        const std::vector<uint8_t> bytes = InputBytes(c.stored);
        EXPECT_EQ(ReadFromBytes(input, bytes), bytes.size());
        EXPECT_EQ(input.flags, c.read) << "stored " << c.stored;
        EXPECT_EQ(input.name, "a");
        EXPECT_EQ(input.type, 3);
        EXPECT_EQ(input.value.scalar[0], 1.0f);
        EXPECT_EQ(input.internalIdentifier, 9u);
        EXPECT_EQ(input.step, 0.25f);
        EXPECT_EQ(input.alteredTexturesUID, (std::set<uint32_t>{5, 11}));
        ASSERT_EQ(input.enumValues.size(), 1u);
        EXPECT_EQ(input.enumValues[0].value, -2);
        EXPECT_EQ(input.enumValues[0].text, "x");
    }
}

TEST(ProceduralRecords, WrittenInputKeepsItsFlagsAndSetOrder)
{
    SubstanceInput input;
    const std::vector<uint8_t> bytes = InputBytes(0x13);
    ReadFromBytes(input, bytes);
    input.flags = 0x13;
    input.alteredTexturesUID = {11, 5};
    EXPECT_EQ(WriteToBytes(input), bytes);
}
}

namespace
{
// Remembers the 2D uploads and sampler settings it is given.
class BakedUploadDevice : public RecordingGfxDevice
{
public:
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t*, int width, int height, TextureFormat format,
                         int mipCount, uint32_t uploadFlags, int) override
    {
        uploads.push_back({texture, dimension, width, height, static_cast<int>(format), mipCount, uploadFlags});
    }
    void SetTextureParams(TextureID texture, int, int filter, const TextureSamplerParams& params) override
    {
        settings.push_back({texture, filter, params.wrap, params.hasMipMaps});
    }
    void DeleteTexture(TextureID texture) override { deleted.push_back(texture); }
    struct Upload
    {
        TextureID texture;
        int dimension, width, height, format, mipCount;
        uint32_t flags;
    };
    struct Settings
    {
        TextureID texture;
        int filter, wrap;
        bool hasMips;
    };
    std::vector<Upload> uploads;
    std::vector<Settings> settings;
    std::vector<TextureID> deleted;
};

template<class T>
struct ObjectPtr
{
    void operator()(T* object) const { Object::Delete(object); }
};

class ProceduralTextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&device);
        // Materials fall back to the default shader.
        RegisterClass_TextAsset();
        RegisterClass_Shader();
        RegisterClass_ProceduralTexture();
        RegisterClass_ProceduralMaterial();
        RegisterAllClasses();
        InitializeAllClasses();
        Object::CallClassInitFunctions();
        RecordObjectMainThread();
    }
    void TearDown() override
    {
        DeleteAllObjects();
        Object::CallClassCleanupFunctions();
        ResetObjectSystemForTests();
        SetGfxDevice(nullptr);
    }
    template<class T>
    std::unique_ptr<T, ObjectPtr<T>> Make()
    {
        return std::unique_ptr<T, ObjectPtr<T>>(
            static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemTexture, CreateLocked)));
    }
    BakedUploadDevice device;
};

TextureParameters Parameters(int width, int height, int mipLevels, int format)
{
    TextureParameters parameters;
    parameters.width = width;
    parameters.height = height;
    parameters.mipLevels = mipLevels;
    parameters.textureFormat = format;
    return parameters;
}

TEST_F(ProceduralTextureTest, BakedPixelsAreUploadedAfterLoadAndThenDropped)
{
    auto source = Make<ProceduralTexture>();
    std::vector<uint8_t> baked(349524, 7);  // 256 x 256 RGBA32 with its 9-level chain
    source->SetBakedData(baked.data(), baked.size(), Parameters(256, 256, 9, kTexFormatRGBA32));
    source->GetSettings().m_WrapMode = kTexWrapClamp;
    const std::vector<uint8_t> stored = WriteToBytes(*source);

    auto texture = Make<ProceduralTexture>();
    ASSERT_EQ(ReadFromBytes(*texture, stored), stored.size());
    EXPECT_EQ(texture->GetBakedData().size(), baked.size());
    texture->AfterLoad(0);

    ASSERT_EQ(device.uploads.size(), 1u);
    const BakedUploadDevice::Upload& upload = device.uploads[0];
    EXPECT_EQ(upload.texture, texture->GetTextureID());
    EXPECT_EQ(upload.dimension, kTexDim2D);
    EXPECT_EQ(upload.width, 256);
    EXPECT_EQ(upload.mipCount, 9);
    EXPECT_EQ(upload.format, kTexFormatRGBA32);
    ASSERT_FALSE(device.settings.empty());
    EXPECT_TRUE(device.settings.back().hasMips);
    EXPECT_EQ(device.settings.back().wrap, kTexWrapClamp);
    EXPECT_EQ(texture->GetUploadFlags(), 10u);
    EXPECT_TRUE(texture->GetBakedData().empty());
    // Read while not uploaded: the generated-texture size is reset.
    EXPECT_EQ(texture->GetImageWidth(), 0);
    EXPECT_EQ(texture->GetTextureParameters().textureFormat, kTexFormatRGBA32);
    EXPECT_EQ(texture->GetDimension(), kTexDim2D);

    const TextureID id = texture->GetTextureID();
    texture.reset();
    EXPECT_EQ(device.deleted, std::vector<TextureID>{id});
}

TEST_F(ProceduralTextureTest, ShortBakedDataIsRefusedInsteadOfReadPastItsEnd)
{
    auto texture = Make<ProceduralTexture>();
    std::vector<uint8_t> baked(64 * 64 * 4 - 1);
    texture->SetBakedData(baked.data(), baked.size(), Parameters(64, 64, 1, kTexFormatRGBA32));
    LogRecorder logs;
    texture->AfterLoad(0);
    EXPECT_TRUE(device.uploads.empty());
    EXPECT_EQ(logs.Logs().size(), 1u);
    EXPECT_EQ(texture->GetUploadFlags(), 0u);
}

// Baked parameters come from the file: more levels than the sides allow, or
// sides longer than a texture's, are refused even when the data would hold them.
TEST_F(ProceduralTextureTest, BakedParametersBeyondATexturesLimitsAreRefused)
{
    struct Case
    {
        const char* what;
        TextureParameters parameters;
        size_t bytes;
    } cases[] = {
        {"ten levels for a 4 x 4 chain of three", Parameters(4, 4, 10, kTexFormatRGBA32), 112},
        {"a level count that would take seconds to sum", Parameters(4, 4, 0x7fffffff, kTexFormatRGBA32), 112},
        {"a side longer than a texture's", Parameters(kMaxTextureSide + 1, 1, 1, kTexFormatAlpha8),
         size_t(kMaxTextureSide) + 1},
    };
    for (const Case& c : cases)
    {
        auto texture = Make<ProceduralTexture>();
        std::vector<uint8_t> baked(c.bytes);
        texture->SetBakedData(baked.data(), baked.size(), c.parameters);
        LogRecorder logs;
        texture->AfterLoad(0);
        EXPECT_TRUE(device.uploads.empty()) << c.what;
        EXPECT_EQ(logs.Logs().size(), 1u) << c.what;
    }
}

TEST_F(ProceduralTextureTest, TextureWithoutBakedDataIsNeverUploaded)
{
    auto texture = Make<ProceduralTexture>();
    texture->AfterLoad(0);
    texture->ReuploadToDevice();
    EXPECT_TRUE(device.uploads.empty());
}

TEST_F(ProceduralTextureTest, FormatsOtherThanZeroAndOneReadAsZero)
{
    auto source = Make<ProceduralTexture>();
    std::vector<uint8_t> stored = WriteToBytes(*source);
    // Name (4), material reference (8), UID (8), Type, AlphaSource, then Format.
    const size_t formatOffset = 4 + 8 + 8 + 4 + 4;
    const struct
    {
        uint8_t stored;
        int read;
    } cases[] = {{5, 0}, {1, 1}, {0, 0}, {2, 0}};
    for (const auto& c : cases)
    {
        stored[formatOffset] = c.stored;
        auto texture = Make<ProceduralTexture>();
        ASSERT_EQ(ReadFromBytes(*texture, stored), stored.size());
        EXPECT_EQ(texture->GetFormat(), c.read) << int(c.stored);
    }
}

TEST_F(ProceduralTextureTest, CloneCopiesTheInputsAndSetsTheInstanceFlags)
{
    auto source = Make<ProceduralMaterial>();
    SubstanceInput input;
    input.name = "roughness";
    source->GetInputs().push_back(input);
    source->GetTextures().push_back(PPtr<ProceduralTexture>());
    const struct
    {
        uint32_t source;
        uint32_t copy;
    } cases[] = {{0, 0x88}, {0xFF, 0xDD}};
    for (const auto& c : cases)
    {
        source->SetFlags(c.source);
        std::unique_ptr<ProceduralMaterial, ObjectPtr<ProceduralMaterial>> copy(ProceduralMaterial::Clone(*source));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetFlags(), c.copy);
        ASSERT_EQ(copy->GetInputs().size(), 1u);
        EXPECT_EQ(copy->GetInputs()[0].name, "roughness");
        EXPECT_EQ(copy->GetTextures().size(), 1u);
        EXPECT_EQ(copy->GetAnimationUpdateRate(), 42);
        EXPECT_NE(copy->GetInstanceID(), source->GetInstanceID());
    }
}

// A renderer's own copy of a procedural material keeps what makes it
// procedural, as the clone gives it, and then what every material copy gets.
TEST_F(ProceduralTextureTest, InstancingAProceduralMaterialClonesItsProceduralData)
{
    auto source = Make<ProceduralMaterial>();
    source->Reset();
    source->SetName("Rock");
    SubstanceInput input;
    input.name = "roughness";
    source->GetInputs().push_back(input);
    source->GetTextures().push_back(PPtr<ProceduralTexture>());
    source->SetFlags(0xFF);
    constexpr int kRenderer = 77;
    std::unique_ptr<ProceduralMaterial, ObjectPtr<ProceduralMaterial>> copy(static_cast<ProceduralMaterial*>(
        Zorvo::Material::GetInstantiatedMaterial(source.get(), kRenderer, true)));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy.get(), source.get());
    EXPECT_EQ(copy->GetClassID(), ProceduralMaterial::kClassID);
    EXPECT_EQ(copy->GetName(), "Rock (Instance)");
    EXPECT_EQ(copy->GetFlags(), 0xDDu);
    ASSERT_EQ(copy->GetInputs().size(), 1u);
    EXPECT_EQ(copy->GetInputs()[0].name, "roughness");
    EXPECT_EQ(copy->GetTextures().size(), 1u);
    EXPECT_EQ(Zorvo::Material::GetInstantiatedMaterial(copy.get(), kRenderer, true), copy.get());
}
}
