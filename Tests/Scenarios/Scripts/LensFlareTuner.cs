using System;
using ZorvoEngine;

// Reads the level's lens flare, takes its flare asset away and gives it back,
// then makes it brighter and red.
public class LensFlareTuner : MonoBehaviour
{
    void Start()
    {
        LensFlare lensFlare = (LensFlare)GameObject.Find("Glint").GetComponent(typeof(LensFlare));
        Flare flare = lensFlare.flare;
        Console.WriteLine("LensFlareTuner flare " + flare.name + " brightness " + lensFlare.brightness);
        lensFlare.flare = null;
        Console.WriteLine("LensFlareTuner without flare " + (lensFlare.flare == null));
        lensFlare.flare = flare;
        lensFlare.brightness = 2.0f;
        lensFlare.color = Color.red;
        Console.WriteLine("LensFlareTuner brightness " + lensFlare.brightness + " red " + lensFlare.color.r +
                          " green " + lensFlare.color.g + " same flare " + (lensFlare.flare == flare));
    }
}
