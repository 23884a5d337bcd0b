#include "PlatformDependent/CommonWebPlugin/CompressedFileStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "LzmaDec.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Utilities/Word.h"

namespace
{
void* LzmaAlloc(void*, size_t size)
{
    return MallocInternal(size, 16, kMemFile, kAllowAllocationFailure, __FILE__, __LINE__);
}

void LzmaFree(void*, void* address)
{
    FreeWithLabel(address, kMemFile);
}

ISzAlloc g_LzmaAllocator = {LzmaAlloc, LzmaFree};

const uint32_t kMinimumDictionarySize = 4096;

uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}
} // namespace

struct LzmaDecoderState
{
    CLzmaDec decoder;
};

CompressedFileStream::CompressedFileStream() : m_Decoder(std::make_unique<LzmaDecoderState>())
{
    LzmaDec_Construct(&m_Decoder->decoder);
}

CompressedFileStream::~CompressedFileStream()
{
    ReleaseDecoder();
}

void CompressedFileStream::Finish()
{
    ReleaseDecoder();
}

void CompressedFileStream::ReleaseDecoder()
{
    if (m_DecoderStarted)
        LzmaDec_Free(&m_Decoder->decoder, &g_LzmaAllocator);
    m_DecoderStarted = false;
    FreeWithLabel(m_OutputBuffer, kMemFile);
    m_OutputBuffer = nullptr;
}

void CompressedFileStream::ProcessData(const uint8_t* bytes, int32_t length)
{
    if (HasError())
        return;
    if (!m_DecoderStarted && !ReadLzmaHeader(bytes, length))
        return;
    Decompress(bytes, length);
}

bool CompressedFileStream::ReadLzmaHeader(const uint8_t*& bytes, int32_t& length)
{
    if (length < kLzmaHeaderSize)
    {
        SetError(FormatString("Invalid Zorvo Web File (LZMA header to short, got %d, needed %d).", length,
                              kLzmaHeaderSize));
        return false;
    }
    // Only the low 32 bits of the unpacked size are used; the storages count in int32.
    const uint32_t unpackedSize = ReadLittleEndian32(bytes + 5);
    if (unpackedSize > uint32_t(std::numeric_limits<int32_t>::max()))
    {
        SetError(FormatString("Invalid Zorvo Web File (LZMA unpacked size %u is too large).", unpackedSize));
        return false;
    }

    // The window never needs to be larger than the whole output, so an
    // announced dictionary beyond that is not allocated.
    uint8_t properties[LZMA_PROPS_SIZE];
    std::memcpy(properties, bytes, LZMA_PROPS_SIZE);
    const uint32_t dictionaryLimit = std::max(unpackedSize, kMinimumDictionarySize);
    if (ReadLittleEndian32(properties + 1) > dictionaryLimit)
    {
        for (int i = 0; i < 4; ++i)
            properties[1 + i] = uint8_t(dictionaryLimit >> (8 * i));
    }
    const SRes result = LzmaDec_Allocate(&m_Decoder->decoder, properties, LZMA_PROPS_SIZE, &g_LzmaAllocator);
    if (result != SZ_OK)
    {
        SetError(FormatString("Invalid Zorvo Web File (Couldn't Decode LZMA Header, Error %d, props: "
                              "%02x%02x%02x%02x%02x)",
                              result, bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]));
        return false;
    }
    m_DecoderStarted = true;
    LzmaDec_Init(&m_Decoder->decoder);
    m_TotalUnpackedSize = static_cast<int32_t>(unpackedSize);
    m_OutputBuffer = static_cast<uint8_t*>(
        MallocInternal(kOutputBufferSize, 16, kMemFile, kAllowAllocationFailure, __FILE__, __LINE__));
    if (m_OutputBuffer == nullptr)
    {
        SetError("Invalid Zorvo Web File (Out of memory for the decompression buffer).");
        return false;
    }
    bytes += kLzmaHeaderSize;
    length -= kLzmaHeaderSize;
    return true;
}

void CompressedFileStream::Decompress(const uint8_t* bytes, int32_t length)
{
    while (length > 0 && !HasError())
    {
        SizeT outputRoom = kOutputBufferSize;
        ELzmaFinishMode finishMode = LZMA_FINISH_ANY;
        const int32_t remaining = m_TotalUnpackedSize - m_UnpackedProduced.load();
        if (remaining <= kOutputBufferSize)
        {
            outputRoom = static_cast<SizeT>(remaining);
            finishMode = LZMA_FINISH_END;
        }
        SizeT inputUsed = static_cast<SizeT>(length);
        ELzmaStatus status;
        const SRes result =
            LzmaDec_DecodeToBuf(&m_Decoder->decoder, m_OutputBuffer, &outputRoom, bytes, &inputUsed, finishMode, &status);
        if (result != SZ_OK)
        {
            SetError("Invalid Zorvo Web File (Decompression Failure).");
            return;
        }
        // Input left over once the whole output exists is dropped instead of
        // being offered to the decoder again and again.
        if (inputUsed == 0 && outputRoom == 0)
            return;
        bytes += inputUsed;
        length -= static_cast<int32_t>(inputUsed);
        WriteDecompressed(static_cast<int32_t>(outputRoom));
        m_UnpackedProduced.fetch_add(static_cast<int32_t>(outputRoom));
    }
}
