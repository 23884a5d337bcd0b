using System;
using ZorvoEngine;

// Hands the engine values no script should, one call at a time between
// marker lines, and prints what each left behind.
public class BadValueProbe : MonoBehaviour
{
    static void Step(string name, Func<string> call)
    {
        Debug.Log("BadValueProbe begin " + name);
        string result;
        try
        {
            result = call();
        }
        catch (Exception e)
        {
            result = "threw " + e.GetType().Name;
        }
        Debug.Log("BadValueProbe end " + name + " " + result);
    }

    void Start()
    {
        AudioSource source = GetComponent<AudioSource>();
        source.clip = AudioClip.Create("tenth", 4410, 1, 44100, false, false);
        Step("time", () => { source.time = 1e30f; return source.time.ToString("0.###"); });
        Step("timeSamples", () => { source.timeSamples = -100; return source.timeSamples.ToString(); });
        Step("pan", () => { source.pan = 0.5f; source.pan = float.NaN; return source.pan.ToString(); });
        Step("oneshot", () => { source.PlayOneShot(null); return "done"; });
        source.loop = true;
        source.Play();
        Step("spectrum", () => { source.GetSpectrumData(new float[1 << 20], 0, FFTWindow.Rectangular); return "done"; });
        Step("output", () => { source.GetOutputData(new float[256], 99); return "done"; });
        Step("setdata", () => { source.clip.SetData(null, 0); return "done"; });

        AnimationClip clip = new AnimationClip();
        Animation animation = gameObject.AddComponent<Animation>();
        animation.AddClip(clip, "still");
        Step("speed", () => { animation["still"].speed = float.NaN; return animation["still"].speed.ToString(); });
        Step("statetime", () => { animation["still"].time = float.PositiveInfinity; return animation["still"].time.ToString(); });
        Step("crossfade", () => { animation.CrossFade("still", float.NaN); return "done"; });
        Step("addevent", () =>
        {
            AnimationEvent e = new AnimationEvent();
            e.time = float.NaN;
            e.functionName = "Never";
            clip.AddEvent(e);
            return "done";
        });

        ParticleSystem system = GetComponent<ParticleSystem>();
        Step("emit", () => { system.Emit(-5); return "done"; });
        Step("getparticles", () => system.GetParticles(null).ToString());
        Step("setparticles", () => { system.SetParticles(new ParticleSystem.Particle[10], 1000); return "done"; });

        ParticleEmitter emitter = GetComponent<ParticleEmitter>();
        Step("velocity", () => { emitter.worldVelocity = new Vector3(float.NaN, 0, 0); return emitter.worldVelocity.x.ToString(); });
        Step("emitmany", () => { emitter.Emit(int.MaxValue); return emitter.particleCount.ToString(); });
        Step("emitnan", () => { emitter.Emit(new Vector3(float.NaN, 0, 0), Vector3.zero, 1, 1, Color.white); return emitter.particleCount.ToString(); });
        Step("particles", () => { emitter.particles = null; return emitter.particleCount.ToString(); });

        Light lamp = GetComponent<Light>();
        Step("intensity", () => { lamp.intensity = 2; lamp.intensity = float.NaN; return lamp.intensity.ToString(); });
        Step("lighttype", () => { lamp.type = (LightType)77; return lamp.type.ToString(); });
        Step("fog", () => { RenderSettings.fogDensity = float.NaN; return RenderSettings.fogDensity.ToString(); });

        Step("readpixels", () => { new Texture2D(4, 4).ReadPixels(new Rect(float.NaN, float.NaN, float.NaN, float.NaN), 0, 0, false); return "done"; });
    }
}
