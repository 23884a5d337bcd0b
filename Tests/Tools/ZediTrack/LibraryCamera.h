#pragma once
// The calibration the library gives its 640 x 480 camera, as the player
// tracks with it: the frames of these tests are drawn through it.

struct CameraIntrinsics {
    float fx;
    float fy;
    float cx;
    float cy;
};

CameraIntrinsics LibraryCameraIntrinsics();
