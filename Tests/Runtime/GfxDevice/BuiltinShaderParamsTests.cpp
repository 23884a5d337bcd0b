#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/FastPropertyName.h"

TEST(BuiltinShaderParams, NamesAndAliasesFindTheirIndex)
{
    struct Case
    {
        bool (*find)(const char*, int&);
        const char* name;
        int index;
    };
    const Case cases[] = {
        {&FindBuiltinDeviceMatrixParam, "glstate_matrix_mvp", 0},
        {&FindBuiltinDeviceMatrixParam, "glstate_matrix_texture0", 7},
        {&FindBuiltinDeviceMatrixParam, "glstate_matrix_texture7", 14},
        {&FindBuiltinDeviceMatrixParam, "_glesNormalMatrix", 15},
        {&FindBuiltinVectorParam, "zorvo_LightColor0", 0},
        {&FindBuiltinVectorParam, "glstate_lightmodel_ambient", 16},
        {&FindBuiltinVectorParam, "zorvo_Scale", 40},
        {&FindBuiltinVectorParam, "_Time", 48},
        {&FindBuiltinVectorParam, "zorvo_FogColor", 60},
        {&FindBuiltinVectorParam, "zorvo_RandomRotation16_TexelSize", 78},
        {&FindBuiltinVectorParam, "_glesFrontMaterial.shininess", 92},
        {&FindBuiltinVectorParam, "_glesFogParams", 95},
        {&FindBuiltinVectorParam, "glstate_light2_position", 6},
        {&FindBuiltinVectorParam, "glstate_light3_diffuse", 3},
        {&FindBuiltinVectorParam, "glstate_light1_attenuation", 13},
        {&FindBuiltinMatrixPropertyParam, "_WorldToCamera", 0},
        {&FindBuiltinMatrixPropertyParam, "_LightMatrix0", 11},
        {&FindBuiltinMatrixPropertyParam, "zorvo_World2Shadow0", 2},
        {&FindBuiltinMatrixPropertyParam, "zorvo_World2Shadow", 2},
        {&FindBuiltinMatrixPropertyParam, "zorvo_World2Shadow3", 5},
        {&FindBuiltinTextureParam, "white", 0},
        {&FindBuiltinTextureParam, "zorvo_RandomRotation16", 13},
    };
    for (const Case& c : cases)
    {
        int index = -1;
        EXPECT_TRUE(c.find(c.name, index)) << c.name;
        EXPECT_EQ(c.index, index) << c.name;
    }
}

TEST(BuiltinShaderParams, OnlyExactNamesAreFound)
{
    int index = -1;
    EXPECT_FALSE(FindBuiltinVectorParam("_MainTex", index));
    EXPECT_FALSE(FindBuiltinVectorParam("zorvo_LightColor", index));
    EXPECT_FALSE(FindBuiltinVectorParam("zorvo_lightcolor0", index));
    EXPECT_FALSE(FindBuiltinVectorParam("_Time ", index));
    EXPECT_FALSE(FindBuiltinTextureParam("white_TexelSize", index));
    EXPECT_FALSE(FindBuiltinMatrixPropertyParam("glstate_matrix_mvp", index));
    EXPECT_FALSE(FindBuiltinDeviceMatrixParam(nullptr, index));
    EXPECT_EQ(-1, index);
}

TEST(BuiltinShaderParams, EveryIndexNamesItself)
{
    struct Table
    {
        bool (*find)(const char*, int&);
        const char* (*name)(int);
        int count;
    };
    const Table tables[] = {{&FindBuiltinDeviceMatrixParam, &GetBuiltinDeviceMatrixParamName, kShaderMatCount},
                            {&FindBuiltinVectorParam, &GetBuiltinVectorParamName, kShaderVecCount},
                            {&FindBuiltinMatrixPropertyParam, &GetBuiltinMatrixPropertyParamName, kShaderMatPropCount},
                            {&FindBuiltinTextureParam, &GetBuiltinTextureParamName, kShaderTexEnvCount}};
    for (const Table& table : tables)
    {
        for (int i = 0; i < table.count; ++i)
        {
            int found = -1;
            ASSERT_TRUE(table.find(table.name(i), found)) << table.name(i);
            EXPECT_EQ(i, found) << table.name(i);
        }
        EXPECT_STREQ("", table.name(table.count));
        EXPECT_STREQ("", table.name(-1));
    }
}

TEST(BuiltinShaderParams, TablesCanBeRebuiltAfterCleanup)
{
    CleanupBuiltinShaderParamTables();
    int index = -1;
    EXPECT_TRUE(FindBuiltinVectorParam("_ScreenParams", index));
    EXPECT_EQ(21, index);
    InitBuiltinShaderParamTables();
    EXPECT_TRUE(FindBuiltinTextureParam("bump", index));
    EXPECT_EQ(7, index);
}

TEST(FastPropertyName, BuiltinNamesAreTagged)
{
    EXPECT_EQ(static_cast<int>(0x40000000u | 40u), FastPropertyName("zorvo_Scale").index);
    EXPECT_EQ(static_cast<int>(0x40000000u | 6u), FastPropertyName("glstate_light2_position").index);
    EXPECT_EQ(static_cast<int>(0x80000000u | 2u), FastPropertyName("zorvo_World2Shadow0").index);
    EXPECT_EQ(static_cast<int>(0xC0000000u | 7u), FastPropertyName("bump").index);
    EXPECT_TRUE(FastPropertyName("bump").IsBuiltin());
    EXPECT_STREQ("zorvo_LightPosition2", FastPropertyName("glstate_light2_position").GetName());
}

TEST(FastPropertyName, OtherNamesKeepOneIDEach)
{
    const FastPropertyName first("_MainTex");
    const FastPropertyName second("_Color");
    EXPECT_FALSE(first.IsBuiltin());
    EXPECT_NE(first, second);
    EXPECT_EQ(first, FastPropertyName("_MainTex"));
    EXPECT_STREQ("_MainTex", first.GetName());
    EXPECT_STREQ("_Color", second.GetName());
    EXPECT_STREQ("<noninit>", FastPropertyName().GetName());
    FastPropertyName unknown;
    unknown.index = 1 << 20;
    EXPECT_STREQ("<noninit>", unknown.GetName());
    EXPECT_FALSE(FastPropertyName().IsBuiltin());
}
