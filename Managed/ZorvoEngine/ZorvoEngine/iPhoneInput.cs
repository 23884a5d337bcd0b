using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Touches, the accelerometer, the device's orientation and its last location.
    public sealed class iPhoneInput
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern iPhoneTouch GetTouch(int index);

        public static extern int touchCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public static iPhoneTouch[] touchArray
        {
            get { return IndexedRecords.Collect(touchCount, GetTouch); }
        }

        public static extern bool multiTouchEnabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern iPhoneAccelerationEvent GetAccelerationEvent(int index);

        public static extern int accelerationEventCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public static iPhoneAccelerationEvent[] accelerationEventArray
        {
            get { return IndexedRecords.Collect(accelerationEventCount, GetAccelerationEvent); }
        }

        public static extern Vector3 acceleration
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public static extern DeviceOrientation orientation
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public static extern LocationInfo lastLocation
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }
    }
}
