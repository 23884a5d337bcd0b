#pragma once

// The base of the fifteen modules of a particle system: an enabled flag,
// clamping of the settings after loading, the serialized field name, and
// whether the module's effect can be computed procedurally.

class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool enabledByDefault) : enabled(enabledByDefault) {}
    virtual ~ParticleSystemModule() = default;

    // Clamps the settings and rebuilds the curves' polynomial forms.
    virtual void Validate() {}
    virtual const char* GetName() const = 0;
    virtual bool SupportsProcedural() const { return true; }

    // Every module's record starts with these.
    template<class TransferFunction>
    void TransferEnabled(TransferFunction& transfer)
    {
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
    }
    // The enabled flag and the one setting of a single-value module.
    template<class TransferFunction, class Value>
    void TransferEnabledAnd(TransferFunction& transfer, Value& value, const char* name)
    {
        TransferEnabled(transfer);
        transfer.Transfer(value, name);
    }

    bool enabled;
};

// The common declarations of a module: its class name as name and type name.
#define ZORVO_PARTICLE_MODULE(NAME)                                  \
public:                                                              \
    static const char* GetTypeString() { return #NAME; }             \
    const char* GetName() const override { return GetTypeString(); } \
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
