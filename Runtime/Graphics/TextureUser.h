#pragma once

// What a texture tells the texture environments that bind it when its
// sampling changes. The environments belong to the shader system, which
// builds on the textures; each links itself into its texture's list.

class TextureUser
{
public:
    virtual ~TextureUser() = default;
    virtual void SetUVScale(float x, float y) = 0;
    virtual void UpdateFromTexture(float mipBias) = 0;
};
