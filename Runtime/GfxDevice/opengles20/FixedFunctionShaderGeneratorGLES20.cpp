#include "Runtime/GfxDevice/opengles20/FixedFunctionShaderGeneratorGLES20.h"

#include <cstdio>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
bool IsCubeUnit(const FixedFunctionKeyGLES20& key, int unit)
{
    return key.cubeFlags[unit] != 0;
}

bool NeedsEyePosition(const FixedFunctionKeyGLES20& key)
{
    if (key.lighting && key.lightCount > 0 && !key.directionalOnly)
        return true;
    if (key.fogMode > 0)
        return true;
    for (int unit = 0; unit < key.unitCount; ++unit)
        if (key.texGenModes[unit] == kTexGenCubeReflect)
            return true;
    return false;
}

void WriteTexCoordVarying(std::ostringstream& text, const FixedFunctionKeyGLES20& key, int unit)
{
    if (IsCubeUnit(key, unit))
        text << "varying highp vec3 v_texCoord" << unit << ";\n";
    else if (key.texGenModes[unit] == kTexGenObject)
        text << "varying highp vec4 v_texGenObjCoord" << unit << ";\n";
    else
        text << "varying highp vec2 v_texCoord" << unit << ";\n";
}

void WriteLightingDeclarations(std::ostringstream& text, const FixedFunctionKeyGLES20& key, const char* diffuse)
{
    text << "struct LightModelParameters {\n"
         << "    vec4 ambient;\n"
         << "};\n"
         << "struct MaterialParameters {\n"
         << "    vec4 emission;\n"
         << "    vec4 ambient;\n"
         << "    vec4 diffuse;\n"
         << "    vec4 specular;\n"
         << "    float shininess;\n"
         << "};\n"
         << "uniform LightModelParameters _glesLightModel;\n"
         << "uniform MaterialParameters _glesFrontMaterial;\n";
    if (key.lightCount == 0)
        return;

    text << "struct LightSourceParameters {\n"
         << "    vec4 diffuse;\n"
         << "    vec4 position;\n"
         << "    vec3 spotDirection;\n"
         << "    vec4 atten;\n"
         << "};\n"
         << "uniform vec4 glstate_lightmodel_ambient;\n";
    for (int light = 0; light < 4; ++light)
    {
        text << "uniform vec4 zorvo_LightColor" << light << ";\n"
             << "uniform vec4 zorvo_LightPosition" << light << ";\n"
             << "uniform vec4 glstate_light" << light << "_spotDirection;\n"
             << "uniform vec4 zorvo_LightAtten" << light << ";\n";
    }
    text << "uniform mat3 _glesNormalMatrix;\n";

    text << "\nvec3 direction (vec4 from, vec4 to)\n"
         << "{\n"
         << "    return (to.xyz * from.w - from.xyz * to.w);\n"
         << "}\n";

    text << "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 vertexColor)\n"
         << "{\n"
         << "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
         << "    vec3 color = NdotL * " << diffuse << ".rgb * light.diffuse.rgb;\n";
    if (key.separateSpecular)
    {
        text << "    if (NdotL > 0.0)\n"
             << "    {\n"
             << "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n"
             << "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
             << "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * "
                "light.diffuse.rgb;\n"
             << "    }\n";
    }
    text << "    return color;\n"
         << "}\n";

    text << "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n"
         << "{\n"
         << "    vec3 dirToLight = light.position.xyz;\n"
         << "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
         << "}\n";

    text << "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n"
         << "{\n"
         << "    vec3 dirToLight = direction(eyePosition, light.position);\n"
         << "    float distSqr = dot(dirToLight, dirToLight);\n"
         << "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
         << "    dirToLight *= inversesqrt(distSqr);\n"
         << "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
         << "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
         << "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
         << "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
         << "}\n";
}

void WriteTexCoordAssignment(std::ostringstream& text, const FixedFunctionKeyGLES20& key, int unit)
{
    if (IsCubeUnit(key, unit))
    {
        text << "    v_texCoord" << unit << " = vec3(glstate_matrix_texture" << unit << " * _glesMultiTexCoord" << unit
             << ");\n";
        if (key.texGenModes[unit] == kTexGenCubeReflect)
        {
            text << "{\n"
                 << "    vec3 n = v_texCoord" << unit << ".xyz;\n"
                 << "    v_texCoord" << unit << " = reflect(eyePosition.xyz * eyePosition.w, n);\n"
                 << "}\n";
        }
    }
    else if (key.texGenModes[unit] == kTexGenObject)
    {
        text << "    v_texGenObjCoord" << unit << " = (glstate_matrix_texture" << unit << " * _glesMultiTexCoord" << unit
             << ").xyzw;\n";
    }
    else
    {
        text << "    vec4 tmpTexCoord" << unit << " = (glstate_matrix_texture" << unit << " * _glesMultiTexCoord" << unit
             << ").xyzw;\n"
             << "    v_texCoord" << unit << " = tmpTexCoord" << unit << ".xy / tmpTexCoord" << unit << ".w;\n";
    }
}

