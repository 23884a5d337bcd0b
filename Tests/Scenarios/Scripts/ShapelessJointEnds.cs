using System;
using System.Collections.Generic;
using ZorvoEngine;

// Joints made from a script on bodies without colliders, each then given a
// connected body, one pair per joint kind (the configurable one with its
// linear motions locked); the connected body has a collider
// in one lane and none in the other. After 50 fixed steps each pair reports
// whether its bodies kept their distance, then the script quits.
public class ShapelessJointEnds : MonoBehaviour
{
    struct Pair
    {
        public string name;
        public Rigidbody own;
        public Rigidbody connected;
        public float distance;
    }

    readonly List<Pair> pairs = new List<Pair>();
    int fixedSteps;

    void Start()
    {
        string[] kinds = { "HingeJoint", "CharacterJoint", "ConfigurableJoint", "FixedJoint" };
        for (int k = 0; k < kinds.Length; ++k)
            for (int lane = 0; lane < 2; ++lane)
            {
                bool connectedCollider = lane == 0;
                var own = new GameObject(kinds[k] + " own");
                own.transform.position = new Vector3(k * 3.0f, 0.0f, lane * 3.0f);
                Rigidbody ownBody = own.AddComponent<Rigidbody>();
                Joint joint = (Joint)own.AddComponent(kinds[k]);
                var configurable = joint as ConfigurableJoint;
                if (configurable != null)
                    configurable.xMotion = configurable.yMotion = configurable.zMotion = ConfigurableJointMotion.Locked;
                var other = new GameObject(kinds[k] + " connected");
                other.transform.position = own.transform.position + new Vector3(0.0f, -1.0f, 0.0f);
                if (connectedCollider)
                    other.AddComponent<BoxCollider>();
                Rigidbody otherBody = other.AddComponent<Rigidbody>();
                joint.connectedBody = otherBody;
                var pair = new Pair();
                pair.name = kinds[k] + (connectedCollider ? " to a collider" : " to a bare body");
                pair.own = ownBody;
                pair.connected = otherBody;
                pair.distance = Vector3.Distance(own.transform.position, other.transform.position);
                pairs.Add(pair);
            }
    }

    void FixedUpdate()
    {
        if (++fixedSteps != 50)
            return;
        foreach (Pair pair in pairs)
        {
            float now = Vector3.Distance(pair.own.position, pair.connected.position);
            Console.WriteLine("ShapelessJointEnds " + pair.name + " held " + (Mathf.Abs(now - pair.distance) < 0.05f));
        }
        Application.Quit();
    }
}
