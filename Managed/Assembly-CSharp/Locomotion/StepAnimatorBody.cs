using System;
using ZorvoEngine;

// The second half of the pose stage: the body estimated from the footholds,
// its tilt and lean, each foot's flight between its footholds, the root and
// hips, the hip height every leg can reach, and the legs' inverse kinematics.
public partial class StepAnimator
{
    const string BadStanceText = "stance point is not a number: cycle time ";
    const string UnreachableText = ": no hip height lets leg ";
    const string UnreachableEndText = " reach its foot";
    static readonly Color TargetUpColor = new Color(1f, 0.921569f, 0.0156863f, 1f);

    // One solver per leg: they keep nothing between calls, and the pose stage allocates nothing per frame.
    [NonSerialized] LegSolver[] legSolvers;
    [NonSerialized] Vector3[] stancePoints;

    void CreateLegSolvers()
    {
        legSolvers = new LegSolver[legs.Length];
        stancePoints = new Vector3[legs.Length];
        for (int leg = 0; leg < legs.Length; leg++)
        {
            if (legs[leg].legChain != null && legs[leg].legChain.Length == 3)
                legSolvers[leg] = new TwoBoneLegSolver();
            else
                legSolvers[leg] = new ChainBendLegSolver();
            legSolvers[leg].positionAccuracy = 0.001f;
        }
    }

