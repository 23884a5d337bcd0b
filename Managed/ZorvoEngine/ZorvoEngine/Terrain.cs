using System;
using System.Collections.Generic;

namespace ZorvoEngine
{
    // Puts a terrain on the screen: keeps for each camera a set of native
    // renderers and drives them from CullAllTerrains, which the engine calls
    // while it culls a camera, before the camera's own culling.
    public sealed class Terrain : MonoBehaviour
    {
        // The renderers of one terrain for one camera.
        private class TerrainCameraRenderers
        {
            public Camera camera;
            public TerrainRenderer terrain;
            public DetailRenderer details;
            public TreeRenderer trees;
            public int lastUsedFrame;
        }

        // Sets older than this many rendered frames are released.
        private const int kMaxRendererAge = 100;

        [SerializeField] private TerrainData m_terrainData;
        [SerializeField] private float m_treeDrawDistance = 5000.0f;
        [SerializeField] private float m_treeBillboardStart = 50.0f;
        [SerializeField] private float m_treeFadeLength = 5.0f;
        [SerializeField] private int m_maxMeshTrees = 50;
        [SerializeField] private float m_detailDrawDistance = 80.0f;
        [SerializeField] private float m_detailDensity = 1.0f;
        [SerializeField] private float m_pixelError = 5.0f;
        [SerializeField] private float m_basemapDistance = 1000.0f;
        [SerializeField] private int m_heightmapLodLimit = 0;
        [SerializeField] private bool m_castShadows = true;
        [SerializeField] private int m_lightmapIndex = -1;
        [SerializeField] private int m_lightmapSize = 1024;
        [SerializeField] private bool m_drawTreesAndDetails = true;

        private Terrain m_leftNeighbor;
        private Terrain m_rightNeighbor;
        private Terrain m_bottomNeighbor;
        private Terrain m_topNeighbor;
        private Vector3 m_lastPosition = new Vector3(0, 0, 0);
        private List<TerrainCameraRenderers> m_cameraRenderers = new List<TerrainCameraRenderers>();
        private TerrainRenderParts m_renderParts = TerrainRenderParts.All;
        private int m_pendingChanges;

        private static List<Terrain> s_enabledTerrains = new List<Terrain>();
        private static List<Terrain> s_culledTerrains = new List<Terrain>();
        private static Terrain s_lastEnabledTerrain;

        public static Terrain lastEnabledTerrain { get { return s_lastEnabledTerrain; } }

        public TerrainData terrainData { get { return m_terrainData; } set { m_terrainData = value; } }
        public float treeDrawDistance { get { return m_treeDrawDistance; } set { m_treeDrawDistance = value; } }
        public float treeBillboardStart { get { return m_treeBillboardStart; } set { m_treeBillboardStart = value; } }
        public float treeFadeLength { get { return m_treeFadeLength; } set { m_treeFadeLength = value; } }
        public int maxMeshTrees { get { return m_maxMeshTrees; } set { m_maxMeshTrees = value; } }
        public float detailDrawDistance { get { return m_detailDrawDistance; } set { m_detailDrawDistance = value; } }
        public float pixelError { get { return m_pixelError; } set { m_pixelError = value; } }
        public int heightmapLodLimit { get { return m_heightmapLodLimit; } set { m_heightmapLodLimit = value; } }
        public float basemapDistance { get { return m_basemapDistance; } set { m_basemapDistance = value; } }
        public float basemapDistanceAlias { get { return m_basemapDistance; } set { m_basemapDistance = value; } }
        public bool castShadows { get { return m_castShadows; } set { m_castShadows = value; } }
        public bool drawTreesAndDetails { get { return m_drawTreesAndDetails; } set { m_drawTreesAndDetails = value; } }
        public TerrainRenderParts renderParts { get { return m_renderParts; } set { m_renderParts = value; } }

        public float detailDensity
        {
            get { return m_detailDensity; }
            set
            {
                float clamped = Mathf.Clamp(value, 0.0f, 1.0f);
                bool changed = clamped != m_detailDensity;
                m_detailDensity = clamped;
                if (changed)
                    foreach (TerrainCameraRenderers renderers in m_cameraRenderers)
                        renderers.details.ReloadAllDetails();
            }
        }

        public int lightmapIndex
        {
            get { return m_lightmapIndex; }
            set
            {
                m_lightmapIndex = value;
                foreach (TerrainCameraRenderers renderers in m_cameraRenderers)
                {
                    renderers.terrain.lightmapIndex = value;
                    renderers.details.lightmapIndex = value;
                    renderers.trees.lightmapIndex = value;
                }
            }
        }

