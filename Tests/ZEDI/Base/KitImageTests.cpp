#include "ZEDI/Base/KitImage.h"

#include "ZEDI/Base/ImagePool.h"
#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/PooledImage.h"

#include <gtest/gtest.h>

#include <thread>
#include <tuple>
#include <vector>

namespace {

constexpr KitImageSize kVga{320, 240};

// Holds a reference the way an image attribute does.
KitImage* Held(KitImage* image)
{
    image->AddRef();
    return image;
}

}  // namespace

TEST(KitImageTest, BitsPerPixelTable)
{
    struct Case {
        uint32_t format;
        uint32_t bits;
    };
    const Case cases[] = {{0x10001100, 0},  {0x10001101, 8},  {0x10001102, 16}, {0x10001103, 24},
                          {0x10001104, 32}, {0x10001105, 0},  {0x10001107, 12}, {0x10001109, 12},
                          {0x1000110C, 16}, {0x1000110D, 16}, {0x1000110E, 0},  {0x10003816, 32},
                          {0x10003817, 32}, {0x10003818, 32}, {0x10003819, 0},  {0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(PixelFormatBitsPerPixel(c.format), c.bits) << std::hex << c.format;
    }
}

TEST(KitImageTest, LowestSetBitFlagCapsAt128)
{
    EXPECT_EQ(LowestSetBitFlag(0x1000), 128u);
    EXPECT_EQ(LowestSetBitFlag(0x1004), 4u);
    EXPECT_EQ(LowestSetBitFlag(0x1001), 1u);
    EXPECT_EQ(LowestSetBitFlag(0x1080), 128u);
    EXPECT_EQ(LowestSetBitFlag(0x1040), 64u);
    EXPECT_EQ(LowestSetBitFlag(0), 128u);
}

TEST(KitImageTest, ExternalPixelsGetStrideAndAddressAlignment)
{
    alignas(128) uint8_t pixels[64 * 6] = {};
    KitImage image;
    EXPECT_EQ(image.Format(), uint32_t(kKitPixelUnknown));
    image.SetExternal({10, 4}, kKitPixelUnknown, pixels, 0);
    EXPECT_EQ(image.Stride(), 0);
    image.SetExternal({10, 4}, kKitPixelRgb565, pixels + 4, 0);
    EXPECT_EQ(image.Stride(), 20);
    EXPECT_EQ(image.Alignment(), 4u);
    EXPECT_EQ(image.Data(), pixels + 4);
    image.SetExternal({10, 4}, kKitPixelGrey8, pixels + 64, 64);
    EXPECT_EQ(image.Stride(), 64);
    EXPECT_EQ(image.Alignment(), 64u);
    EXPECT_EQ(image.Buffer(), nullptr);
    EXPECT_EQ(image.SetExternalIfNotOwning({2, 2}, kKitPixelGrey8, pixels + 1, 0), 1);
    EXPECT_EQ(image.Width(), 2);
}

TEST(KitImageTest, AllocatedRowsArePackedAndOwnedBuffersStayOnSetExternal)
{
    const int32_t buffersBefore = KitBufferCount();
    KitImage* image = Held(KitImage::Create({7, 3}, kKitPixelRgb888, 16));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Stride(), 21);
    ASSERT_NE(image->Buffer(), nullptr);
    EXPECT_EQ(image->Buffer()->Length(), 63u);
    EXPECT_EQ(image->Data(), image->Buffer()->Data());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(image->Data()) % 16, 0u);
    EXPECT_EQ(image->Alignment(), 16u);

    uint8_t foreign[16];
    KitMemoryStream* owned = image->Buffer();
    EXPECT_EQ(image->SetExternalIfNotOwning({4, 4}, kKitPixelGrey8, foreign, 0), 0);
    EXPECT_EQ(image->Width(), 7);
    image->SetExternal({4, 4}, kKitPixelGrey8, foreign, 0);
    EXPECT_EQ(image->Buffer(), owned);
    EXPECT_EQ(image->Data(), foreign);

    // A new allocation replaces the block; the old one is freed.
    ASSERT_EQ(image->Allocate({5, 5}, kKitPixelGrey8, 32), 1);
    EXPECT_EQ(KitBufferCount(), buffersBefore + 1);
    EXPECT_EQ(image->Buffer()->Length(), 25u);
    EXPECT_EQ(image->Allocate({-1, 5}, kKitPixelGrey8, 32), 0);
    EXPECT_EQ(image->Allocate({70000, 70000}, kKitPixelRgba8888, 32), 0);
    EXPECT_EQ(image->Width(), 5);
    KitReleaseSlot(image);
    EXPECT_EQ(KitBufferCount(), buffersBefore);
}

