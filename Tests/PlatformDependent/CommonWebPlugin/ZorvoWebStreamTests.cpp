#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "Tests/PlatformDependent/CommonWebPlugin/WebStreamTestData.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Support/LoopbackHttpServer.h"

namespace
{
// Owns the creator's reference.
class WebStreamHandle
{
public:
    WebStreamHandle() : m_Stream(new ZorvoWebStream()) { m_Stream->Retain(); }
    ~WebStreamHandle() { m_Stream->Release(); }
    ZorvoWebStream* operator->() const { return m_Stream; }
    ZorvoWebStream& operator*() const { return *m_Stream; }

private:
    ZorvoWebStream* m_Stream;
};

void FeedInPieces(ZorvoWebStream& stream, const std::vector<uint8_t>& container, size_t pieceSize, size_t end)
{
    for (size_t position = 0; position < end; position += pieceSize)
    {
        const size_t length = std::min(pieceSize, end - position);
        ASSERT_TRUE(stream.FeedDownloadedData(container.data() + position, int32_t(length), false));
    }
}

void FeedAll(ZorvoWebStream& stream, const std::vector<uint8_t>& container, size_t pieceSize)
{
    FeedInPieces(stream, container, pieceSize, container.size());
    ASSERT_TRUE(stream.FeedDownloadedData(nullptr, 0, true));
}

struct StreamCase
{
    const char* name;
    bool compressed;
    uint32_t formatVersion;
    size_t pieceSize;
};

class ZorvoWebStreamKinds : public ::testing::TestWithParam<StreamCase>
{
};

TEST_P(ZorvoWebStreamKinds, DeliversEveryFile)
{
    // Far more than 9 blocks of 131072 bytes, so the producer waits for the worker.
    const std::vector<WebStreamWriterFile> files = MakeFiles({2000, 1500000, 10});
    WebStreamWriterOptions options;
    options.compressed = GetParam().compressed;
    options.formatVersion = GetParam().formatVersion;
    const std::vector<uint8_t> container = WriteWebStream(files, options);

    WebStreamHandle stream;
    FeedAll(*stream, container, GetParam().pieceSize);
    stream->WaitUntilDone();
    EXPECT_FALSE(stream->HasError()) << stream->GetError();
    EXPECT_TRUE(stream->IsReady());
    EXPECT_TRUE(stream->IsFinished());
    ASSERT_NE(stream->GetStorage(), nullptr);
    EXPECT_EQ(stream->GetStorage()->GetStorageType(),
              options.compressed ? FileStream::kCompressedFileStreamMemory : FileStream::kUncompressedFileStream);
    EXPECT_TRUE(StorageHoldsFiles(*stream->GetStorage(), files));
    EXPECT_FLOAT_EQ(stream->GetProgress(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Containers, ZorvoWebStreamKinds,
                         ::testing::Values(StreamCase{"lzma", true, 3, 7777}, StreamCase{"lzma_v1", true, 1, 131072},
                                           StreamCase{"raw", false, 3, 100000}, StreamCase{"raw_v2", false, 2, 1 << 22}),
                         [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST(ZorvoWebStream, StreamShorterThanABlockWaitsForCompletion)
{
    const std::vector<WebStreamWriterFile> files = MakeFiles({500});
    const std::vector<uint8_t> container = WriteWebStream(files, WebStreamWriterOptions());
    WebStreamHandle stream;
    ASSERT_TRUE(stream->FeedDownloadedData(container.data(), int32_t(container.size()), false));
    // A partial block is never taken before the download is complete.
    for (int poll = 0; poll < 4; ++poll)
    {
        Thread::Sleep(ZorvoWebStream::kPollInterval);
        EXPECT_EQ(stream->GetStorage(), nullptr);
    }
    ASSERT_TRUE(stream->FeedDownloadedData(nullptr, 0, true));
    stream->WaitUntilDone();
    EXPECT_TRUE(stream->IsReady());
    EXPECT_TRUE(StorageHoldsFiles(*stream->GetStorage(), files));
}

TEST(ZorvoWebStream, BadStreamsReportTheirError)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> container;
        const char* error;
    };
    const std::vector<WebStreamWriterFile> files = MakeFiles({3000});
    WebStreamWriterOptions longHeader;
    longHeader.headerPadding = ZorvoWebStream::kBlockSize;
    std::vector<uint8_t> cutShort = WriteWebStream(files, WebStreamWriterOptions());
    cutShort.resize(cutShort.size() - 100);
    WebStreamWriterOptions raw;
    raw.compressed = false;
    std::vector<uint8_t> rawTooLong = WriteWebStream(files, raw);
    rawTooLong.insert(rawTooLong.end(), 10, 0);
    std::vector<uint8_t> corrupt = WriteWebStream(files, WebStreamWriterOptions());
    corrupt[BuildWebStreamHeader(WebStreamWriterOptions(), 0, {{0, 0}}).size() + 13] = 0x77;
    const std::string notAStream = "GIF89a, not a web stream at all";

    const Case cases[] = {
        {"header longer than a block", WriteWebStream(files, longHeader), "Invalid Zorvo Web File (Can't parse header)."},
        {"not a web stream", std::vector<uint8_t>(notAStream.begin(), notAStream.end() + 1),
         "Invalid Zorvo Web File (Can't parse header)."},
        {"empty download", {}, "Invalid Zorvo Web File (Can't parse header)."},
        {"cut short", cutShort, "Bad file length."},
        {"longer than announced", rawTooLong, "Bad file length."},
        {"corrupt LZMA data", corrupt, "Invalid Zorvo Web File (Decompression Failure)."},
    };
    for (const Case& testCase : cases)
    {
        WebStreamHandle stream;
        FeedAll(*stream, testCase.container, 50000);
        stream->WaitUntilDone();
        EXPECT_TRUE(stream->HasError()) << testCase.name;
        EXPECT_EQ(stream->GetError(), testCase.error) << testCase.name;
        EXPECT_FALSE(stream->IsReady()) << testCase.name;
    }
}

// Polls like the player loop does, a bounded number of frames.
bool PollUntilReady(ZorvoWebStream& stream)
{
    for (int frame = 0; frame < 3000 && !stream.IsReady(); ++frame)
    {
        UpdateAllWebStreams();
        Thread::Sleep(0.01);
    }
    return stream.IsReady();
}

TEST(ZorvoWebStream, BecomesReadyOnceTheNeededLevelsArrive)
{
    // Level 0: the directory and the first file; level 1: everything.
    const std::vector<WebStreamWriterFile> files = MakeFiles({1000, 900000});
    const std::vector<uint8_t> unpacked = BuildWebStreamUnpackedData(files);
    WebStreamWriterOptions options;
    options.compressed = false;
    options.levelsNeeded = 1;
    options.levelUnpackedEnds = {uint32_t(unpacked.size() - files[1].bytes.size()), uint32_t(unpacked.size())};
    const std::vector<uint8_t> container = WriteWebStream(unpacked, options);

    WebStreamHandle stream;
    FeedInPieces(*stream, container, 65536, 3 * ZorvoWebStream::kBlockSize);
    ASSERT_TRUE(PollUntilReady(*stream));
    EXPECT_FALSE(stream->IsFinished());
    EXPECT_FLOAT_EQ(stream->GetProgressForLevel(0), 1.0f);
    const float partial = stream->GetProgressForLevel(1);
    EXPECT_GT(partial, 0.0f);
    EXPECT_LT(partial, 1.0f);
    ASSERT_EQ(stream->GetStorage()->GetFiles().size(), 1u) << "the second file has not arrived";

    FeedInPieces(*stream, std::vector<uint8_t>(container.begin() + 3 * ZorvoWebStream::kBlockSize, container.end()),
                 65536, container.size() - 3 * ZorvoWebStream::kBlockSize);
    ASSERT_TRUE(stream->FeedDownloadedData(nullptr, 0, true));
    stream->WaitUntilDone();
    EXPECT_TRUE(StorageHoldsFiles(*stream->GetStorage(), files));
    EXPECT_FLOAT_EQ(stream->GetProgressForLevel(1), 1.0f);
}

TEST(ZorvoWebStream, ProgressOfALevelOutsideTheTableIsAnError)
{
    WebStreamWriterOptions options;
    options.levelsNeeded = 0;
    const std::vector<uint8_t> container = WriteWebStream(MakeFiles({100}), options);
    WebStreamHandle stream;
    FeedAll(*stream, container, container.size());
    stream->WaitUntilDone();

    LogRecorder log;
    EXPECT_EQ(stream->GetProgress(), 0.0f) << "levels needed 0 asks for level -1";
    EXPECT_EQ(stream->GetProgressForLevel(1), 0.0f);
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_NE(log.Messages()[0].find("GetProgressForLevel level index is out of range"), std::string::npos);
    EXPECT_FLOAT_EQ(stream->GetProgressForLevel(0), 1.0f);
}

// The last release joins the worker, which takes the web-stream mutex to
// create its storage: releasing must not hold that mutex while it waits.
TEST(ZorvoWebStream, ReleasingAnUnfinishedStreamStopsItsWorker)
{
    const std::vector<uint8_t> container = WriteWebStream(MakeFiles({600000}), WebStreamWriterOptions());
    for (int round = 0; round < 20; ++round)
    {
        ZorvoWebStream* stream = new ZorvoWebStream();
        stream->Retain();
        ASSERT_TRUE(stream->FeedDownloadedData(container.data(), int32_t(container.size() / 2), false));
        std::thread releaser([stream] { stream->Release(); });
        // The freed stream must be gone from the polled list, under the
        // sanitizers as well as here.
        UpdateAllWebStreams();
        releaser.join();
    }
    WebStreamHandle survivor;
    UpdateAllWebStreams();
    EXPECT_FALSE(survivor->IsReady());
}

// ---------------------------------------------------------------------------
// A real download over HTTP from a server on the loopback interface.

size_t FeedFromCurl(char* data, size_t size, size_t count, void* stream)
{
    const size_t length = size * count;
    if (!static_cast<ZorvoWebStream*>(stream)->FeedDownloadedData(reinterpret_cast<const uint8_t*>(data),
                                                                  int32_t(length), false))
        return 0;
    return length;
}

TEST(ZorvoWebStream, FedByAnHttpDownload)
{
    const std::vector<WebStreamWriterFile> files = MakeFiles({40000, 700000});
    const std::vector<uint8_t> container = WriteWebStream(files, WebStreamWriterOptions());
    LoopbackHttpServer server([&container](const LoopbackHttpRequest&) {
        return LoopbackHttpResponse::Body(std::string(container.begin(), container.end()));
    });
    ASSERT_NE(server.GetPort(), 0);

    WebStreamHandle stream;
    CURL* curl = curl_easy_init();
    ASSERT_NE(curl, nullptr);
    const std::string url = server.Url("/bundle.zorvo");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, FeedFromCurl);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &*stream);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    ASSERT_EQ(result, CURLE_OK) << curl_easy_strerror(result);
    ASSERT_TRUE(stream->FeedDownloadedData(nullptr, 0, true));

    stream->WaitUntilDone();
    EXPECT_FALSE(stream->HasError()) << stream->GetError();
    EXPECT_TRUE(stream->IsReady());
    EXPECT_TRUE(StorageHoldsFiles(*stream->GetStorage(), files));
}
} // namespace