void WriteFogFactor(std::ostringstream& text, int fogMode)
{
    if (fogMode < kFogLinear || fogMode > kFogExp2)
        return;
    text << "\tfloat fogFragCoord = length(eyePosition.xyz);\n";
    if (fogMode == kFogLinear)
        text << "\t_glesFogFactor = clamp(_glesFogParams.z * fogFragCoord + _glesFogParams.w, 0.0, 1.0);\n";
    else if (fogMode == kFogExp)
        text << "\tfloat _fogArg = _glesFogParams.y * fogFragCoord;\n"
             << "\t_glesFogFactor = clamp(exp2(-_fogArg), 0.0, 1.0);\n";
    else
        text << "\tfloat _fogArg = _glesFogParams.x * fogFragCoord;\n"
             << "\t_glesFogFactor = clamp(exp2(-_fogArg*_fogArg), 0.0, 1.0);\n";
}

const char* ChannelSelector(int channel)
{
    if (channel == kCombinerChannelRGB)
        return ".rgb";
    if (channel == kCombinerChannelAlpha)
        return ".a";
    return "";
}

const char* ChannelType(int channel)
{
    if (channel == kCombinerChannelRGB)
        return "vec3";
    if (channel == kCombinerChannelAlpha)
        return "float";
    return "vec4";
}

// Discard test per alpha-test function; null: no comparison.
const char* AlphaTestComparison(int function)
{
    switch (function)
    {
        case kFuncLess: return ">=";
        case kFuncEqual: return "!=";
        case kFuncLEqual: return ">";
        case kFuncGreater: return "<=";
        case kFuncNotEqual: return "==";
        case kFuncGEqual: return "<";
        default: return nullptr;
    }
}

enum CombinerOperation
{
    kCombinerReplace = 0,
    kCombinerModulate = 1,
    kCombinerAdd = 2,
    kCombinerAddSigned = 3,
    kCombinerSubtract = 4,
    kCombinerLerp = 5,
    kCombinerDot3 = 6,
    kCombinerDot3RGBA = 7,
    kCombinerMulAdd = 8,
    kCombinerMulSub = 9
};

struct DecodedCombiner
{
    int source0, operand0, source1, operand1, source2, operand2;
    int operation;
    int scale;
};

DecodedCombiner DecodeCombiner(uint32_t word)
{
    DecodedCombiner decoded{};
    decoded.source1 = word & 3;
    decoded.operand1 = (word >> 2) & 0x3F;
    decoded.source0 = (word >> 16) & 3;
    decoded.operand0 = (word >> 18) & 0x3F;
    decoded.scale = (word >> 24) & 0xFF;
    uint32_t operationByte = (word >> 8) & 0xFF;
    decoded.source2 = -1;
    decoded.operand2 = -1;
    if (operationByte & 0x80)
    {
        decoded.source2 = (word >> 8) & 3;
        decoded.operand2 = ((word >> 10) & 7) | 1;
        int function = (word >> 13) & 3;
        if (function == 0)
            decoded.operation = kCombinerLerp;
        else if (function == 1)
            decoded.operation = kCombinerMulAdd;
        else if (function == 3)
            decoded.operation = kCombinerMulSub;
        else
        {
            ReportMessage("Combiner function not supported by OpenGLES, defaulting to LERP!", 0, __FILE__, __LINE__,
                          kLogFlagError);
            decoded.operation = kCombinerLerp;
        }
    }
    else
        decoded.operation = static_cast<int>(operationByte);
    return decoded;
}
}

void WriteCombinerArgument(std::ostringstream& text, int unit, int channel, int operand, int source)
{
    text << "(";
    if (operand == 2 || operand == 3)
        text << "vec4(1.0) - ";
    switch (source)
    {
        case 0: text << "prev"; break;
        case 1: text << "texture"; break;
        case 2: text << "_glesTextureEnvColor" << unit; break;
        default: text << "v_color"; break;
    }
    text << ")";
    if (operand == 0 || operand == 2)
        text << (channel == kCombinerChannelAll ? ".rgba" : ChannelSelector(channel));
    else if (operand == 1 || operand == 3)
        text << (channel == kCombinerChannelAll ? ".aaaa" : channel == kCombinerChannelRGB ? ".aaa" : ".a");
}