TEST(ImagePoolTest, ReleasedImageIsReusedForTheSameShapeOnly)
{
    ImagePool pool;
    KitImage* first = Held(pool.AcquireOwned(kVga, kKitPixelGrey8, 16));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.InUseCount(), 1u);
    KitImage* kept = first;
    KitReleaseSlot(first);
    EXPECT_EQ(pool.FreeCount(), 1u);
    EXPECT_EQ(pool.InUseCount(), 0u);
    EXPECT_EQ(kept->GetRefCount(), 0u);

    KitImage* again = Held(pool.AcquireOwned(kVga, kKitPixelGrey8, 16));
    EXPECT_EQ(again, kept);
    KitReleaseSlot(again);

    for (const auto& [size, format, alignment] :
         {std::tuple{KitImageSize{320, 241}, kKitPixelGrey8, 16u}, std::tuple{KitImageSize{321, 240}, kKitPixelGrey8, 16u},
          std::tuple{kVga, kKitPixelRgb565, 16u}, std::tuple{kVga, kKitPixelGrey8, 32u}}) {
        KitImage* other = Held(pool.AcquireOwned(size, format, alignment));
        EXPECT_NE(other, kept);
        KitReleaseSlot(other);
    }
    EXPECT_EQ(pool.FreeCount(), 5u);
}

TEST(ImagePoolTest, ExternalAcquireNeverReusesAnOwningImage)
{
    ImagePool pool;
    uint8_t pixels[320 * 240];
    KitImage* owning = Held(pool.AcquireOwned(kVga, kKitPixelGrey8, 16));
    KitImage* owningKept = owning;
    KitReleaseSlot(owning);

    KitImage* external = Held(pool.AcquireExternal(kVga, kKitPixelGrey8, pixels, 0));
    EXPECT_NE(external, owningKept);
    EXPECT_EQ(external->Buffer(), nullptr);
    EXPECT_EQ(external->Data(), pixels);
    KitImage* externalKept = external;
    KitReleaseSlot(external);

    uint8_t other[16];
    KitImage* reused = Held(pool.AcquireExternal({4, 4}, kKitPixelGrey8, other, 0));
    EXPECT_EQ(reused, externalKept);
    EXPECT_EQ(reused->Data(), other);
    EXPECT_EQ(reused->Width(), 4);
    KitReleaseSlot(reused);
}

TEST(ImagePoolTest, ClearDetachesImagesInUseAndFreesTheFreeOnes)
{
    const int32_t buffersBefore = KitBufferCount();
    auto* pool = new ImagePool();
    KitImage* inUse = Held(pool->AcquireOwned(kVga, kKitPixelGrey8, 16));
    KitImage* idle = Held(pool->AcquireOwned({8, 8}, kKitPixelGrey8, 16));
    KitReleaseSlot(idle);
    EXPECT_EQ(KitBufferCount(), buffersBefore + 2);

    pool->Clear();
    EXPECT_EQ(KitBufferCount(), buffersBefore + 1);
    EXPECT_FALSE(static_cast<PooledImage*>(inUse)->IsPooled());
    KitReleaseSlot(inUse);
    EXPECT_EQ(KitBufferCount(), buffersBefore);
    EXPECT_EQ(pool->FreeCount(), 0u);

    // An image handed out after Clear is not tracked either.
    KitImage* late = Held(pool->AcquireOwned(kVga, kKitPixelGrey8, 16));
    EXPECT_EQ(pool->InUseCount(), 0u);
    delete pool;
    KitReleaseSlot(late);
    EXPECT_EQ(KitBufferCount(), buffersBefore);
}

TEST(ImagePoolTest, ImagesReleasedOnOtherThreadsComeBackToThePool)
{
    ImagePool pool;
    constexpr int kFrames = 200;
    std::vector<KitImage*> handed;
    for (int i = 0; i < 4; ++i) {
        handed.push_back(Held(pool.AcquireOwned(kVga, kKitPixelGrey8, 16)));
    }
    for (KitImage*& image : handed) {
        KitReleaseSlot(image);
    }
    const int32_t buffersBefore = KitBufferCount();
    std::vector<std::thread> releasers;
    for (int t = 0; t < 4; ++t) {
        releasers.emplace_back([&pool] {
            for (int i = 0; i < kFrames; ++i) {
                KitImage* frame = Held(pool.AcquireOwned(kVga, kKitPixelGrey8, 16));
                KitReleaseSlot(frame);
            }
        });
    }
    for (std::thread& thread : releasers) {
        thread.join();
    }
    // Four threads never hold more than four images: no new pixels.
    EXPECT_EQ(KitBufferCount(), buffersBefore);
    EXPECT_EQ(pool.FreeCount(), 4u);
    EXPECT_EQ(pool.InUseCount(), 0u);
}
