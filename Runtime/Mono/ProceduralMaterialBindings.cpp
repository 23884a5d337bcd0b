#include "Runtime/Mono/ProceduralMaterialBindings.h"

#include "Runtime/Graphics/ProceduralMaterial.h"

void ProceduralMaterial_StopRebuilds()
{
    ProceduralMaterial::StopRebuilds();
}
