using System;
using ZorvoEngine;

// Fields of each kind with values of their own, for a description that
// stores none of them: the game object reports what it was given.
public class FieldDefaultsReader : MonoBehaviour
{
    [Serializable]
    public class Tuning
    {
        public float gain = 1.5f;
        public string mode = "soft";
    }

    public int count = 7;
    public float speed = 2.5f;
    public bool armed = true;
    public string label = "seven";
    public Vector3 offset = new Vector3(1, 2, 3);
    public GameObject target;
    public int[] steps = { 4, 5 };
    public Tuning tuning = new Tuning();
    [SerializeField]
    private int hidden = 9;

    void Start()
    {
        Console.WriteLine("FieldDefaultsReader " + count + " " + speed + " " + armed + " " + label + " " + offset + " " +
                          (target == null) + " " + steps.Length + " " + steps[1] + " " + tuning.gain + " " +
                          tuning.mode + " " + hidden);
        Application.Quit();
    }
}