        public int lightmapSize
        {
            get { return m_lightmapSize; }
            set
            {
                m_lightmapSize = value > 0 ? value : 1;
                foreach (TerrainCameraRenderers renderers in m_cameraRenderers)
                    renderers.terrain.SetLightmapSize(m_lightmapSize);
            }
        }

        private Vector3 GetPosition()
        {
            return transform.position;
        }

        private bool IsSeenBy(Camera camera)
        {
            return (camera.cullingMask & (1 << (gameObject.layer % 32))) != 0;
        }

        private TerrainCameraRenderers GetCameraRenderers()
        {
            Camera camera = Camera.current;
            if (!IsSeenBy(camera) || !Camera.IsFiltered(gameObject))
                return null;
            int frame = Time.renderedFrameCount;
            foreach (TerrainCameraRenderers renderers in m_cameraRenderers)
            {
                if (renderers.camera != camera)
                    continue;
                if (renderers.terrain.terrainData == null)
                {
                    ReleaseAllRenderers();
                    break;
                }
                renderers.lastUsedFrame = frame;
                return renderers;
            }
            if (m_terrainData == null)
                return null;
            TerrainCameraRenderers made = new TerrainCameraRenderers();
            made.camera = camera;
            made.terrain = new TerrainRenderer(gameObject.GetInstanceID(), m_terrainData, GetPosition(), m_lightmapIndex);
            made.terrain.SetLightmapSize(m_lightmapSize);
            made.details = new DetailRenderer(m_terrainData, GetPosition(), m_lightmapIndex);
            made.trees = new TreeRenderer(m_terrainData, GetPosition(), m_lightmapIndex);
            made.lastUsedFrame = frame;
            m_cameraRenderers.Add(made);
            return made;
        }

        private TerrainRenderer FindCameraRenderer()
        {
            Camera camera = Camera.current;
            if (!IsSeenBy(camera))
                return null;
            foreach (TerrainCameraRenderers renderers in m_cameraRenderers)
                if (renderers.camera == camera)
                    return renderers.terrain;
            return null;
        }

        private void ReleaseStaleRenderers()
        {
            int frame = Time.renderedFrameCount;
            for (int i = m_cameraRenderers.Count - 1; i >= 0; i--)
            {
                TerrainCameraRenderers renderers = m_cameraRenderers[i];
                int age = frame - renderers.lastUsedFrame;
                if (age > kMaxRendererAge || age < 0 || renderers.camera == null)
                {
                    renderers.trees.Cleanup();
                    renderers.terrain.Dispose();
                    renderers.details.Dispose();
                    m_cameraRenderers.RemoveAt(i);
                }
            }
        }

        private void ReleaseAllRenderers()
        {
            foreach (TerrainCameraRenderers renderers in m_cameraRenderers)
            {
                renderers.trees.Cleanup();
                renderers.terrain.Dispose();
                renderers.details.Dispose();
            }
            m_cameraRenderers = new List<TerrainCameraRenderers>();
        }

        private void ApplyPendingChanges()
        {
            int pending = m_pendingChanges;
            m_pendingChanges = 0;
            if ((pending & (int)(TerrainChangedFlags.HeightsChanged | TerrainChangedFlags.TreeInstancesChanged)) != 0)
            {
                foreach (TerrainCameraRenderers renderers in m_cameraRenderers)
                    renderers.trees.ReloadTrees();
            }
            // A full reload rebuilds the errors too; reloading them first would index the old patches.
            if ((pending & (int)TerrainChangedFlags.HeightsChanged) != 0)
            {
                foreach (TerrainCameraRenderers renderers in m_cameraRenderers)
                {
                    renderers.details.ReloadAllDetails();
                    renderers.terrain.ReloadAll();
                }
            }
            else if ((pending & (int)TerrainChangedFlags.HeightsChangedLodDelayed) != 0)
            {
                foreach (TerrainCameraRenderers renderers in m_cameraRenderers)
                    renderers.terrain.ReloadPrecomputedError();
            }
        }

        private void OnTerrainChanged(TerrainChangedFlags flags)
        {
            if ((flags & TerrainChangedFlags.DetailLayerChanged) != 0)
                foreach (TerrainCameraRenderers renderers in m_cameraRenderers)
                    renderers.details.ReloadDirtyDetails();
            if ((flags & TerrainChangedFlags.PrototypesChanged) != 0)
                ReleaseAllRenderers();
            else
                m_pendingChanges |= (int)flags;
        }

        private void OnEnable()
        {
            if (m_terrainData != null)
                m_terrainData.AddUser(gameObject);
            s_lastEnabledTerrain = this;
            if (!s_enabledTerrains.Contains(this))
                s_enabledTerrains.Add(this);
        }

