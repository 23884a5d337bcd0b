using System;
using ZorvoEngine;

// Sits on the skinned strip with its skinned cloth. Pins the bottom row,
// lets every other vertex leave its skinned place by 0.4 and blows the cloth
// along +x; after a while moves both bones 3 units along +x and checks, every
// frame, that each vertex stays within its distance of where the bones put it;
// then fades the cloth out at once, which switches it off, and back in.
public class SkinnedClothFollower : MonoBehaviour
{
    const float kReach = 0.4f;
    SkinnedCloth cloth;
    ClothSkinningCoefficient[] limits;
    float boneOffset;
    int frames;
    bool followed = true;
    float farthest;

    static void Report(string what)
    {
        Console.WriteLine("SkinnedClothFollower " + what);
    }

    // The bones' rest pose leaves the vertices where the cloth starts them; moving both bones moves them all.
    Vector3[] rest;

    float Distance(int i, Vector3 v)
    {
        return (v - (rest[i] + new Vector3(boneOffset, 0.0f, 0.0f))).magnitude;
    }

    void Start()
    {
        // The checks count frames: each frame is a thirtieth of a second of game time, however long it takes.
        Time.captureFramerate = 30;
        cloth = GetComponent<SkinnedCloth>();
        ClothSkinningCoefficient[] fresh = cloth.coefficients;
        Vector3[] vertices = cloth.vertices;
        Report("coefficients " + fresh.Length + " vertices " + vertices.Length + " first " +
               fresh[0].maxDistance.ToString("F2") + " " + fresh[0].maxDistanceBias.ToString("F2") + " " +
               fresh[0].collisionSphereRadius.ToString("F2") + " " + fresh[0].collisionSphereDistance.ToString("F2"));
        cloth.coefficients = new ClothSkinningCoefficient[fresh.Length + 1];
        Report("kept " + cloth.coefficients[0].maxDistance.ToString("F2"));
        rest = vertices;
        limits = fresh;
        for (int i = 0; i < limits.Length; ++i)
            limits[i].maxDistance = vertices[i].y < 0.5f ? 0.0f : kReach;
        cloth.coefficients = limits;
        cloth.useGravity = false;
        cloth.externalAcceleration = new Vector3(40.0f, 0.0f, 0.0f);
        cloth.worldVelocityScale = 0.25f;
        Report("scales " + cloth.worldVelocityScale.ToString("F2") + " " + cloth.worldAccelerationScale.ToString("F2"));
    }

    void Update()
    {
        ++frames;
        if (frames < 30)
            return;
        if (frames == 61)
        {
            Report("faded out enabled " + cloth.enabled);
            cloth.SetEnabledFading(true);
            Report("fading in enabled " + cloth.enabled);
            return;
        }
        if (frames > 60)
            return;
        Vector3[] vertices = cloth.vertices;
        float topPush = float.MaxValue;
        for (int i = 0; i < vertices.Length; ++i)
        {
            float distance = Distance(i, vertices[i]);
            farthest = Math.Max(farthest, distance);
            if (distance > limits[i].maxDistance + 0.01f)
                followed = false;
            if (vertices[i].y > 7.5f)
                topPush = Math.Min(topPush, vertices[i].x - boneOffset - rest[i].x);
        }
        if (frames == 30)
        {
            Report("blown within " + followed + " top pushed " + (topPush > 0.3f));
            SkinnedMeshRenderer skin = GetComponent<SkinnedMeshRenderer>();
            foreach (Transform bone in skin.bones)
                bone.position += new Vector3(3.0f, 0.0f, 0.0f);
            boneOffset = 3.0f;
        }
        else if (frames == 60)
        {
            Report("moved within " + followed + " top pushed " + (topPush > 0.3f) + " farthest below " +
                   (farthest < kReach + 0.01f));
            cloth.SetEnabledFading(false, 0.0f);
        }
    }
}
