namespace ZorvoEngine
{
    // How far one skinned cloth vertex may leave its skinned position, and the sphere that keeps it out of the body.
    public struct ClothSkinningCoefficient
    {
        public float maxDistance;
        public float maxDistanceBias;
        public float collisionSphereRadius;
        public float collisionSphereDistance;
    }
}
