#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Graphics/TextureTestFixture.h"

namespace
{
void AppendInt(std::vector<uint8_t>& bytes, int32_t value)
{
    uint8_t raw[4];
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
}

void AppendFloat(std::vector<uint8_t>& bytes, float value)
{
    int32_t raw;
    std::memcpy(&raw, &value, 4);
    AppendInt(bytes, raw);
}

struct StoredFields
{
    int width = 2;
    int height = 1;
    int completeImageSize = 8;
    int format = kTexFormatRGBA32;
    bool mipMap = false;
    int imageCount = 1;
    std::vector<uint8_t> image = {1, 2, 3, 4, 5, 6, 7, 8};
};

// The stored form of a texture named "t", field by field.
std::vector<uint8_t> StoredTexture(const StoredFields& f)
{
    std::vector<uint8_t> bytes;
    AppendInt(bytes, 1);  // m_Name length
    bytes.insert(bytes.end(), {'t', 0, 0, 0});  // "t", aligned
    AppendInt(bytes, f.width);
    AppendInt(bytes, f.height);
    AppendInt(bytes, f.completeImageSize);
    AppendInt(bytes, f.format);
    bytes.insert(bytes.end(), {static_cast<uint8_t>(f.mipMap), 1, 1, 0});  // m_MipMap, m_IsReadable, m_ReadAllowed, align
    AppendInt(bytes, f.imageCount);
    AppendInt(bytes, kTexDim2D);  // m_TextureDimension
    AppendInt(bytes, 2);          // m_FilterMode trilinear
    AppendInt(bytes, 3);          // m_Aniso
    AppendFloat(bytes, -0.5f);    // m_MipBias
    AppendInt(bytes, 1);          // m_WrapMode clamp
    AppendInt(bytes, 0);          // m_LightmapFormat
    AppendInt(bytes, 1);          // m_ColorSpace
    AppendInt(bytes, static_cast<int32_t>(f.image.size()));
    bytes.insert(bytes.end(), f.image.begin(), f.image.end());
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
    return bytes;
}

dynamic_array<uint8_t> ToDynamic(const std::vector<uint8_t>& bytes)
{
    dynamic_array<uint8_t> result;
    for (uint8_t byte : bytes)
        result.push_back(byte);
    return result;
}
}

class Texture2DTransferTest : public TextureTest
{
protected:
    Texture2D& ReadStored(const StoredFields& fields)
    {
        Texture2D& texture = MakeTexture2D();
        EXPECT_TRUE(ReadObjectFromBytes(texture, ToDynamic(StoredTexture(fields)), 0));
        return texture;
    }
};

TEST_F(Texture2DTransferTest, WritingGivesTheStoredLayout)
{
    const StoredFields fields;
    Texture2D& texture = MakeTexture2D(2, 1, kTexFormatRGBA32);
    texture.SetName("t");
    std::copy(fields.image.begin(), fields.image.end(), texture.GetRawImageData());
    texture.GetSettings().m_FilterMode = 2;
    texture.GetSettings().m_Aniso = 3;
    texture.GetSettings().m_MipBias = -0.5f;
    texture.GetSettings().m_WrapMode = 1;
    texture.SetStoredColorSpaceNoDirty(1);
    dynamic_array<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBytes(texture, bytes, 0));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), StoredTexture(fields));
}

TEST_F(Texture2DTransferTest, ReadingRestoresFieldsPixelsAndDeviceSizes)
{
    StoredFields fields;
    fields.width = 3;
    fields.height = 1;
    fields.completeImageSize = 12;
    fields.image = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Texture2D& texture = ReadStored(fields);
    EXPECT_EQ(texture.GetName(), "t");
    EXPECT_EQ(texture.GetImageWidth(), 3);
    EXPECT_EQ(texture.GetGLWidth(), 4);
    EXPECT_FALSE(texture.IsPowerOfTwo());
    EXPECT_FLOAT_EQ(texture.GetTexelSizeX(), 0.25f);
    EXPECT_EQ(texture.GetWrapMode(), 1);
    EXPECT_FLOAT_EQ(texture.GetMipMapBias(), -0.5f);
    EXPECT_EQ(texture.GetStoredColorSpace(), 1);
    ASSERT_NE(texture.GetRawImageData(), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(texture.GetRawImageData(), texture.GetRawImageData() + 12), fields.image);
    EXPECT_TRUE(m_Log.Logs().empty());
}

