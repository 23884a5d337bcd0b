using System.Globalization;
using ZorvoEngine;

namespace ZorvoTests
{
    // A script clips animate: a field their curves write and an event function.
    public class AnimatedRecorder : MonoBehaviour
    {
        public float speed;

        void OnStep(float value) { Trace.Add("step " + value.ToString(CultureInfo.InvariantCulture)); }
        void OnLook(AnimationEvent evt) { Trace.Add("look " + evt.animationState.name + " " + evt.intParameter); }
    }
}
