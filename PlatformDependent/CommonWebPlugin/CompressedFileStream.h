#pragma once

// A storage whose data region is one LZMA stream: a 13-byte header (5
// property bytes, the unpacked size as 64-bit little-endian), then the
// compressed data. Derived storages decide where the unpacked bytes go.

#include <atomic>
#include <memory>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"

struct LzmaDecoderState;

class CompressedFileStream : public FileStream
{
public:
    static constexpr int kLzmaHeaderSize = 13;
    // The most one decoding step hands on, and the window's first size.
    static constexpr int kOutputStepSize = 262144;

    ~CompressedFileStream() override;

    void ProcessData(const uint8_t* bytes, int32_t length) override;
    // Frees the decoder and its output buffer.
    void Finish() override;
    int32_t GetTotalSize() const override { return m_TotalUnpackedSize; }
    int32_t GetProcessedSize() const override { return m_UnpackedProduced.load(); }

protected:
    CompressedFileStream();

    // Takes the next length unpacked bytes; they start at GetProcessedSize().
    virtual void WriteDecompressed(const uint8_t* bytes, int32_t length) = 0;

private:
    // Consumes the LZMA header from the first piece; false when it is unusable.
    bool ReadLzmaHeader(const uint8_t*& bytes, int32_t& length);
    void Decompress(const uint8_t* bytes, int32_t length);
    bool ResizeWindow(size_t size);
    bool MakeWindowRoom();
    void ReleaseDecoder();

    std::unique_ptr<LzmaDecoderState> m_Decoder;
    bool m_DecoderStarted = false;
    int32_t m_TotalUnpackedSize = 0;
    // Written by the worker, read by the main thread's level checks.
    std::atomic<int32_t> m_UnpackedProduced{0};
};
