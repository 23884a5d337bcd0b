using System;
using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Members that act on the game object raise ZorvoException for a component without one.
    // Most forward to the game object's own; transform, GetComponent and GetComponents, the most
    // called, keep a call of their own, and so do active and CompareTag, which answer otherwise
    // for a component without a game object.
    public class Component : Object
    {
        public Component()
        {
        }

        public extern GameObject gameObject
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern Transform transform
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The first Light of the game object, or null.
        public Light light
        {
            get { return AttachedGameObject().light; }
        }

        // The first Animation of the game object, or null.
        public Animation animation
        {
            get { return AttachedGameObject().animation; }
        }

        public extern bool active
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The first Rigidbody of the game object, or null.
        public Rigidbody rigidbody
        {
            get { return AttachedGameObject().rigidbody; }
        }

        // The first ConstantForce of the game object, or null.
        public ConstantForce constantForce
        {
            get { return AttachedGameObject().constantForce; }
        }

        // The first AudioSource of the game object, or null.
        public AudioSource audio
        {
            get { return AttachedGameObject().audio; }
        }

        // The first NetworkView of the game object, or null.
        public NetworkView networkView
        {
            get { return AttachedGameObject().networkView; }
        }

        // The first HingeJoint of the game object, or null.
        public HingeJoint hingeJoint
        {
            get { return AttachedGameObject().hingeJoint; }
        }

        // The first Camera of the game object, or null.
        public Camera camera
        {
            get { return AttachedGameObject().camera; }
        }

        // The first Renderer of the game object, or null.
        public Renderer renderer
        {
            get { return AttachedGameObject().renderer; }
        }

        // The first Collider of the game object, or null.
        public Collider collider
        {
            get { return AttachedGameObject().collider; }
        }

        // The first GUIText of the game object, or null.
        public GUIText guiText
        {
            get { return AttachedGameObject().guiText; }
        }

        // The first GUIElement of the game object, or null.
        public GUIElement guiElement
        {
            get { return AttachedGameObject().guiElement; }
        }

        // The first GUITexture of the game object, or null.
        public GUITexture guiTexture
        {
            get { return AttachedGameObject().guiTexture; }
        }

        // The first ParticleEmitter of the game object (ellipsoid or mesh), or null.
        public ParticleEmitter particleEmitter
        {
            get { return AttachedGameObject().particleEmitter; }
        }

        // The ParticleSystem of the game object, or null.
        public extern ParticleSystem particleSystem
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public string tag
        {
            get { return AttachedGameObject().tag; }
            set { AttachedGameObject().tag = value; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool CompareTag(string tag);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Component GetComponent(Type type);

        public T GetComponent<T>() where T : Component
        {
            return GetComponent(typeof(T)) as T;
        }

        public Component GetComponent(string type)
        {
            return gameObject.GetComponent(type);
        }

        public Component GetComponentInChildren(Type t)
        {
            return gameObject.GetComponentInChildren(t);
        }

        public T GetComponentInChildren<T>() where T : Component
        {
            return GetComponentInChildren(typeof(T)) as T;
        }

        public Component[] GetComponentsInChildren(Type t)
        {
            return GetComponentsInChildren(t, false);
        }

        public Component[] GetComponentsInChildren(Type t, bool includeInactive)
        {
            return gameObject.GetComponentsInChildren(t, includeInactive);
        }

        public T[] GetComponentsInChildren<T>(bool includeInactive) where T : Component
        {
            return gameObject.GetComponentsInChildren<T>(includeInactive);
        }

        public T[] GetComponentsInChildren<T>() where T : Component
        {
            return GetComponentsInChildren<T>(false);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Component[] GetComponents(Type type);

        // The same search as GetComponents, in an array of the requested type.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Component[] GetComponentsWithCorrectReturnType(Type type);

        public T[] GetComponents<T>() where T : Component
        {
            return (T[])GetComponentsWithCorrectReturnType(typeof(T));
        }

        public void SendMessageUpwards(string methodName, object value, SendMessageOptions options)
        {
            AttachedGameObject().SendMessageUpwards(methodName, value, options);
        }

        public void SendMessageUpwards(string methodName, object value)
        {
            AttachedGameObject().SendMessageUpwards(methodName, value);
        }

        public void SendMessageUpwards(string methodName)
        {
            AttachedGameObject().SendMessageUpwards(methodName);
        }

        public void SendMessageUpwards(string methodName, SendMessageOptions options)
        {
            AttachedGameObject().SendMessageUpwards(methodName, options);
        }

        public void SendMessage(string methodName, object value, SendMessageOptions options)
        {
            AttachedGameObject().SendMessage(methodName, value, options);
        }

        public void SendMessage(string methodName, object value)
        {
            AttachedGameObject().SendMessage(methodName, value);
        }

        public void SendMessage(string methodName)
        {
            AttachedGameObject().SendMessage(methodName);
        }

        public void SendMessage(string methodName, SendMessageOptions options)
        {
            AttachedGameObject().SendMessage(methodName, options);
        }

        public void BroadcastMessage(string methodName, object parameter, SendMessageOptions options)
        {
            AttachedGameObject().BroadcastMessage(methodName, parameter, options);
        }

        public void BroadcastMessage(string methodName, object parameter)
        {
            AttachedGameObject().BroadcastMessage(methodName, parameter);
        }

        public void BroadcastMessage(string methodName)
        {
            AttachedGameObject().BroadcastMessage(methodName);
        }

        public void BroadcastMessage(string methodName, SendMessageOptions options)
        {
            AttachedGameObject().BroadcastMessage(methodName, options);
        }

        // The game object the members above act on; for a component without one
        // the engine raises, where gameObject gives null.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern GameObject AttachedGameObject();
    }
}
