using ZorvoEngine;

namespace ZorvoEngineInternal
{
    // What lies under the mouse, for the mouse-event dispatcher: slot 0 the
    // GUI element, slot 1 the physics object. Walks the cameras in the order
    // of Camera.allCameras, later cameras overriding earlier ones. Nothing is
    // hit while the immediate-mode GUI holds the mouse.
    public class MouseHitSource
    {
        public const int GUISlot = 0;
        public const int PhysicsSlot = 1;
        const int IgnoreRaycastLayerBit = 4;

        public virtual void FindHits(Vector3 mousePosition, MouseHit[] hits)
        {
            if (IsMouseUsedByGUI())
                return;
            foreach (Camera camera in Camera.allCameras)
            {
                if (!camera.pixelRect.Contains(mousePosition))
                    continue;
                GameObject element = HitTestGUI(camera, mousePosition);
                if (element != null)
                    hits[GUISlot] = new MouseHit(element, camera);
                float distance = camera.farClipPlane;
                if (distance > 0.0f)
                {
                    GameObject hit = Raycast(camera.ScreenPointToRay(mousePosition), distance,
                                             camera.cullingMask & ~IgnoreRaycastLayerBit);
                    if (hit != null)
                    {
                        hits[PhysicsSlot] = new MouseHit(hit, camera);
                        continue;
                    }
                }
                if (camera.clearFlags == CameraClearFlags.Skybox || camera.clearFlags == CameraClearFlags.SolidColor)
                    hits[PhysicsSlot] = new MouseHit();
            }
        }

        // Whether the immediate-mode GUI took the mouse this frame.
        protected virtual bool IsMouseUsedByGUI()
        {
            return GUIUtility.mouseUsed;
        }

        // The game object of the topmost GUI element of the camera under the position, or null.
        protected virtual GameObject HitTestGUI(Camera camera, Vector3 position)
        {
            GUILayer layer = camera.GetComponent<GUILayer>();
            if (layer == null)
                return null;
            GUIElement element = layer.HitTest(position);
            return element != null ? element.gameObject : null;
        }

        // The game object of the rigid body, else of the collider, the ray hits first; null for no hit.
        protected virtual GameObject Raycast(Ray ray, float distance, int layerMask)
        {
            RaycastHit hit;
            if (!Physics.Raycast(ray, out hit, distance, layerMask))
                return null;
            Rigidbody body = hit.rigidbody;
            return body != null ? body.gameObject : hit.collider.gameObject;
        }
    }
}
