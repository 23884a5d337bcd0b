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

// The decoder with a window of its own: it starts at one output step and
// doubles as the output grows, up to the dictionary size, so a stream that
// announces a large output but carries little data never holds more than it
// produced.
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
    CLzmaDec& decoder = m_Decoder->decoder;
    if (m_DecoderStarted)
        LzmaDec_FreeProbs(&decoder, &g_LzmaAllocator);
    m_DecoderStarted = false;
    FreeWithLabel(decoder.dic, kMemFile);
    decoder.dic = nullptr;
    decoder.dicBufSize = 0;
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
    // announced dictionary beyond that is not used.
    uint8_t properties[LZMA_PROPS_SIZE];
    std::memcpy(properties, bytes, LZMA_PROPS_SIZE);
    const uint32_t dictionaryLimit = std::max(unpackedSize, kMinimumDictionarySize);
    if (ReadLittleEndian32(properties + 1) > dictionaryLimit)
    {
        for (int i = 0; i < 4; ++i)
            properties[1 + i] = uint8_t(dictionaryLimit >> (8 * i));
    }
    CLzmaDec& decoder = m_Decoder->decoder;
    const SRes result = LzmaDec_AllocateProbs(&decoder, properties, LZMA_PROPS_SIZE, &g_LzmaAllocator);
    if (result != SZ_OK)
    {
        SetError(FormatString("Invalid Zorvo Web File (Couldn't Decode LZMA Header, Error %d, props: "
                              "%02x%02x%02x%02x%02x)",
                              result, bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]));
        return false;
    }
    m_DecoderStarted = true;
    m_TotalUnpackedSize = static_cast<int32_t>(unpackedSize);
    if (!ResizeWindow(std::min<SizeT>(decoder.prop.dicSize, kOutputStepSize)))
        return false;
    LzmaDec_Init(&decoder);
    bytes += kLzmaHeaderSize;
    length -= kLzmaHeaderSize;
    return true;
}

bool CompressedFileStream::ResizeWindow(size_t size)
{
    CLzmaDec& decoder = m_Decoder->decoder;
    void* window = ReallocInternal(decoder.dic, size, 16, kMemFile, kAllowAllocationFailure, __FILE__, __LINE__);
    if (window == nullptr)
    {
        SetError("Invalid Zorvo Web File (Out of memory for the decompression buffer).");
        return false;
    }
    decoder.dic = static_cast<Byte*>(window);
    decoder.dicBufSize = size;
    return true;
}

// A full window grows while it is smaller than the dictionary; a window of
// the dictionary's size wraps around, as the decoder expects.
bool CompressedFileStream::MakeWindowRoom()
{
    CLzmaDec& decoder = m_Decoder->decoder;
    if (decoder.dicPos < decoder.dicBufSize)
        return true;
    if (decoder.dicBufSize < decoder.prop.dicSize)
        return ResizeWindow(std::min<SizeT>(decoder.prop.dicSize, 2 * decoder.dicBufSize));
    decoder.dicPos = 0;
    return true;
}

void CompressedFileStream::Decompress(const uint8_t* bytes, int32_t length)
{
    CLzmaDec& decoder = m_Decoder->decoder;
    while (length > 0 && !HasError())
    {
        if (!MakeWindowRoom())
            return;
        const SizeT start = decoder.dicPos;
        SizeT limit = decoder.dicBufSize;
        ELzmaFinishMode finishMode = LZMA_FINISH_ANY;
        const SizeT remaining = static_cast<SizeT>(m_TotalUnpackedSize - m_UnpackedProduced.load());
        if (remaining <= limit - start)
        {
            limit = start + remaining;
            finishMode = LZMA_FINISH_END;
        }
        SizeT inputUsed = static_cast<SizeT>(length);
        ELzmaStatus status;
        const SRes result = LzmaDec_DecodeToDic(&decoder, limit, bytes, &inputUsed, finishMode, &status);
        if (result != SZ_OK)
        {
            SetError("Invalid Zorvo Web File (Decompression Failure).");
            return;
        }
        const int32_t produced = static_cast<int32_t>(decoder.dicPos - start);
        // Input left over once the whole output exists is dropped instead of
        // being offered to the decoder again and again.
        if (inputUsed == 0 && produced == 0)
            return;
        bytes += inputUsed;
        length -= static_cast<int32_t>(inputUsed);
        WriteDecompressed(decoder.dic + start, produced);
        m_UnpackedProduced.fetch_add(produced);
    }
}
