#pragma once

// The engine's built-in shader parameter names: four fixed lists whose order
// fixes each name's built-in index, plus aliases, sorted for lookup.

enum BuiltinShaderMatrixParam
{
    kShaderMatMVP = 0,
    kShaderMatModelView = 1,
    kShaderMatWorld = 2,
    kShaderMatProj = 3,
    kShaderMatInvWorld = 4,
    kShaderMatTransMV = 5,
    kShaderMatInvTransMV = 6,
    kShaderMatTexture0 = 7,
    kShaderMatNormalMatrix = 15,
    kShaderMatCount = 16
};

enum BuiltinShaderVectorParam
{
    kShaderVecLight0Diffuse = 0,
    kShaderVecLight0Position = 4,
    kShaderVecLight0SpotDirection = 8,
    kShaderVecLight0Atten = 12,
    kShaderVecLightModelAmbient = 16,
    kShaderVecScale = 40,
    kShaderVecFFColor = 79,
    kShaderVecFFTextureEnvColor0 = 80,
    kShaderVecFFMatEmission = 88,
    kShaderVecFFMatAmbient = 89,
    kShaderVecFFMatDiffuse = 90,
    kShaderVecFFMatSpecular = 91,
    kShaderVecFFMatShininess = 92,
    kShaderVecFFAlphaTestRef = 93,
    kShaderVecFFFogColor = 94,
    kShaderVecFFFogParams = 95,
    kShaderVecCount = 96
};

enum BuiltinMatrixPropertyParam
{
    kShaderMatPropCount = 12
};

enum BuiltinTextureParam
{
    kShaderTexEnvCount = 14
};

// Builds the sorted lookup arrays; the property-name registry calls it
// before its first lookup. Safe to call again.
void InitBuiltinShaderParamTables();
void CleanupBuiltinShaderParamTables();

// Exact-match lookups; true and the index when the name is in the table
// (aliases included).
bool FindBuiltinDeviceMatrixParam(const char* name, int& outIndex);
bool FindBuiltinVectorParam(const char* name, int& outIndex);
bool FindBuiltinMatrixPropertyParam(const char* name, int& outIndex);
bool FindBuiltinTextureParam(const char* name, int& outIndex);

// The table name of an index; "" outside the table.
const char* GetBuiltinDeviceMatrixParamName(int index);
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixPropertyParamName(int index);
const char* GetBuiltinTextureParamName(int index);
