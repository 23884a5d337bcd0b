// libFuzzer target: the usage-analytics diagnostic storage reading back what
// an earlier run left in the caches folder: its state file (versions, last
// upload, file names) and the newest diagnostic file it names. The input's
// first byte splits it into the two files.

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/ConfigService/AnalyticsConfig.h"
#include "ZEDI/Analytics/AnalyticsDeviceInfo.h"
#include "ZEDI/Analytics/DiagStorage.h"

#include <cstdint>
#include <filesystem>
#include <string>

using namespace ZEDI::Kit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    static KitFileTestFolders folders;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t split = bytes.size() * data[0] / 255;
    std::filesystem::remove_all(folders.Caches());
    KitFileTestFolders::WriteFile(folders.Caches() / kDiagStorageStateFile, bytes.substr(0, split));
    KitFileTestFolders::WriteFile(folders.Caches() / "diag-0000000001.bin", bytes.substr(split));

    AnalyticsConfig config;
    AnalyticsDeviceInfo info;
    info.libraryVersion = "1.5.8";
    info.appVersion = "2.0";
    DiagStorage storage(&config, &info);
    storage.Open();
    storage.ReadFlags(0xFF);
    storage.TotalSize();
    const uint8_t event[] = {0x10, 0x01, 0x02};
    storage.Write(event, sizeof event);
    storage.Pause();
    storage.Resume();
    const std::string next = storage.NextUploadFile();
    if (!next.empty()) {
        storage.RemoveUploaded(next);
    }
    storage.Stop();
    return 0;
}