TEST_F(Texture2DTransferTest, ReadingReplacesTheOldStorageAndDeviceTextures)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    texture.UploadImageToDevice(false);
    ASSERT_TRUE(ReadObjectFromBytes(texture, ToDynamic(StoredTexture(StoredFields())), 0));
    EXPECT_EQ(m_Device.deleted, std::vector<TextureID>{texture.GetTextureID()});
    EXPECT_FALSE(texture.IsUploaded());
    EXPECT_EQ(texture.GetImageWidth(), 2);
}

struct MismatchCase
{
    const char* name;
    StoredFields fields;
};

class Texture2DMismatchTest : public Texture2DTransferTest, public ::testing::WithParamInterface<MismatchCase>
{
};

TEST_P(Texture2DMismatchTest, ImageDataThatDoesNotFitTheSizeLeavesTheTextureEmpty)
{
    Texture2D& texture = ReadStored(GetParam().fields);
    EXPECT_EQ(texture.GetRawImageData(), nullptr);
    EXPECT_EQ(texture.GetImageWidth(), 0);
    EXPECT_EQ(texture.GetImageCount(), 0);
    ASSERT_EQ(m_Log.Logs().size(), 1u);
    EXPECT_NE(m_Log.Logs()[0].message.find("it is left empty"), std::string::npos);
    // Loading goes on quietly: there is nothing to upload.
    texture.AfterLoad(1);
    EXPECT_EQ(m_Log.Logs().size(), 1u);
    // Nothing downstream reads the missing pixels.
    ColorRGBA32 pixel;
    EXPECT_FALSE(texture.GetPixels32(0, &pixel));
    texture.UploadImageToDevice(false);
    EXPECT_TRUE(m_Device.uploads.empty());
}

namespace
{
StoredFields With(void (*change)(StoredFields&))
{
    StoredFields fields;
    change(fields);
    return fields;
}
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Texture2DMismatchTest,
    ::testing::Values(
        MismatchCase{"WidthLargerThanTheBytes", With([](StoredFields& f) { f.width = 64; })},
        MismatchCase{"CompleteSizeLargerThanTheBytes", With([](StoredFields& f) { f.completeImageSize = 16; })},
        MismatchCase{"CompleteSizeAndBytesBothTooSmall",
                     With([](StoredFields& f) {
                         f.completeImageSize = 4;
                         f.image.resize(4);
                     })},
        MismatchCase{"MipFlagWithoutTheChain", With([](StoredFields& f) { f.mipMap = true; })},
        MismatchCase{"ImageCountOverflowsTheProduct",
                     With([](StoredFields& f) {
                         f.imageCount = 0x40000000;
                     })},
        MismatchCase{"NoImagesBehindASize",
                     With([](StoredFields& f) {
                         f.imageCount = 0;
                         f.image.clear();
                     })},
        MismatchCase{"InvalidFormat", With([](StoredFields& f) { f.format = 25; })},
        MismatchCase{"NegativeHeight", With([](StoredFields& f) { f.height = -1; })}),
    [](const ::testing::TestParamInfo<MismatchCase>& info) { return std::string(info.param.name); });

TEST_F(Texture2DTransferTest, ATypeTreeNamesTheClassAndTheImageBlock)
{
    Texture2D& texture = MakeTexture2D(2, 1, kTexFormatRGBA32);
    TypeTree tree;
    GenerateTypeTree(texture, tree, 0);
    EXPECT_EQ(tree.m_Type, "Texture2D");
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    EXPECT_EQ(names, (std::vector<std::string>{"m_Name", "m_Width", "m_Height", "m_CompleteImageSize", "m_TextureFormat",
                                               "m_MipMap", "m_IsReadable", "m_ReadAllowed", "m_ImageCount",
                                               "m_TextureDimension", "m_TextureSettings", "m_LightmapFormat",
                                               "m_ColorSpace", "image data"}));
}
