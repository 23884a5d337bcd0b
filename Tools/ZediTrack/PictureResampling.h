#pragma once
// Pictures of any size handed to a camera of one size: resampled to the
// camera's frames with each axis scaled on its own, which keeps a pinhole
// camera a pinhole camera (its focal length and principal point scale with
// the axis).

#include "Platform/Capture/CaptureImageFile.h"
#include "Tools/ZediTrack/CalibratedProfile.h"

// The calibration of the picture seen at the camera's frame size; pixel
// centres stay pixel centres.
PinholeCalibration ScaleCalibration(const PinholeCalibration& calibration, Capture::FrameSize from,
                                    Capture::FrameSize to);

// Each output pixel a weighted mean of the input pixels under a tent as wide
// as the larger of one output and one input pixel: bilinear when enlarging,
// an area mean when shrinking, so that edges keep their place to a fraction
// of a pixel.
Capture::BgraPicture ResamplePicture(const Capture::BgraPicture& picture, Capture::FrameSize size);