        private void OnDisable()
        {
            s_enabledTerrains.Remove(this);
            if (s_lastEnabledTerrain == this)
                s_lastEnabledTerrain = null;
            if (m_terrainData != null)
                m_terrainData.RemoveUser(gameObject);
            ReleaseAllRenderers();
        }

        private static void CullAllTerrains(int cullingMask)
        {
            s_culledTerrains.Clear();
            // A terrain's handlers may enable or disable terrains during the walk.
            Terrain[] enabled = s_enabledTerrains.ToArray();
            foreach (Terrain t in enabled)
            {
                if (t == null)
                    continue;
                int layer = t.gameObject.layer;
                if ((cullingMask & (1 << (layer % 32))) == 0)
                    continue;
                s_culledTerrains.Add(t);
                Vector3 position = t.GetPosition();
                if (position != t.m_lastPosition)
                {
                    t.m_lastPosition = position;
                    t.ReleaseAllRenderers();
                }
                t.ReleaseStaleRenderers();
                // Sets whose data is gone are released before any change is applied to them.
                t.ReleaseRenderersWithoutData();
                t.ApplyPendingChanges();
                TerrainCameraRenderers renderers = t.GetCameraRenderers();
                if (renderers == null)
                    continue;
                t.m_terrainData.RecalculateBasemapIfDirty();
                if ((t.m_renderParts & TerrainRenderParts.Heightmap) != 0)
                {
                    float splatDistance = t.m_renderParts == TerrainRenderParts.Heightmap ? float.PositiveInfinity : t.m_basemapDistance;
                    renderers.terrain.RenderStep1(renderers.camera, t.m_heightmapLodLimit, t.m_pixelError, splatDistance, layer);
                }
            }
            foreach (Terrain t in s_culledTerrains)
            {
                TerrainRenderer renderer = t.FindCameraRenderer();
                if (renderer == null || (t.m_renderParts & TerrainRenderParts.Heightmap) == 0)
                    continue;
                renderer.SetNeighbors(NeighborRenderer(t.m_leftNeighbor), NeighborRenderer(t.m_topNeighbor),
                                      NeighborRenderer(t.m_rightNeighbor), NeighborRenderer(t.m_bottomNeighbor));
            }
            foreach (Terrain t in s_culledTerrains)
            {
                TerrainRenderer renderer = t.FindCameraRenderer();
                if (renderer != null && (t.m_renderParts & TerrainRenderParts.Heightmap) != 0)
                    renderer.RenderStep2();
            }
            foreach (Terrain t in s_culledTerrains)
            {
                TerrainCameraRenderers renderers = t.GetCameraRenderers();
                if (renderers == null)
                    continue;
                int layer = t.gameObject.layer;
                if ((t.m_renderParts & TerrainRenderParts.Heightmap) != 0)
                    renderers.terrain.RenderStep3(renderers.camera, layer, t.m_castShadows);
                if ((t.m_renderParts & TerrainRenderParts.Details) != 0 && t.m_drawTreesAndDetails &&
                    (double)t.m_detailDrawDistance > 0.001)
                    renderers.details.Render(renderers.camera, t.m_detailDrawDistance, layer, t.m_detailDensity);
                if ((t.m_renderParts & TerrainRenderParts.Trees) != 0 && t.m_drawTreesAndDetails && (double)t.m_treeDrawDistance > 0.001)
                    renderers.trees.Render(renderers.camera, Light.GetLights(LightType.Directional, layer), t.m_treeBillboardStart, t.m_treeDrawDistance, t.m_treeFadeLength,
                                           t.m_maxMeshTrees, layer);
            }
        }

        private static TerrainRenderer NeighborRenderer(Terrain neighbor)
        {
            return neighbor != null ? neighbor.FindCameraRenderer() : null;
        }

        private void ReleaseRenderersWithoutData()
        {
            foreach (TerrainCameraRenderers renderers in m_cameraRenderers)
                if (renderers.terrain.terrainData == null)
                {
                    ReleaseAllRenderers();
                    return;
                }
        }

        // The engine resolves this entry point but never calls it; the tree renderers draw no shadow casters.
        private static void CullAllTerrainsShadowCaster(Light light)
        {
            foreach (Terrain t in s_enabledTerrains.ToArray())
            {
                TerrainCameraRenderers renderers = t.GetCameraRenderers();
                if (renderers == null || (t.m_renderParts & TerrainRenderParts.Trees) == 0 || !t.m_drawTreesAndDetails ||
                    t.m_treeDrawDistance <= 0.001f)
                    continue;
                renderers.trees.RenderShadowCasters(light, renderers.camera, Mathf.Min(t.m_treeBillboardStart, t.m_treeDrawDistance),
                                                    t.m_maxMeshTrees, t.gameObject.layer);
            }
        }

