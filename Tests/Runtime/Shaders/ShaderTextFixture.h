#pragma once

// Runtime shaders built from shader text on the program test device; the
// shader and its parse tree are freed with the test.

#include <gtest/gtest.h>

#include <string>

#include "External/vantrel/Library/ShaderParser.h"
#include "Runtime/Shaders/ShaderBuild.h"
#include "Tests/Runtime/Shaders/ProgramTestDevice.h"

class ShaderTextTest : public ::testing::Test
{
protected:
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override
    {
        Forget();
        SetGfxDevice(nullptr);
    }

    Vantrel::IntShader* Parse(const std::string& text, int rendererType = 8)
    {
        Forget();
        m_Shader = Vantrel::ParseShaderText(text.c_str(), text.size(), m_Parsed, m_Errors, rendererType);
        return m_Shader;
    }

    ProgramDevice m_Device;
    Vantrel::ShaderErrors m_Errors;
    Vantrel::ParsedShader* m_Parsed = nullptr;
    Vantrel::IntShader* m_Shader = nullptr;

private:
    void Forget()
    {
        delete m_Shader;
        m_Shader = nullptr;
        Vantrel::DestroyParsedShader(m_Parsed);
        m_Parsed = nullptr;
    }
};
