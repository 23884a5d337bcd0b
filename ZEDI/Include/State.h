#pragma once
// One processed camera frame as the application reads it: the camera
// images, and a snapshot of every trackable with that frame's status and
// pose. States and frames are handles over shared, counted records that
// never change once published.

#include "ZEDI/Include/Trackable.h"

#include <cstdint>

namespace ZEDI {

// A camera image. Zeros and null without an image record.
class Image {
public:
    virtual int32_t getWidth() const = 0;
    virtual int32_t getHeight() const = 0;
    virtual int32_t getStride() const = 0;
    virtual int32_t getBufferWidth() const = 0;
    virtual int32_t getBufferHeight() const = 0;
    virtual int32_t getFormat() const = 0;
    virtual const void* getPixels() const = 0;

protected:
    ~Image() = default;
};

struct FrameData;
struct StateData;

class Frame {
public:
    Frame() = default;
    explicit Frame(FrameData* data) : data_(data) {}
    Frame(const Frame& other);
    Frame& operator=(const Frame& other);
    ~Frame();

    // -1 for an empty frame.
    int32_t getNumImages() const;
    // Null outside 0 to count - 1.
    const Image* getImage(int32_t index) const;

private:
    FrameData* data_ = nullptr;
};

class State {
public:
    State() = default;
    // Takes over the record's first reference.
    explicit State(StateData* data) : data_(data) {}
    State(const State& other);
    State& operator=(const State& other);
    ~State();

    int32_t getNumActiveTrackables() const;
    const Trackable* getActiveTrackable(int32_t index) const;
    int32_t getNumTrackables() const;
    const Trackable* getTrackable(int32_t index) const;
    Frame getFrame() const;

    StateData* getData() const { return data_; }

private:
    StateData* data_ = nullptr;
};

}  // namespace ZEDI
