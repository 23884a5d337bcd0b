using System;
using System.Collections;
using System.Collections.Generic;
using ZorvoEngine;

namespace ZorvoTests
{
    // What the test scripts were told, in order; read and emptied by the native tests.
    public static class Trace
    {
        static readonly List<string> s_Events = new List<string>();

        public static void Add(string e)
        {
            s_Events.Add(e);
        }

        public static string Take()
        {
            string joined = string.Join(",", s_Events.ToArray());
            s_Events.Clear();
            return joined;
        }
    }

    public class LifecycleRecorder : MonoBehaviour
    {
        public string label = "r";

        void Awake() { Trace.Add(label + ".Awake"); }
        void OnEnable() { Trace.Add(label + ".OnEnable"); }
        void Start() { Trace.Add(label + ".Start"); }
        void Update() { Trace.Add(label + ".Update"); }
        void FixedUpdate() { Trace.Add(label + ".FixedUpdate"); }
        void LateUpdate() { Trace.Add(label + ".LateUpdate"); }
        void OnDisable() { Trace.Add(label + ".OnDisable"); }
        void OnDestroy() { Trace.Add(label + ".OnDestroy"); }
        void OnPoke(int times) { Trace.Add(label + ".Poke" + times); }
    }

    public class ScriptableRecorder : ScriptableObject
    {
        void OnEnable() { Trace.Add("so.OnEnable"); }
        void Awake() { Trace.Add("so.Awake"); }
        void OnDisable() { Trace.Add("so.OnDisable"); }
        void OnDestroy() { Trace.Add("so.OnDestroy"); }
    }

    // No OnEnable: a loaded instance gets its Awake through the delayed calls.
    public class AwakeStartRecorder : MonoBehaviour
    {
        void Awake() { Trace.Add(GetInstanceID() + ".Awake"); }
        void Start() { Trace.Add(GetInstanceID() + ".Start"); }
    }

    public class CoroutineStart : MonoBehaviour
    {
        IEnumerator Start()
        {
            Trace.Add("start0");
            yield return null;
            Trace.Add("start1");
        }

        void Update() { Trace.Add("Update"); }
    }

    public class DisablesItselfInAwake : MonoBehaviour
    {
        void Awake() { Trace.Add("Awake"); enabled = false; }
        void OnEnable() { Trace.Add("OnEnable"); }
        void Update() { Trace.Add("Update"); }
    }

    public class ThrowsInUpdate : MonoBehaviour
    {
        void Update() { Thrower.Throw(); }
    }

    public class CoroutineRecorder : MonoBehaviour
    {
        public Coroutine awaited;

        void Update() { Trace.Add("Update"); }
        void LateUpdate() { Trace.Add("LateUpdate"); }

        IEnumerator YieldNullTwice()
        {
            Trace.Add("n0");
            yield return null;
            Trace.Add("n1");
            yield return null;
            Trace.Add("n2");
        }

        IEnumerator WaitSeconds(float seconds)
        {
            Trace.Add("s0");
            yield return new WaitForSeconds(seconds);
            Trace.Add("s1");
        }

        IEnumerator WaitFixed()
        {
            Trace.Add("f0");
            yield return new WaitForFixedUpdate();
            Trace.Add("f1");
        }

        IEnumerator WaitEndOfFrame()
        {
            Trace.Add("e0");
            yield return new WaitForEndOfFrame();
            Trace.Add("e1");
        }

        IEnumerator FinishAtOnce()
        {
            Trace.Add("once");
            yield break;
        }

        IEnumerator Inner()
        {
            Trace.Add("inner0");
            yield return null;
            Trace.Add("inner1");
        }

        IEnumerator Outer()
        {
            Trace.Add("outer0");
            yield return StartCoroutine("Inner");
            Trace.Add("outer1");
        }

        IEnumerator StoreInner()
        {
            awaited = StartCoroutine("Inner");
            yield break;
        }

        IEnumerator WaitForStored()
        {
            Trace.Add("wait:" + GetInstanceID());
            yield return awaited;
            Trace.Add("resumed");
        }

        IEnumerator ThrowsInSecondStep()
        {
            Trace.Add("t0");
            yield return null;
            Thrower.Throw();
        }

        IEnumerator Forever()
        {
            while (true)
            {
                Trace.Add("tick");
                yield return new WaitForSeconds(1.0f);
            }
        }

        public void StartFromEnumerator()
        {
            StartCoroutine(YieldNullTwice());
        }

        int NotACoroutine()
        {
            Trace.Add("plain");
            return 3;
        }
    }

    public class InvokeRecorder : MonoBehaviour
    {
        void Ping() { Trace.Add("Ping"); }
        void WithParameter(int value) { Trace.Add("WithParameter"); }

        public void ScheduleInvalidRate(float rate)
        {
            try
            {
                InvokeRepeating("Ping", 0.0f, rate);
                Trace.Add("accepted");
            }
            catch (ZorvoException e)
            {
                Trace.Add(e.Message);
            }
        }
    }

    public class MessageReceiver : MonoBehaviour
    {
        void OnWillRenderObject() { Trace.Add("OnWillRenderObject"); }
        void OnBecameVisible() { Trace.Add("OnBecameVisible"); }
    }

    // Named calls with an argument that needs conversion.
    public class ArgumentReceiver : MonoBehaviour
    {
        void TakesFloat(float value) { Trace.Add("float:" + value.ToString(System.Globalization.CultureInfo.InvariantCulture)); }
        void TakesInt(int value) { Trace.Add("int:" + value); }
        void TakesString(string value) { Trace.Add("string:" + value); }
        void TakesTwo(int a, int b) { Trace.Add("two"); }
    }
}
