// zedi-profile: prints a device-profile XML file as the records the library
// reads from it, or says that the library refuses it; with --default, prints
// the performance sets the built-in profile chooses for a described camera.
//
//   zedi-profile FILE
//   zedi-profile --default [--sizes WxH,...] [--rates R,...] [--processors N] [--kestrel] [--frequency MHZ]

#include "Tools/Common/ToolUsage.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Profiles/DefaultDeviceProfileSettings.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/Profiles/DeviceProfileReader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

const ToolUsage kUsage = {
    "zedi-profile", "FILE.xml | --default [--sizes WxH,...] [--rates R,...] [--processors N] [--kestrel] [--frequency MHZ]",
    "Prints a device-profile document as the records the library reads from it, or says that\n"
    "the library refuses it; with --default, the performance sets the built-in profile\n"
    "chooses for the described camera and device.",
    "  --sizes WxH,...   the camera's picture sizes (default none)\n"
    "  --rates R,...     its frame rates (default none)\n"
    "  --processors N    the device's processors (default 1)\n"
    "  --kestrel         the Kestrel flag: NV21 textures, not RGB565 (default off)\n"
    "  --frequency MHZ   the processor's frequency (default 0: unknown)\n",
    "zedi-profile --default --sizes 640x480,1280x720 --rates 30 --processors 2"};

const char* ModeName(int32_t mode)
{
    switch (mode) {
    case kPerformanceModeDefault:
        return "MODE_DEFAULT";
    case kPerformanceModeSpeed:
        return "MODE_OPTIMIZE_SPEED";
    case kPerformanceModeQuality:
        return "MODE_OPTIMIZE_QUALITY";
    default:
        return "?";
    }
}

void PrintCalibration(const char* indent, const CalibrationEntry& c)
{
    std::printf("%scalibration size=%dx%d principal_point=(%g, %g) focal_length=(%g, %g) "
                "radial_distortion=(%g, %g, %g, %g)\n",
                indent, c.width, c.height, c.principalPoint[0], c.principalPoint[1], c.focalLength[0],
                c.focalLength[1], c.radialDistortion[0], c.radialDistortion[1], c.radialDistortion[2],
                c.radialDistortion[3]);
}

void PrintSet(size_t index, const PerformanceSet& set)
{
    std::printf("performance set %zu modes=", index);
    for (int32_t i = 0; i < set.modeCount; ++i) {
        std::printf("%s%s", i == 0 ? "" : ",", ModeName(set.modes[i]));
    }
    std::printf("\n  capture=%dx%d framerate=%g format=0x%08X rotate=%d preset=\"%s\"\n", set.captureWidth,
                set.captureHeight, set.frameRate, uint32_t(set.pixelFormat), set.rotate, set.preset.CStr());
    std::printf("  preview=%dx%d rendermethod=%d render_rate_limit=%d render_threshold=%d\n", set.previewWidth,
                set.previewHeight, set.renderMethod, set.renderRateLimit, set.renderThreshold);
    std::printf("  detection=%dx%d tracking=%dx%d\n", set.detectionWidth, set.detectionHeight, set.trackingWidth,
                set.trackingHeight);
    PrintCalibration("  ", set.calibration);
}

void PrintDocument(const DeviceProfile& document)
{
    std::printf("profile version=%g device=\"%s\" supported=%d refresh_days=%d url=\"%s\"\n", document.version,
                document.deviceName.CStr(), document.supported, document.refreshRate, document.requestUrl.CStr());
    std::printf("acceleration=%d tiling=%d npot_texture=%d\n", document.acceleration, document.tiling,
                document.npotTexture);
    for (size_t i = 0; i < document.cameraEntries.size(); ++i) {
        const CameraEntry& entry = *document.cameraEntries[i];
        std::printf("camera entry %zu features=0x%08X directions=", i, entry.features);
        for (int32_t d = 0; d < entry.directionCount; ++d) {
            std::printf("%s%d", d == 0 ? "" : ",", entry.directions[d]);
        }
        std::printf("\n");
        for (const auto& calibration : entry.calibrations) {
            PrintCalibration("  ", *calibration);
        }
    }
    for (size_t i = 0; i < document.performanceSets.size(); ++i) {
        PrintSet(i, *document.performanceSets[i]);
    }
}

int DumpFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "zedi-profile: cannot read %s\n", path);
        return 2;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    KitMemoryStream* stream = KitMemoryStream::Create(uint32_t(text.size()), 1);
    if (stream == nullptr) {
        std::fprintf(stderr, "zedi-profile: out of memory\n");
        return 2;
    }
    stream->AddRef();
    if (!text.empty()) {
        std::memcpy(stream->Data(), text.data(), text.size());
    }
    DeviceProfile* document = nullptr;
    bool read = false;
    {
        DeviceProfileReader reader(stream);
        read = reader.Read(&document);
    }
    KitReleaseSlot(stream);
    if (!read) {
        std::printf("refused: the library does not accept this device profile\n");
        return 1;
    }
    document->AddRef();
    PrintDocument(*document);
    KitReleaseSlot(document);
    return 0;
}

bool ParseSizes(const char* text, std::vector<CameraImageSize>& sizes)
{
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        CameraImageSize size = {};
        if (std::sscanf(item.c_str(), "%dx%d", &size.width, &size.height) != 2) {
            return false;
        }
        sizes.push_back(size);
    }
    return true;
}

void ParseRates(const char* text, std::vector<float>& rates)
{
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        rates.push_back(std::strtof(item.c_str(), nullptr));
    }
}

int DumpDefault(int argc, char** argv)
{
    CameraCapabilities capabilities;
    int32_t processors = 1;
    int32_t kestrel = 0;
    int32_t frequency = 0;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sizes") == 0) {
            if (!ParseSizes(TakeValue(kUsage, argc, argv, i), capabilities.sizes)) {
                RefuseCommandLine(kUsage, "sizes are WIDTHxHEIGHT, separated by commas");
            }
        } else if (std::strcmp(argv[i], "--rates") == 0) {
            ParseRates(TakeValue(kUsage, argc, argv, i), capabilities.frameRates);
        } else if (std::strcmp(argv[i], "--processors") == 0) {
            processors = std::atoi(TakeValue(kUsage, argc, argv, i));
        } else if (std::strcmp(argv[i], "--frequency") == 0) {
            frequency = std::atoi(TakeValue(kUsage, argc, argv, i));
        } else if (std::strcmp(argv[i], "--kestrel") == 0) {
            kestrel = 1;
        } else {
            RefuseCommandLine(kUsage, std::string("unknown option ") + argv[i]);
        }
    }
    const DefaultDeviceProfileSettings settings(processors, kestrel, frequency);
    DeviceProfile* document = NewBuiltInProfileDocument();
    document->AddRef();
    settings.BuildPerformanceSets(*document, &capabilities);
    PrintDocument(*document);
    KitReleaseSlot(document);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    AnswerHelp(kUsage, argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--default") == 0) {
        return DumpDefault(argc, argv);
    }
    TakeOperands(kUsage, argc, argv, 1, 1);
    return DumpFile(argv[1]);
}
