#pragma once

// What a download has received of its answer: the status and header lines
// of the response under way, the announced body length and the body bytes.
// It knows nothing of the transfer, so the handling of a server's answer can
// be driven without a network.

#include <cstddef>
#include <cstdint>
#include <string>

class WWWResponse
{
public:
    WWWResponse();
    ~WWWResponse();
    WWWResponse(const WWWResponse&) = delete;
    WWWResponse& operator=(const WWWResponse&) = delete;

    enum class HeadLine
    {
        kStatus,
        kHeader,
        // The blank line that ends a head.
        kEnd
    };
    // A status line starts a new response (after a redirect or a challenge).
    HeadLine AddHeadLine(const std::string& line);

    // The length the final response announces, negative when none. False, with
    // the error, when no download could hold that much.
    bool Announce(long long length);
    // False, with the error, when the body cannot grow to take the chunk; the
    // bytes received before stay. estimatedSize is the growth hint.
    bool Append(const uint8_t* bytes, size_t length, size_t estimatedSize);

    // "404 Not Found" of the latest status line.
    const std::string& GetStatusText() const { return m_StatusText; }
    // The status and header lines of the latest response.
    const std::string& GetHeaders() const { return m_Headers; }
    size_t GetAnnouncedSize() const { return m_AnnouncedSize; }
    const uint8_t* GetData() const { return m_Data; }
    size_t GetSize() const { return m_Size; }
    size_t GetCapacity() const { return m_Capacity; }
    const std::string& GetError() const { return m_Error; }

    // Sizes are reported as int.
    static constexpr size_t kMaxBodySize = 2147483647;

private:
    std::string m_StatusText;
    std::string m_Headers;
    size_t m_AnnouncedSize = 0;
    uint8_t* m_Data = nullptr;
    size_t m_Capacity = 2;
    size_t m_Size = 0;
    std::string m_Error;
};

// The capacity the body buffer grows to for a chunk that does not fit: the
// estimate when it holds the chunk, else 1.5 times the capacity plus the chunk.
size_t GrownBodyCapacity(size_t capacity, size_t chunkLength, size_t estimatedSize);
