using System;
using ZorvoEngine;

// Sits on a skinned strip. Says what its renderer holds at the start; after
// a few frames turns the upper bone a quarter turn about z, has the bounds
// follow the bones and says the new bounds.
public class StripBender : MonoBehaviour
{
    int m_Frames;

    static string Describe(Bounds bounds)
    {
        return bounds.center.x.ToString("F1") + " " + bounds.center.y.ToString("F1") + " " +
               bounds.extents.x.ToString("F1") + " " + bounds.extents.y.ToString("F1");
    }

    void Start()
    {
        SkinnedMeshRenderer skin = GetComponent<SkinnedMeshRenderer>();
        Transform[] bones = skin.bones;
        Console.WriteLine("StripBender bones " + bones.Length + " " + bones[1].name + " quality " + skin.quality +
                          " mesh " + skin.sharedMesh.name + " offscreen " + skin.updateWhenOffscreen);
        Console.WriteLine("StripBender bounds " + Describe(skin.localBounds));
    }

    void Update()
    {
        ++m_Frames;
        if (m_Frames != 3)
            return;
        SkinnedMeshRenderer skin = GetComponent<SkinnedMeshRenderer>();
        skin.bones[1].localRotation = Quaternion.Euler(0f, 0f, 90f);
        skin.updateWhenOffscreen = true;
        Console.WriteLine("StripBender bent bounds " + Describe(skin.localBounds));
    }
}