        // The height of the terrain under a world position, above the terrain's own base.
        public float GetHeightAt(Vector3 worldPosition)
        {
            Vector3 local = worldPosition - GetPosition();
            Vector3 size = m_terrainData.size;
            return m_terrainData.GetInterpolatedHeight(local.x / size.x, local.z / size.z);
        }

        public void SetNeighbors(Terrain left, Terrain top, Terrain right, Terrain bottom)
        {
            m_leftNeighbor = left;
            m_topNeighbor = top;
            m_rightNeighbor = right;
            m_bottomNeighbor = bottom;
        }

        public void ApplyDelayedHeightChanges()
        {
            int[] computed = m_terrainData.ComputeDelayedLod();
            if (computed.Length == 0)
                return;
            m_terrainData.RecalculateTreePositions();
            foreach (TerrainCameraRenderers renderers in m_cameraRenderers)
            {
                renderers.terrain.ReloadPrecomputedError();
                renderers.terrain.ReloadBounds();
                renderers.details.ReloadAllDetails();
            }
        }

        // A static game object drawing and colliding with the data; registered as its user at once.
        public static GameObject CreateTerrainObject(TerrainData assignTerrain)
        {
            GameObject made = new GameObject("Terrain", typeof(Terrain), typeof(TerrainCollider));
            made.isStatic = true;
            Terrain terrain = (Terrain)made.GetComponent(typeof(Terrain));
            TerrainCollider collider = (TerrainCollider)made.GetComponent(typeof(TerrainCollider));
            collider.terrainData = assignTerrain;
            terrain.terrainData = assignTerrain;
            terrain.OnEnable();
            return made;
        }

        // Registers every enabled terrain with the data it holds now; terrains without data stop drawing.
        public static void RefreshTerrainDataUsers()
        {
            Terrain[] enabled = s_enabledTerrains.ToArray();
            foreach (Terrain t in enabled)
            {
                if (t.m_terrainData == null)
                    t.OnDisable();
                else if (!t.m_terrainData.HasUser(t.gameObject))
                {
                    t.OnDisable();
                    t.OnEnable();
                }
            }
        }

        public static void SetLightmapIndexOfAllTerrains(int index)
        {
            foreach (Terrain t in s_enabledTerrains)
                t.lightmapIndex = index;
        }

        // Whether this terrain's next cull rebuilds every tree renderer's batches anyway.
        private bool TreeReloadPending()
        {
            return (m_pendingChanges & (int)(TerrainChangedFlags.HeightsChanged | TerrainChangedFlags.TreeInstancesChanged)) != 0;
        }

        // The data's notice of a tree change this terrain's renderers have already taken needs no
        // second rebuild at the next cull; a rebuild already due covers the change, so the renderers are left to it.
        private bool TakeTreeChangeDirectly(bool reloadWasPending)
        {
            if (reloadWasPending)
                return false;
            m_pendingChanges &= ~(int)TerrainChangedFlags.TreeInstancesChanged;
            return true;
        }

        // Adds the tree to the data and to every camera's batches; the first tree makes the tree renderers anew.
        public void AddTree(TreeInstance instance)
        {
            bool hadTrees = m_terrainData.HasTreeInstances();
            bool reloadWasPending = TreeReloadPending();
            m_terrainData.AddTree(ref instance);
            if (!TakeTreeChangeDirectly(reloadWasPending))
                return;
            foreach (TerrainCameraRenderers renderers in m_cameraRenderers)
            {
                if (hadTrees)
                    renderers.trees.InjectTree(ref instance);
                else
                {
                    renderers.trees.Cleanup();
                    renderers.trees = new TreeRenderer(m_terrainData, GetPosition(), m_lightmapIndex);
                }
            }
        }

        // Position and radius in terrain-normalised units; prototype index -1 removes any kind.
        public void RemoveTrees(Vector2 position, float radius, int prototypeIndex)
        {
            bool reloadWasPending = TreeReloadPending();
            if (m_terrainData.RemoveTrees(position, radius, prototypeIndex) == 0 || !TakeTreeChangeDirectly(reloadWasPending))
                return;
            foreach (TerrainCameraRenderers renderers in m_cameraRenderers)
                renderers.trees.RemoveTrees(new Vector3(position.x, position.y, 0), radius, prototypeIndex);
        }

        public void OffsetLightmapIndex(int offset)
        {
            m_lightmapIndex += offset;
        }

        // Sent by additive level loading, whose lightmaps go after the ones already there.
        private void ShiftLightmapIndex(int offset)
        {
            OffsetLightmapIndex(offset);
        }
    }
}
