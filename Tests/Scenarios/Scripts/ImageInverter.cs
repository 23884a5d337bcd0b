using System;
using ZorvoEngine;

// An image effect on the camera: draws the camera's picture into the
// destination through a material that inverts its colours, as a quad that
// covers the camera's view one unit in front of it.
public class ImageInverter : MonoBehaviour
{
    Material invert;
    Mesh quad;
    int calls;

    void Start()
    {
        invert = new Material(
            "Shader \"Scenario/Invert\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } " +
            "SubShader { Pass { ZTest Always Cull Off ZWrite Off Lighting Off " +
            "SetTexture [_MainTex] { combine one - texture } } } }");
        Camera view = GetComponent<Camera>();
        float halfHeight = Mathf.Tan(view.fieldOfView * 0.5f * (float)Math.PI / 180f);
        float halfWidth = halfHeight * view.aspect;
        Vector3 centre = transform.position + transform.forward;
        Vector3 right = transform.right * halfWidth;
        Vector3 up = transform.up * halfHeight;
        quad = new Mesh();
        quad.vertices = new Vector3[] { centre - right - up, centre + right - up, centre + right + up, centre - right + up };
        quad.uv = new Vector2[] { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(1f, 1f), new Vector2(0f, 1f) };
        quad.triangles = new int[] { 0, 2, 1, 0, 3, 2 };
    }

    void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (calls++ == 0)
            Console.WriteLine("ImageInverter source " + (source != null) + " " + source.width + " " + source.height +
                              " destination " + (destination == null));
        RenderTexture.active = destination;
        invert.mainTexture = source;
        invert.SetPass(0);
        Graphics.DrawMeshNow(quad, Matrix4x4.identity);
    }
}
