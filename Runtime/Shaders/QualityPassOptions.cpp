#include "Runtime/Shaders/QualityPassOptions.h"

#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SubShader.h"

int GetQualityPassOptions()
{
    const QualitySettings* settings = GetQualitySettingsPtr();
    return settings != nullptr && settings->GetCurrent().softVegetation ? Vantrel::kPassOptionSoftVegetation : 0;
}

bool ShouldRenderPass(int passIndex, const Zorvo::Material& material)
{
    const Vantrel::IntShader* runtime = material.GetShader()->GetRuntimeShader();
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return true;
    const Vantrel::SubShader& subShader = runtime->GetSubShader(0);
    if (passIndex < 0 || passIndex >= subShader.GetPassCount())
        return true;
    const int required = subShader.GetPass(passIndex)->GetOptions();
    return (required & GetQualityPassOptions()) == required;
}