    void PlaceBody()
    {
        float deltaTime = Time.deltaTime;
        Vector3 move = Quaternion.Inverse(tracker.rotation) * velocity;
        move.y = 0f;
        if (move.sqrMagnitude > 0f)
            move = move.normalized;

        Vector3 body = Vector3.zero, feet = Vector3.zero, step = Vector3.zero;
        float weights = 0f;
        for (int leg = 0; leg < legStates.Length; leg++)
        {
            LegStepState state = legStates[leg];
            float c = state.cycleTime;
            float w = (float)Math.Cos(2f * Pi * c) / 2f + 0.5f;
            float s = -(float)Math.Cos(Pi * Mathf.InverseLerp(state.liftTime, state.landTime, c)) / 2f + 0.5f;
            Vector3 fromDirection = state.stepFromMatrix.MultiplyVector(move * cycleDistance * c);
            Vector3 toDirection = state.stepToMatrix.MultiplyVector(move * cycleDistance * (c - 1f));
            Vector3 e = (state.stepFromPosition + fromDirection) * (1f - s) + (state.stepToPosition + toDirection) * s;
            if (float.IsNaN(e.x) || float.IsNaN(e.y) || float.IsNaN(e.z))
                Debug.LogError(BadStanceText + c + ", s " + s + ", move " + move + ", cycle distance " + cycleDistance +
                               ", from " + state.stepFromPosition + ", to " + state.stepToPosition + ", directions " +
                               fromDirection + " and " + toDirection);
            stancePoints[leg] = e;
            body += (e + transform.TransformDirection(-state.stancePosition) * scale) * (w + 0.001f);
            feet += e;
            step += (state.stepToPosition - state.stepFromPosition) * ((1f - w) + 0.001f);
            weights += w + 0.001f;
        }
        Vector3 feetCentre = feet / legStates.Length;
        Vector3 bodyEstimate = body / weights;
        Vector3 basePoint = bodyEstimate + bodyUp * rig.groundHeight;

        Vector3 up = bodyUp;
        if (groundAlignSideways >= 0f || groundAlignForward >= 0f)
        {
            Vector3 n = bodyUp * 0.1f;
            for (int leg = 0; leg < legStates.Length; leg++)
            {
                Vector3 d = stancePoints[leg] - feetCentre;
                n += Vector3.Cross(Vector3.Cross(d, groundNormal), d);
                Debug.DrawLine(stancePoints[leg], feetCentre);
            }
            float along = Vector3.Dot(n, bodyUp);
            if (along > 0f)
                groundNormal = n / along;
            if (groundAlignSideways < 1f || groundAlignForward < 1f)
                up = (bodyUp + groundAlignSideways * Vector3.Project(groundNormal, bodyRight) +
                      groundAlignForward * Vector3.Project(groundNormal, bodyForward)).normalized;
            else
                up = groundNormal.normalized;
        }

        Vector3 k = bodyUp;
        if (step != Vector3.zero)
            k = Vector3.Cross(step, Vector3.Cross(bodyUp, step));
        // Steps straight along the up direction give no step direction, and would divide 0 by 0.
        float kUp = Vector3.Dot(k, bodyUp);
        k = kUp != 0f ? k / kUp : bodyUp;

        Vector3 accelerationTilt = Vector3.zero;
        if (accelerationLean * accelerationLeanSpeedFactor != 0f)
        {
            Vector3 q = tracker.smoothedAcceleration * accelerationLeanSpeedFactor * accelerationLean;
            accelerationLeanSideways = Mathf.Lerp(accelerationLeanSideways, Vector3.Dot(q, bodyRight) * (1f - groundAlignSideways),
                                                  deltaTime * 10f);
            accelerationLeanForward = Mathf.Lerp(accelerationLeanForward, Vector3.Dot(q, bodyForward) * (1f - groundAlignForward),
                                                 deltaTime * 10f);
            accelerationTilt = (accelerationLeanSideways * bodyRight + accelerationLeanForward * bodyForward) *
                               (1f - 1f / (smoothedSpeed * accelerationLeanSpeedFactor + 1f));
        }
        Vector3 stepTilt = Vector3.zero;
        if (stepLean * stepLean != 0f)
            stepTilt = (Vector3.Project(k, bodyRight) * (1f - groundAlignSideways) +
                        Vector3.Project(k, bodyForward) * (1f - groundAlignForward)) *
                       (-stepLean) * (1f - 1f / (smoothedSpeed * stepLeanSpeedFactor + 1f));

        targetUp = (up + accelerationTilt + stepTilt).normalized;
        Quaternion tilt = Quaternion.AngleAxis(Vector3.Angle(bodyUp, targetUp), Vector3.Cross(bodyUp, targetUp));
        leanUp = (bodyUp + accelerationTilt).normalized;
        Quaternion lean = Quaternion.AngleAxis(Vector3.Angle(bodyUp, leanUp), Vector3.Cross(bodyUp, leanUp));

        for (int leg = 0; leg < legStates.Length; leg++)
            PlaceFlyingFoot(leg, basePoint);
        if (locomotionWeight < 1f)
            BlendWithAnimation();

        Transform root = rig.rootBone;
        root.rotation = tracker.rotation * Quaternion.Inverse(transform.rotation) * tilt * root.rotation;
        foreach (LegDefinition definition in legs)
            definition.hip.rotation = lean * Quaternion.Inverse(tilt) * definition.hip.rotation;
        Vector3 p = root.position;
        Vector3 hips = transform.TransformPoint(rig.hipAverage);
        Vector3 hipsGround = transform.TransformPoint(rig.hipAverageGround);
        Vector3 moved = p + (tilt * (p - hips) - (p - hips)) + (lean * (hips - hipsGround) - (hips - hipsGround));
        root.position = moved + bodyPosition - transform.position;
        for (int leg = 0; leg < legs.Length; leg++)
        {
            legStates[leg].hipPosition = legs[leg].hip.position;
            legStates[leg].anklePosition = legs[leg].ankle.position;
        }

        for (int pass = 0; pass < 2; pass++)
        {
            for (int leg = 0; leg < legs.Length; leg++)
            {
                LegDefinition definition = legs[leg];
                LegStepState state = legStates[leg];
                state.ankleTarget = AnalyzedMotion.GetAnklePosition(definition.ankle, definition.heelPoint, definition.toe,
                                                                    definition.toetipPoint, state.heelToetipVector,
                                                                    state.footBasePosition, state.footRotation);
            }
            AdjustHipHeight();
            for (int leg = 0; leg < legs.Length; leg++)
                SolveLeg(leg, legStates[leg].ankleTarget, pass == 1);
        }

        foreach (LegDefinition definition in legs)
            for (int i = 0; i + 1 < definition.legChain.Length; i++)
                Debug.DrawLine(definition.legChain[i].position, definition.legChain[i + 1].position, definition.debugColor);
        Debug.DrawRay(bodyPosition, bodyUp / 10f, Color.white);
        Debug.DrawRay(bodyPosition - bodyForward / 20f, bodyForward / 10f, Color.white);
        Debug.DrawLine(hips, hipsGround, Color.white);
        Debug.DrawRay(bodyPosition, up * 2f, new Color(0f, 0f, 1f, 1f));
        Debug.DrawRay(hips, targetUp * 2f, TargetUpColor);
    }

