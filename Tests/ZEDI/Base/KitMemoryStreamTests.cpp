#include "ZEDI/Base/KitMemoryStream.h"

#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Base/KitMemoryMappedStream.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Pattern(size_t length)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = uint8_t(i * 7 + i / 251);
    }
    return bytes;
}

KitMemoryStream* BlockWith(const std::vector<uint8_t>& bytes)
{
    KitMemoryStream* memory = KitMemoryStream::Create(uint32_t(bytes.size()), 16);
    std::copy(bytes.begin(), bytes.end(), memory->Data());
    return memory;
}

TEST(KitMemoryStreamTest, BlockIsAlignedCountedAndFreedWithItsLastReference)
{
    const int32_t buffersBefore = KitBufferCount();
    KitMemoryStream* memory = KitMemoryStream::Create(100, 32);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->Length(), 100u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(memory->Data()) % 32, 0u);
    EXPECT_EQ(memory->GetRefCount(), 0u);
    EXPECT_EQ(KitBufferCount(), buffersBefore + 1);
    memory->AddRef();
    KitReleaseSlot(memory);
    EXPECT_EQ(KitBufferCount(), buffersBefore);

    KitMemoryStream* empty = KitMemoryStream::Create(0, 16);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Length(), 0u);
    empty->AddRef();
    KitReleaseSlot(empty);
}

TEST(KitMemoryMappedStreamTest, ReadsFromAMemoryBlockOnlyWhenTheWholeRequestFits)
{
    const auto bytes = Pattern(20);
    KitMemoryStream* memory = BlockWith(bytes);
    memory->AddRef();
    {
        KitMemoryMappedStream stream(memory);
        EXPECT_EQ(memory->GetRefCount(), 2u);
        EXPECT_EQ(stream.GetSize(), 20u);
        ASSERT_EQ(stream.Seek(15), 1);
        uint8_t buffer[10] = {};
        EXPECT_EQ(stream.Read(buffer, 10), 0u);
        EXPECT_EQ(stream.Tell(), 15u);
        EXPECT_EQ(stream.Read(buffer, 5), 5u);
        EXPECT_TRUE(std::equal(buffer, buffer + 5, bytes.begin() + 15));
        EXPECT_EQ(stream.IsAtEnd(), 1);
        // The length itself is a valid position, past it is not.
        EXPECT_EQ(stream.Seek(20), 1);
        EXPECT_EQ(stream.Seek(21), 0);
        EXPECT_EQ(stream.Tell(), 20u);
        EXPECT_EQ(stream.Close(), 1);
        EXPECT_EQ(stream.Close(), 1);
    }
    EXPECT_EQ(memory->GetRefCount(), 1u);
    KitReleaseSlot(memory);
}

TEST(KitMemoryMappedStreamTest, ReadsWhatIsThereFromAChunkedBuffer)
{
    KitMemoryMappedStream stream;
    ASSERT_NE(stream.Buffer(), nullptr);
    const auto bytes = Pattern(20);
    EXPECT_EQ(stream.Buffer()->Write(bytes.data(), 20), 20u);
    EXPECT_EQ(stream.GetSize(), 20u);
    ASSERT_EQ(stream.Seek(15), 1);
    uint8_t buffer[10] = {};
    EXPECT_EQ(stream.Read(buffer, 10), 5u);
    EXPECT_TRUE(std::equal(buffer, buffer + 5, bytes.begin() + 15));
    EXPECT_EQ(stream.IsAtEnd(), 1);
    // Only positions below the size are accepted.
    EXPECT_EQ(stream.Seek(20), 0);
    EXPECT_EQ(stream.Seek(19), 1);
}

TEST(KitMemoryMappedStreamTest, NameIsTheMemoryMappedFileWithPlainPathKind)
{
    KitMemoryMappedStream stream;
    KitNamedValue name;
    stream.GetName(name);
    EXPECT_STREQ(name.Text().CStr(), "Memory Mapped File");
    EXPECT_EQ(name.Tag(), kKitStoragePlainPath);
}

TEST(KitChunkedBufferTest, SeeksAndReadsAcrossBlockBoundaries)
{
    constexpr uint32_t kBlock = KitChunkedBuffer::kBlockData;
    const auto bytes = Pattern(3 * kBlock + 100);
    auto* buffer = new KitChunkedBuffer();
    buffer->AddRef();
    // Uneven writes so that blocks fill across calls.
    uint32_t written = 0;
    for (uint32_t chunk : {1u, 4091u, 1u, 5000u, 3000u, 1u}) {
        written += buffer->Write(bytes.data() + written, std::min<uint32_t>(chunk, uint32_t(bytes.size()) - written));
    }
    written += buffer->Write(bytes.data() + written, uint32_t(bytes.size()) - written);
    ASSERT_EQ(written, bytes.size());
    EXPECT_EQ(buffer->Size(), bytes.size());

    const uint32_t positions[] = {0, 1, kBlock - 1, kBlock, kBlock + 1, 2 * kBlock, 3 * kBlock + 99};
    for (uint32_t position : positions) {
        SCOPED_TRACE(position);
        ASSERT_TRUE(buffer->Seek(position));
        std::vector<uint8_t> out(kBlock + 10);
        const uint32_t expected = std::min<uint32_t>(uint32_t(out.size()), uint32_t(bytes.size()) - position);
        ASSERT_EQ(buffer->Read(out.data(), uint32_t(out.size())), expected);
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + expected, bytes.begin() + position));
        EXPECT_EQ(buffer->Tell(), position + expected);
    }
    EXPECT_FALSE(buffer->Seek(uint32_t(bytes.size())));

    // Reading straight through from the start gives every byte once.
    ASSERT_TRUE(buffer->Seek(0));
    std::vector<uint8_t> all(bytes.size());
    uint32_t total = 0;
    while (uint32_t got = buffer->Read(all.data() + total, 777)) {
        total += got;
    }
    EXPECT_EQ(total, bytes.size());
    EXPECT_EQ(all, bytes);
    KitReleaseSlot(buffer);
}

TEST(KitChunkedBufferTest, BlocksAreCountedAndAllFreed)
{
    const int32_t before = KitAllocationCount();
    {
        KitMemoryMappedStream stream;
        const auto bytes = Pattern(10000);
        stream.Buffer()->Write(bytes.data(), uint32_t(bytes.size()));
        EXPECT_EQ(KitAllocationCount(), before + 3);
    }
    EXPECT_EQ(KitAllocationCount(), before);
}

}  // namespace
