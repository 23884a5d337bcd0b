using System;
using System.Collections.Generic;
using ZorvoEngine;

namespace ZorvoTests
{
    public class SerializedFields : MonoBehaviour
    {
        public int a = 5;
        public bool b = true;
        public string s = "abc";
        public float[] f = { 1.5f };
        private int p = 9;
    }

    public enum SmallEnum : byte { First, Second, Third }
    public enum WideEnum : long { Only }

    [Serializable]
    public class Inner
    {
        public int x = 1;
        public Inner child;
    }

    public class RichFields : MonoBehaviour
    {
        public double d = 2.5;
        public string nullString;
        public SmallEnum e = SmallEnum.Third;
        public long skipped = 7;
        public WideEnum wide;
        public List<int> list;
        public int[] nullArray;
        public LifecycleRecorder other;
        public Inner nested;
        public Inner[] nestedArray = new Inner[2];
        public static int shared = 3;
        public readonly int fixedValue = 4;
        [NonSerialized] public int transientValue = 5;
        public string[] names = { "x", null };
        public bool[] flags = { true, false };
        public LifecycleRecorder[] others;
    }

    public class ValueFields : MonoBehaviour
    {
        public Vector3 position = new Vector3(1.0f, 2.0f, 3.0f);
        public Color[] tints = { new Color(0.5f, 0.25f, 1.0f, 1.0f) };
        public Bounds[] unstoredBounds = new Bounds[1];
        public short unstoredShort = 2;
    }

    public class LayerFields : MonoBehaviour
    {
        public LayerMask mask = 0x30;
        public LayerMask[] masks = { 1, -1 };
    }

    [Serializable]
    public class CurveHolder
    {
        public AnimationCurve curve;
    }

    public class CurveFields : MonoBehaviour
    {
        public AnimationCurve ramp = AnimationCurve.CreateLinear(0.0f, 1.0f, 2.0f, 5.0f);
        public AnimationCurve missing;
        public AnimationCurve[] unstoredCurves = new AnimationCurve[1];
        public CurveHolder holder;
        public int after = 9;
    }

    // A link holds a link of a derived class, which is not its own, so nesting goes on until the depth limit cuts it.
    [Serializable]
    public class CurveChainLink
    {
        public int marker = 1;
        public AnimationCurve curve;
        public CurveChainNextLink next;
        public int tail = 2;
    }

    [Serializable]
    public class CurveChainNextLink : CurveChainLink
    {
    }

    public class CurveChain : MonoBehaviour
    {
        public CurveChainLink first;
    }

    public class DerivedFields : SerializedFields
    {
        public int own = 6;
    }

    public class MarkedPrivateFields : MonoBehaviour
    {
        [SerializeField] private int kept = 3;
        private int dropped = 4;
        [SerializeField] protected int keptProtected = 5;
    }

    [SerializePrivateVariables]
    public class AllPrivateFields : MonoBehaviour
    {
        private int first = 7;
        protected int second = 8;
        [NonSerialized] private int transient = 9;
    }
}
