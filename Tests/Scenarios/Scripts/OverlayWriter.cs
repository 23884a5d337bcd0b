using System;
using ZorvoEngine;

// Writes the level's GUI text and text mesh, reads the GUI texture, and once
// the GUI layer has drawn asks it and the texture what lies under points.
public class OverlayWriter : MonoBehaviour
{
    int updates;

    void Start()
    {
        GUIText text = GameObject.Find("Overlay").guiText;
        text.text = "Hello";
        Console.WriteLine("OverlayWriter guiText " + text.text + " font " + text.font.name + " same element " +
                          (GameObject.Find("Overlay").guiElement == text));

        GameObject label = GameObject.Find("Label");
        TextMesh mesh = (TextMesh)label.GetComponent(typeof(TextMesh));
        mesh.text = "World";
        mesh.alignment = (TextAlignment)65537;
        Console.WriteLine("OverlayWriter textMesh " + mesh.text + " font " + mesh.font.name + " alignment " +
                          (int)mesh.alignment + " size " + mesh.characterSize + " drawn with " +
                          (label.renderer.sharedMaterial == mesh.font.material));

        GUITexture panel = GameObject.Find("Panel").guiTexture;
        panel.pixelInset = new Rect(-40, -40, 80, 80);
        Rect inset = panel.pixelInset;
        Console.WriteLine("OverlayWriter guiTexture " + panel.texture.name + " inset " + inset.x + " " + inset.width +
                          " alpha " + panel.color.a);
    }

    void Update()
    {
        if (++updates != 3)
            return;
        GUITexture panel = GameObject.Find("Panel").guiTexture;
        Rect rect = panel.GetScreenRect();
        Console.WriteLine("OverlayWriter rect " + rect.x + " " + rect.y + " " + rect.width + " " + rect.height);
        Console.WriteLine("OverlayWriter panel inside " + panel.HitTest(new Vector3(rect.x, rect.y, 0)) +
                          " right edge " + panel.HitTest(new Vector3(rect.x + rect.width, rect.y + 1, 0)));
        GUILayer layer = (GUILayer)GameObject.Find("Main Camera").GetComponent(typeof(GUILayer));
        GUIElement hit = layer.HitTest(new Vector3(rect.x + 1, rect.y + 1, 0));
        Console.WriteLine("OverlayWriter layer hit " + (hit != null ? hit.name : "nothing") + " elsewhere " +
                          (layer.HitTest(new Vector3(600, 20, 0)) == null));
    }
}