    void PlaceFlyingFoot(int leg, Vector3 basePoint)
    {
        LegStepState state = legStates[leg];
        float c = state.cycleTime;
        Vector3 start = state.stepFromPosition;
        Vector3 end = state.stepToPosition;
        Vector3 up = leanUp;
        float liftProgress = Mathf.InverseLerp(state.liftoffTime, state.strikeTime, c);
        float flight = Mathf.InverseLerp(state.liftTime, state.landTime, c);
        int phase;
        float phaseTime;
        if (c >= state.liftoffTime && c <= state.strikeTime)
        {
            phase = 1;
            phaseTime = liftProgress;
        }
        else if (c > state.strikeTime)
        {
            phase = 2;
            phaseTime = Mathf.InverseLerp(state.strikeTime, 1f, c);
        }
        else
        {
            phase = 0;
            phaseTime = Mathf.InverseLerp(0f, state.liftoffTime, c);
        }

        CycleMotion[] all = rig.allMotions;
        Vector3 o = Vector3.zero;
        for (int i = 0; i < all.Length; i++)
            if (motionWeights[i] > 0f)
                o += motionWeights[i] * all[i].GetFlightFootPosition(leg, phaseTime, phase);
        float arc = (float)Math.Sin(Pi * o.z);
        float rise = (float)Math.Sin(Pi * liftProgress);

        Vector3 foot = start * (1f - o.z) + end * o.z;
        Vector3 anchor = tracker.position + tracker.rotation * state.stancePosition;
        foot += LocomotionUtil.ProjectOntoPlane(anchor - Vector3.Lerp(start, end, c), up) * arc;

        Vector3 middle = (start + end) / 2f;
        Vector3 startUp = state.stepFromMatrix.MultiplyVector(Vector3.up);
        Vector3 endUp = state.stepToMatrix.MultiplyVector(Vector3.up);
        float startLift = Vector3.Dot(startUp, start - middle) / Vector3.Dot(startUp, up);
        float endLift = Vector3.Dot(endUp, end - middle) / Vector3.Dot(endUp, up);
        float lift = Math.Max(startLift, endLift) * 2f / Pi;
        foot += up * Math.Max(0f, lift * arc - o.y * scale);

        Quaternion startRotation = LocomotionUtil.QuaternionFromMatrix(state.stepFromMatrix);
        Quaternion endRotation = LocomotionUtil.QuaternionFromMatrix(state.stepToMatrix);
        Quaternion flightRotation = Quaternion.Slerp(startRotation, endRotation, liftProgress);
        Quaternion rotation = flight >= 0.5f ? Quaternion.Slerp(bodyRotation, endRotation, flight * 2f - 1f)
                                             : Quaternion.Slerp(startRotation, bodyRotation, flight * 2f);
        state.footRotation = Quaternion.FromToRotation(rotation * Vector3.up, flightRotation * Vector3.up) * rotation;

        foot += up * o.y * scale;
        foot += Vector3.Cross(up, end - start).normalized * o.x * scale;
        Vector3 raised = Vector3.Lerp(foot, LocomotionUtil.SetHeight(foot, basePoint, up), rise);
        if (Vector3.Dot(raised, up) > Vector3.Dot(foot, up))
            foot = raised;
        state.footBasePosition = foot;
        Debug.DrawLine(foot, foot + state.footRotation * state.heelToetipVector, legs[leg].debugColor);
    }

