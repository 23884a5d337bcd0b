using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The device's position; Input.location hands out the one instance.
    public class LocationService
    {
        internal LocationService()
        {
        }

        public extern bool isEnabledByUser
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern LocationServiceStatus status
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The last fix, also while updates are not running.
        public extern LocationInfo lastData
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Metres; ignored while updates are running.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Start(float desiredAccuracyInMeters, float updateDistanceInMeters);

        public void Start(float desiredAccuracyInMeters)
        {
            Start(desiredAccuracyInMeters, 10f);
        }

        public void Start()
        {
            Start(10f, 10f);
        }

        // Only running updates are stopped.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Stop();
    }
}
