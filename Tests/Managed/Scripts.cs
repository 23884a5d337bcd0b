using System.Collections;
using ZorvoEngine;

namespace ZorvoTests
{
    public class GoodBehaviour : MonoBehaviour
    {
        void Update() {}
        void Awake() {}
        IEnumerator Start() { yield break; }
        void OnFlag(bool flag) {}
        void OnCount(int count) {}
        void OnTouch(Component other) {}
        void OnAnything(object other) {}
    }

    public class PlainStart : MonoBehaviour
    {
        void Start() {}
        void OnFlag(int wrong) {}
        void OnCount(int a, int b) {}
        void OnPing(int unexpected) {}
        void OnTouch(ScriptableObject wrong) {}
        void OnHidden() {}
    }

    public class UpdateWithParameter : MonoBehaviour
    {
        void Update(int value) {}
    }

    public class CoroutineUpdate : MonoBehaviour
    {
        IEnumerator Update() { yield break; }
    }

    public class BaseBehaviour : MonoBehaviour
    {
        protected void LateUpdate() {}
        protected void FixedUpdate() {}
    }

    public class DerivedBehaviour : BaseBehaviour
    {
        new void LateUpdate() {}
    }

    public abstract class AbstractBehaviour : MonoBehaviour {}

    public class ScriptableThing : ScriptableObject
    {
        void OnEnable() {}
    }

    public class NotAScript
    {
        void Update() {}
    }
}
