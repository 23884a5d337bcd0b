// zorvo-demo-assets OUTPUT: writes the demo's sounds (WAV) and interface
// pictures (PNG) into the folder, which must exist.
#include "Tools/DemoAssets/DemoPictures.h"
#include "Tools/DemoAssets/DemoSounds.h"
#include "Tools/Common/Pcm16Wav.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: zorvo-demo-assets OUTPUT\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const DemoSound& sound : MakeDemoSounds())
        if (!Pcm16Wav::Write(folder + "/" + sound.name + ".wav", sound.samples, kDemoSoundRate))
        {
            std::fprintf(stderr, "zorvo-demo-assets: cannot write %s/%s.wav\n", folder.c_str(), sound.name.c_str());
            return 1;
        }
    for (const DemoPicture& picture : MakeDemoPictures())
        if (!WritePicture(folder + "/" + picture.name + ".png", picture))
        {
            std::fprintf(stderr, "zorvo-demo-assets: cannot write %s/%s.png\n", folder.c_str(), picture.name.c_str());
            return 1;
        }
    return 0;
}
