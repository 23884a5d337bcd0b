using System;
using ZorvoEngine;

// Reads the level's light probes and blends them at a point inside and at a corner of their cell.
public class LightProbeReader : MonoBehaviour
{
    void Start()
    {
        LightProbes probes = LightmapSettings.lightProbes;
        Console.WriteLine("LightProbeReader count " + probes.count + " cells " + probes.cellCount + " corner " +
                          probes.positions[3].z + " coefficients " + probes.coefficients.Length);
        float[] blended = new float[27];
        Renderer near = GameObject.CreatePrimitive(PrimitiveType.Cube).renderer;
        probes.GetInterpolatedLightProbe(new Vector3(0.1f, 0.2f, 0.3f), near, blended);
        Console.WriteLine("LightProbeReader inside " + blended[0].ToString("0.###") + " " + blended[26].ToString("0.###"));
        probes.GetInterpolatedLightProbe(new Vector3(1f, 0f, 0f), null, blended);
        Console.WriteLine("LightProbeReader corner " + blended[13].ToString("0.###"));
        try
        {
            probes.GetInterpolatedLightProbe(Vector3.zero, near, new float[5]);
        }
        catch (ArgumentException e)
        {
            Console.WriteLine("LightProbeReader refused " + e.Message);
        }
    }
}
