// zorvo-demo-assets OUTPUT: writes the demo's sounds (WAV) and interface
// pictures (PNG) into the folder, which must exist.
#include "Tools/DemoAssets/DemoPictures.h"
#include "Tools/DemoAssets/DemoSounds.h"
#include "Tools/Common/Pcm16Wav.h"
#include "Tools/Common/ToolUsage.h"

#include <cstdio>
#include <string>

namespace
{
const ToolUsage kUsage = {
    "zorvo-demo-assets", "OUTPUT",
    "Writes the demo's synthesised sounds as WAV files and its overlay and button pictures\n"
    "as PNG files into the folder OUTPUT, which must exist.",
    nullptr, "zorvo-demo-assets build/demo/assets"};
} // namespace

int main(int argc, char** argv)
{
    TakeOperands(kUsage, argc, argv, 1, 1);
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
