#include "Tests/Tools/ZediTrack/LibraryCamera.h"

#include "Tools/Sequence/DemoSequence.h"

CameraIntrinsics LibraryCameraIntrinsics()
{
    const PinholeCamera camera = SequenceCamera();
    return {camera.fx, camera.fy, camera.cx, camera.cy};
}