void WriteCombinerLine(std::ostringstream& text, int unit, uint32_t combiner, int channel)
{
    DecodedCombiner c = DecodeCombiner(combiner);
    bool dotProduct = (c.operation == kCombinerDot3 || c.operation == kCombinerDot3RGBA) && c.source2 < 0;
    if (dotProduct)
    {
        if (channel == kCombinerChannelAlpha)
            return;
        channel = kCombinerChannelAll;
    }

    auto argument = [&](int which, int onChannel) {
        if (which == 0)
            WriteCombinerArgument(text, unit, onChannel, c.operand0, c.source0);
        else if (which == 1)
            WriteCombinerArgument(text, unit, onChannel, c.operand1, c.source1);
        else
            WriteCombinerArgument(text, unit, onChannel, c.operand2, c.source2);
    };

    text << "        color" << ChannelSelector(channel) << " = ";
    switch (c.operation)
    {
        case kCombinerReplace: argument(0, channel); break;
        case kCombinerModulate:
            argument(0, channel);
            text << " * ";
            argument(1, channel);
            break;
        case kCombinerAdd:
            text << "(";
            argument(0, channel);
            text << " + ";
            argument(1, channel);
            text << ")";
            break;
        case kCombinerAddSigned:
            text << "(";
            argument(0, channel);
            text << " + ";
            argument(1, channel);
            text << " - " << ChannelType(channel) << "(0.5))";
            break;
        case kCombinerSubtract:
            text << "(";
            argument(0, channel);
            text << " - ";
            argument(1, channel);
            text << ")";
            break;
        case kCombinerLerp:
            text << "mix(";
            argument(1, channel);
            text << ", ";
            argument(0, channel);
            text << ", ";
            argument(2, kCombinerChannelAlpha);
            text << ")";
            break;
        case kCombinerDot3:
            text << "vec4(vec3(4.0 * dot(";
            argument(0, kCombinerChannelRGB);
            text << " - vec3(0.5), ";
            argument(1, kCombinerChannelRGB);
            text << " - vec3(0.5))), ";
            argument(0, kCombinerChannelAlpha);
            text << ")";
            break;
        case kCombinerDot3RGBA:
            text << "vec4(4.0 * dot(";
            argument(0, kCombinerChannelRGB);
            text << " - vec3(0.5), ";
            argument(1, kCombinerChannelRGB);
            text << " - vec3(0.5)))";
            break;
        case kCombinerMulAdd:
        case kCombinerMulSub:
            text << "(";
            argument(0, channel);
            text << " * ";
            argument(2, channel);
            text << (c.operation == kCombinerMulAdd ? " + " : " - ");
            argument(1, channel);
            text << ")";
            break;
        default:
        {
            char message[64];
            std::snprintf(message, sizeof(message), "Error: Unsupported combiner operation %d\n", c.operation);
            ReportMessage(message, 0, __FILE__, __LINE__, kLogFlagError);
            text << ChannelType(channel) << "(1.0)";
            break;
        }
    }
    if (c.scale != 1)
        text << " * float(" << c.scale << ".0)";
    text << ";\n";
}