    void BlendWithAnimation()
    {
        for (int leg = 0; leg < legs.Length; leg++)
        {
            LegDefinition definition = legs[leg];
            LegStepState state = legStates[leg];
            Vector3 animatedBase = definition.ankle.TransformPoint(definition.heelPoint) -
                                   AnalyzedMotion.GetHeelOffset(definition.ankle, definition.heelPoint, definition.toe,
                                                                definition.toetipPoint, state.heelToetipVector, state.footRotation);
            state.footBasePosition = Vector3.Lerp(animatedBase, state.footBasePosition, locomotionWeight);
            state.footRotation = Quaternion.Slerp(bodyRotation, state.footRotation, locomotionWeight);
        }
    }

    public void AdjustHipHeight()
    {
        Vector3 up = leanUp;
        float minFit = float.PositiveInfinity, minReach = float.PositiveInfinity, sum = 0f;
        for (int leg = 0; leg < legs.Length; leg++)
        {
            LegDefinition definition = legs[leg];
            LegStepState state = legStates[leg];
            Vector3 hip = definition.hip.position;
            Vector3 a = state.anklePosition - state.hipPosition;
            float length = a.magnitude;
            float flat = LocomotionUtil.ProjectOntoPlane(a, up).magnitude;
            float reachLength = definition.legLength * scale * 0.999f;

            Vector3 rel = LocomotionUtil.ProjectOntoPlane(state.ankleTarget - hip, up);
            float over = rel.magnitude - flat;
            // A leg already stretched flat in the pose has no room left to reach further.
            if (over > 0f && reachLength > flat)
            {
                float room = reachLength - flat;
                state.ankleTarget = (state.ankleTarget - rel) + rel.normalized * (flat + (1f - 1f / (over / room + 1f)) * room);
            }

            float near, fit, reach;
            if (!LocomotionUtil.IntersectLineSphere(hip, up, state.ankleTarget, length, out near, out fit))
                fit = Vector3.Dot(state.footBasePosition - hip, up);
            if (!LocomotionUtil.IntersectLineSphere(hip, up, state.ankleTarget, reachLength, out near, out reach))
            {
                reach = Vector3.Dot(state.ankleTarget - hip, up);
                Debug.Log(gameObject.name + UnreachableText + leg + UnreachableEndText);
            }
            minFit = Math.Min(minFit, fit);
            minReach = Math.Min(minReach, reach);
            sum += fit / legs.Length;
        }
        if (minReach < minFit)
            minFit = minReach;
        float d1 = sum - minFit;
        float d2 = minReach - minFit;
        float offset = minFit;
        if (d1 + d2 > 0f)
            offset = minFit + d1 * d2 / (d1 + d2);
        rig.rootBone.position += up * offset;
    }

    public void SolveLeg(int leg, Vector3 target, bool last)
    {
        LegDefinition definition = legs[leg];
        LegStepState state = legStates[leg];
        Transform ankle = definition.ankle;
        Quaternion keep = last ? ankle.rotation : state.footRotation * Quaternion.Inverse(bodyRotation) * ankle.rotation;
        legSolvers[leg].Solve(definition.legChain, target);
        if (!last)
        {
            Vector3 f = LocomotionUtil.ProjectOntoPlane(state.footRotation * Vector3.forward, bodyUp);
            ankle.rotation = Quaternion.Slerp(Quaternion.FromToRotation(bodyForward, f) * ankle.rotation, keep,
                                              1f - state.GetFlightWeight(state.cycleTime));
            return;
        }
        Vector3 l = ankle.position - definition.hip.position;
        Vector3 a = LocomotionUtil.ProjectOntoPlane(bodyForward, l);
        Vector3 b = LocomotionUtil.ProjectOntoPlane(state.footRotation * Vector3.forward, l);
        definition.hip.rotation = Quaternion.Slerp(Quaternion.identity, Quaternion.FromToRotation(a, b), 0.5f) * definition.hip.rotation;
        ankle.rotation = keep;
    }
}
