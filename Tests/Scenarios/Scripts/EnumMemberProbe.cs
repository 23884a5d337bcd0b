using System;
using ZorvoEngine;

// Hands enum members values outside their enums, one call at a time between marker lines, and prints what
// each kept.
public class EnumMemberProbe : MonoBehaviour
{
    static void Step(string name, Func<string> call)
    {
        Debug.Log("EnumMemberProbe begin " + name);
        string result;
        try
        {
            result = call();
        }
        catch (Exception e)
        {
            result = "threw " + e.GetType().Name;
        }
        Debug.Log("EnumMemberProbe end " + name + " " + result);
    }

    void Start()
    {
        Texture2D texture = new Texture2D(4, 4);
        Step("wrap", () => { texture.wrapMode = (TextureWrapMode)77; return ((int)texture.wrapMode).ToString(); });
        Step("filter", () => { texture.filterMode = (FilterMode)77; return ((int)texture.filterMode).ToString(); });

        GameObject holder = new GameObject("Holder");
        AudioSource source = holder.AddComponent<AudioSource>();
        Step("rolloff", () => { source.rolloffMode = (AudioRolloffMode)77; return ((int)source.rolloffMode).ToString(); });
        ParticleRenderer particles = holder.AddComponent<ParticleRenderer>();
        Step("particles", () =>
        {
            particles.particleRenderMode = (ParticleRenderMode)77;
            return ((int)particles.particleRenderMode).ToString();
        });
        Animation animation = holder.AddComponent<Animation>();
        Step("animwrap", () => { animation.wrapMode = (WrapMode)3; return ((int)animation.wrapMode).ToString(); });
        NavMeshAgent agent = holder.AddComponent<NavMeshAgent>();
        Step("avoidance", () =>
        {
            agent.obstacleAvoidanceType = (ObstacleAvoidanceType)77;
            return ((int)agent.obstacleAvoidanceType).ToString();
        });
        NetworkView view = holder.AddComponent<NetworkView>();
        Step("statesync", () =>
        {
            view.stateSynchronization = (NetworkStateSynchronization)77;
            return ((int)view.stateSynchronization).ToString();
        });
        Step("priority", () =>
        {
            ThreadPriority before = Application.backgroundLoadingPriority;
            Application.backgroundLoadingPriority = (ThreadPriority)3;
            return (Application.backgroundLoadingPriority == before).ToString();
        });

        Rigidbody body = new GameObject("Ball").AddComponent<Rigidbody>();
        Step("constraints", () => { body.constraints = (RigidbodyConstraints)77; return ((int)body.constraints).ToString(); });
        Step("forcemode", () =>
        {
            body.AddForce(new Vector3(0, 0, 4), (ForceMode)77);
            return body.velocity.z.ToString();
        });
    }
}
