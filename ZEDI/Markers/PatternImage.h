#pragma once
// A small grey picture: the samples of a marker's interior, or the stored
// picture of a template marker, with cached mean and norm for correlation.

#include <cstdint>

namespace ZEDI::Kit {

class PatternImage {
public:
    static constexpr uint8_t kMeanValid = 1;
    static constexpr uint8_t kNormValid = 2;

    PatternImage() = default;
    PatternImage(const PatternImage&) = delete;
    PatternImage& operator=(const PatternImage&) = delete;
    ~PatternImage() { Free(); }

    void Init(uint32_t width, uint32_t height);
    // Keeps the pixels and statistics at the same size; otherwise a new
    // buffer of undefined contents.
    void Resize(uint32_t width, uint32_t height);
    void Free();
    void CopyPixels(const uint8_t* source);
    bool WritePgm(const char* path) const;
    // Box filter down to width x height by a factor of 2 or 4; any other
    // factor leaves the picture unchanged.
    void Downsample(uint32_t width, uint32_t height);
    // Normalised cross-correlation in [-1, 1] against other turned by
    // rotation quarter turns; 0 for another size or no pixels.
    float Correlate(PatternImage& other, int32_t rotation);

    uint8_t* Pixels() { return pixels_; }
    const uint8_t* Pixels() const { return pixels_; }
    uint32_t Width() const { return width_; }
    uint32_t Height() const { return height_; }
    uint8_t Flags() const { return flags_; }
    // Marks the pixels rewritten: the statistics are stale.
    void Touch() { flags_ = 0; }
    uint8_t Mean();
    uint32_t Norm();

private:
    uint8_t* pixels_ = nullptr;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    uint32_t norm_ = 0;
    uint8_t mean_ = 0;
    uint8_t flags_ = 0;
};

}  // namespace ZEDI::Kit
