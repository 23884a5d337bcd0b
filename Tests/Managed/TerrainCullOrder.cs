using System.Reflection;
using ZorvoEngine;

namespace ZorvoTests
{
    // Drives the terrain behaviour's walk over the terrains for one camera, as
    // the engine does while it culls the camera.
    public static class TerrainCullOrder
    {
        public static void GiveData(Terrain terrain)
        {
            terrain.terrainData = new TerrainData();
        }

        public static void CullAll()
        {
            MethodInfo cull = typeof(Terrain).GetMethod("CullAllTerrains", BindingFlags.NonPublic | BindingFlags.Static);
            cull.Invoke(null, new object[] { -1 });
        }
    }
}
