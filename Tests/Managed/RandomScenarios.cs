using ZorvoEngine;

namespace ZorvoTests
{
    public static class RandomScenarios
    {
        // One draw of every member after seeding, in a fixed order; the host repeats it natively.
        public static float[] EveryMember(int seed)
        {
            Random.seed = seed;
            float seedRead = Random.seed;
            float value = Random.value;
            float ranged = Random.Range(-1.0f, 1.0f);
            float integer = Random.Range(0, 10);
            float floatAlias = Random.RandomRange(2.0f, 4.0f);
            float intAlias = Random.RandomRange(5, 1);
            Vector2 circle = Random.insideUnitCircle;
            Vector3 onSphere = Random.onUnitSphere;
            Vector3 inSphere = Random.insideUnitSphere;
            Quaternion rotation = Random.rotation;
            return new float[] {
                seedRead, value, ranged, integer, floatAlias, intAlias, circle.x, circle.y,
                onSphere.x, onSphere.y, onSphere.z, inSphere.x, inSphere.y, inSphere.z,
                rotation.x, rotation.y, rotation.z, rotation.w
            };
        }
    }
}