std::string GenerateVertexShaderGLES20(const FixedFunctionKeyGLES20& key)
{
    std::ostringstream text;
    const bool eyePosition = NeedsEyePosition(key);
    const char* diffuse = key.colorMaterialAmbientDiffuse ? "vertexColor" : "_glesFrontMaterial.diffuse";
    const char* ambient = key.colorMaterialAmbientDiffuse ? "vertexColor" : "_glesFrontMaterial.ambient";
    const char* emission = key.colorMaterialEmission ? "vertexColor" : "_glesFrontMaterial.emission";

    text << "uniform highp mat4 glstate_matrix_mvp;\n";
    if (eyePosition)
        text << "uniform highp mat4 glstate_matrix_modelview0;\n";
    text << "attribute highp vec4 _glesVertex;\n"
         << "attribute mediump vec3 _glesNormal;\n";
    text << (key.constantColor ? "uniform lowp vec4 _glesFFColor;\n" : "attribute lowp vec4 _glesColor;\n");
    text << "varying lowp vec4 v_color;\n";
    if (key.fogMode > 0)
        text << "uniform highp vec4 _glesFogParams;\n"
             << "varying lowp float _glesFogFactor;\n";
    for (int unit = 0; unit < key.unitCount; ++unit)
    {
        text << "attribute highp vec4 _glesMultiTexCoord" << unit << ";\n";
        WriteTexCoordVarying(text, key, unit);
        text << "uniform highp mat4 glstate_matrix_texture" << unit << ";\n";
    }
    if (key.lighting)
        WriteLightingDeclarations(text, key, diffuse);

    text << "\nvoid main()\n"
         << "{\n"
         << "    gl_Position = glstate_matrix_mvp * _glesVertex;\n";
    text << (key.constantColor ? "    vec4 vertexColor = _glesFFColor;\n" : "    vec4 vertexColor = _glesColor;\n");
    if (eyePosition)
        text << "    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n";
    for (int unit = 0; unit < key.unitCount; ++unit)
        WriteTexCoordAssignment(text, key, unit);
    WriteFogFactor(text, key.fogMode);
    if (key.lighting)
    {
        text << "    vec3 color        = " << emission << ".rgb + " << ambient << ".rgb * _glesLightModel.ambient.rgb;\n";
        if (key.lightCount > 0)
        {
            text << "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
            for (int light = 0; light < key.lightCount && light < 4; ++light)
            {
                text << "    LightSourceParameters light" << light << ";\n"
                     << "    light" << light << ".diffuse = zorvo_LightColor" << light << ";\n"
                     << "    light" << light << ".position = zorvo_LightPosition" << light << ";\n"
                     << "    light" << light << ".spotDirection = glstate_light" << light << "_spotDirection.xyz;\n"
                     << "    light" << light << ".atten = zorvo_LightAtten" << light << ";\n";
                if (key.directionalOnly)
                    text << "    color += computeDirLight(light" << light << ", eyeNormal, vertexColor);\n";
                else
                    text << "    color += computeSpotLight(light" << light << ", eyePosition, eyeNormal, vertexColor);\n";
            }
        }
        text << "    float alpha = " << diffuse << ".a;\n"
             << "    v_color = vec4(color, alpha);\n";
    }
    else
        text << "    v_color = vertexColor;\n";
    text << "}\n";
    return text.str();
}

std::string GenerateFragmentShaderGLES20(const FixedFunctionKeyGLES20& key)
{
    std::ostringstream text;
    const bool alphaTest = key.alphaTestFunction != kFuncDisabled && key.alphaTestFunction != kFuncAlways;

    text << "varying lowp vec4 v_color;\n";
    if (alphaTest)
        text << "uniform lowp float _glesAlphaTestReference;\n";
    if (key.fogMode > 0)
        text << "uniform lowp vec4 _glesFogColor;\n"
             << "varying lowp float _glesFogFactor;\n";
    for (int unit = 0; unit < key.unitCount; ++unit)
    {
        WriteTexCoordVarying(text, key, unit);
        text << (IsCubeUnit(key, unit) ? "uniform samplerCube u_sampler" : "uniform sampler2D u_sampler") << unit
             << ";\n"
             << "uniform mediump vec4 _glesTextureEnvColor" << unit << ";\n";
    }

    text << "\nvoid main()\n"
         << "{\n"
         << "    lowp vec4 color = v_color;\n";
    for (int unit = 0; unit < key.unitCount; ++unit)
        if (!IsCubeUnit(key, unit) && key.texGenModes[unit] == kTexGenObject)
            text << "\thighp vec2 v_texCoord" << unit << " = v_texGenObjCoord" << unit << ".xy / v_texGenObjCoord"
                 << unit << ".w;\n";
    for (int unit = 0; unit < key.unitCount; ++unit)
    {
        text << "    {\n        /* Combiner " << unit << " */\n"
             << "        lowp vec4 texture = " << (IsCubeUnit(key, unit) ? "textureCube" : "texture2D") << "(u_sampler"
             << unit << ", v_texCoord" << unit << ");\n"
             << "        lowp vec4 prev = " << (unit == 0 ? "v_color" : "color") << ";\n";
        uint32_t colorWord = static_cast<uint32_t>(key.colorCombiners[unit]);
        uint32_t alphaWord = static_cast<uint32_t>(key.alphaCombiners[unit]);
        if (colorWord != alphaWord)
        {
            WriteCombinerLine(text, unit, colorWord, kCombinerChannelRGB);
            WriteCombinerLine(text, unit, alphaWord, kCombinerChannelAlpha);
        }
        else
            WriteCombinerLine(text, unit, colorWord, kCombinerChannelAll);
        text << "    }\n";
    }
    if (key.fogMode > 0)
        text << "    gl_FragColor = vec4 (mix(_glesFogColor.rgb, color.rgb, _glesFogFactor), color.a);\n";
    else
        text << "    gl_FragColor = color;\n";
    if (alphaTest)
    {
        const char* comparison = AlphaTestComparison(key.alphaTestFunction);
        if (comparison != nullptr)
            text << "    if (color.a " << comparison << "_glesAlphaTestReference)\n";
        text << "        discard;\n";
    }
    text << "}\n";
    return text.str();
}
