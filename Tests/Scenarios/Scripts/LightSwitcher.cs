using System;
using ZorvoEngine;

// Turns the level's lamp off and on, changes its colour and intensity, adds a
// directional light of its own and reads and changes the level's render settings.
public class LightSwitcher : MonoBehaviour
{
    static string Format(Color c)
    {
        return c.r + " " + c.g + " " + c.b + " " + c.a;
    }

    static void Report(string what)
    {
        Console.WriteLine("LightSwitcher " + what);
    }

    void Start()
    {
        GameObject lamp = GameObject.Find("Lamp");
        Light light = lamp != null ? lamp.light : null;
        if (light == null)
        {
            Report("no lamp");
            return;
        }
        Report("lamp " + light.type + " " + light.intensity + " " + light.range + " " + Format(light.color));
        Report("point lights " + Light.GetLights(LightType.Point, 0).Length);
        light.enabled = false;
        Report("off " + Light.GetLights(LightType.Point, 0).Length);
        light.enabled = true;
        Report("on " + Light.GetLights(LightType.Point, 0).Length + " same " + (Light.GetLights(LightType.Point, 0)[0] == light));

        light.color = new Color(1.0f, 0.5f, 0.25f, 1.0f);
        light.intensity = 9.0f;
        light.range = -5.0f;
        light.spotAngle = 200.0f;
        light.reservedFloat1 = 5.0f;
        Report("changed " + Format(light.color) + " " + light.intensity + " " + light.range + " " + light.spotAngle + " " +
               light.reservedFloat1 + " " + light.reservedFlag);
        Report("shortcut " + (GetComponent<Transform>().light == null) + " " + (lamp.transform.light == light));

        GameObject sun = new GameObject("Sun");
        Light sunLight = sun.AddComponent<Light>();
        sunLight.type = LightType.Directional;
        Report("directional " + Light.GetLights(LightType.Directional, 0).Length + " layer 40 " +
               Light.GetLights(LightType.Directional, 40).Length);

        Report("fog " + RenderSettings.fog + " " + RenderSettings.fogMode + " " + RenderSettings.fogDensity + " " +
               RenderSettings.fogStartDistance + " " + RenderSettings.fogEndDistance + " " + Format(RenderSettings.fogColor));
        Report("ambient " + Format(RenderSettings.ambientLight));
        RenderSettings.fog = false;
        RenderSettings.ambientLight = new Color(0.1f, 0.2f, 0.3f, 1.0f);
        RenderSettings.fogMode = FogMode.ExponentialSquared;
        Report("settings now " + RenderSettings.fog + " " + RenderSettings.fogMode + " " + Format(RenderSettings.ambientLight) +
               " skybox " + (RenderSettings.skybox == null));
        Skybox sky = sun.AddComponent<Skybox>();
        sky.material = null;
        Graphics.SetupVertexLights(new Light[] { light, null, sunLight });
        Graphics.SetupVertexLights(null);
        Report("vertex lights set");
        Report("skybox component " + (sky.material == null) + " " + sky.enabled);
        Skybox lampSky = lamp.GetComponent<Skybox>();
        Report("lamp skybox " + (lampSky != null && lampSky.material == null) + " " + (lampSky != null && lampSky.enabled));
    }
}
