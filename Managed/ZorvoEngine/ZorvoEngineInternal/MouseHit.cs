using ZorvoEngine;

namespace ZorvoEngineInternal
{
    // An object under the mouse and the camera it was found through.
    public struct MouseHit
    {
        public GameObject target;
        public Camera camera;

        public MouseHit(GameObject target, Camera camera)
        {
            this.target = target;
            this.camera = camera;
        }

        public void SendMessage(string message)
        {
            target.SendMessage(message, null, SendMessageOptions.DontRequireReceiver);
        }

        // Both the target and the camera still exist.
        public static implicit operator bool(MouseHit hit)
        {
            return hit.target && hit.camera;
        }

        public static bool operator ==(MouseHit lhs, MouseHit rhs)
        {
            return lhs.target == rhs.target && lhs.camera == rhs.camera;
        }

        public static bool operator !=(MouseHit lhs, MouseHit rhs)
        {
            return !(lhs == rhs);
        }

        public override bool Equals(object other)
        {
            return other is MouseHit && this == (MouseHit)other;
        }

        public override int GetHashCode()
        {
            return (target != null ? target.GetHashCode() : 0) ^ (camera != null ? camera.GetHashCode() : 0);
        }
    }
}
