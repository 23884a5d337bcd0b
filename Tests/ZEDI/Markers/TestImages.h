#pragma once
// Grey library images for the marker tests, and a pipeline owner with the
// services the stages ask for.

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Markers/Feature.h"
#include "ZEDI/Markers/GreyConverter.h"
#include "ZEDI/Markers/MemoryManager.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One reference held for the test, given back on destruction.
class TestImage {
public:
    TestImage(int32_t width, int32_t height, uint8_t fill, uint32_t format = kKitPixelGrey8)
        : image_(KitImage::Create(KitImageSize{width, height}, format, 16))
    {
        image_->AddRef();
        std::fill(image_->Data(), image_->Data() + int64_t(image_->Stride()) * height, fill);
    }
    TestImage(const TestImage&) = delete;
    TestImage& operator=(const TestImage&) = delete;
    ~TestImage() { KitReleaseObject(image_); }

    KitImage& Get() { return *image_; }
    uint8_t& At(int32_t x, int32_t y) { return image_->Data()[int64_t(y) * image_->Width() + x]; }
    void FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t value)
    {
        for (int32_t y = y0; y < y1; ++y) {
            for (int32_t x = x0; x < x1; ++x) {
                At(x, y) = value;
            }
        }
    }

private:
    KitImage* image_;
};

class TestOwner : public ZEDI::Kit::StageOwner {
public:
    TestOwner() { converter.Init(&memory); }

    ZEDI::Kit::MemoryManager* GetMemoryManager() const override { return hasMemoryManager ? &memory : nullptr; }
    ZEDI::Kit::GreyConverter* GetGreyConverter() const override { return &converter; }
    bool GetDebugImages() const override { return debugImages; }
    int GetLogLevel() const override { return logLevel; }
    void Log(int level, const char* format, ...) override
    {
        char line[512];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(line, sizeof line, format, arguments);
        va_end(arguments);
        messages.push_back(std::to_string(level) + ":" + line);
    }
    ZEDI::Kit::Feature* FindFeature(KitTypeId kind) const override
    {
        for (ZEDI::Kit::Feature* feature : features) {
            if (feature->IsKindOf(kind)) {
                return feature;
            }
        }
        return nullptr;
    }
    void ReportMarkerPosition(const ZEDI::Kit::PatternImage&, float x, float y) override
    {
        reportedPositions.push_back({x, y});
    }

    mutable ZEDI::Kit::MemoryManager memory;
    mutable ZEDI::Kit::GreyConverter converter;
    bool hasMemoryManager = true;
    bool debugImages = false;
    int logLevel = 1;
    std::vector<std::string> messages;
    std::vector<ZEDI::Kit::Feature*> features;
    std::vector<std::pair<float, float>> reportedPositions;
};
