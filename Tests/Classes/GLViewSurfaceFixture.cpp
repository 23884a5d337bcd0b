#include "Tests/Classes/GLViewSurfaceFixture.h"

#include "Platform/UI/Screen.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"

bool GLViewSurfaceFixture::SetUpSurface(GLES::ClientAPI api, bool withSettings)
{
    SettingsFixture::SetUp();
    ResetGLViewSurfaceState();
    GLES::DrawableDesc desc;
    desc.width = 16;
    desc.height = 16;
    if (!m_Context.Create(api, desc))
    {
        // A fatal failure keeps the test body from running.
        [this] { FAIL() << "no OpenGL ES context: " << m_Context.LastError(); }();
        return false;
    }
    SetShellGLContext(&m_Context);
    Screen::Main().SetSizeAndScale(Size{kPointWidth, kPointHeight}, kScreenScale);
    if (withSettings)
    {
        m_PlayerSettings = CreateManager<PlayerSettings>(ManagerContext::kPlayerSettings);
        m_PlayerSettings->use32BitDisplayBuffer = true;
        m_QualitySettings = CreateManager<QualitySettings>(ManagerContext::kQualitySettings);
        m_QualitySettings->Reset();
    }
    m_View = new EAGLView(Rect{Point{}, Size{kPointWidth, kPointHeight}});
    m_View->GetLayer().SetPictureTarget(
        [this](const std::vector<uint8_t>& rgbaTopFirst, int, int) { m_PresentedPixels = rgbaTopFirst; });
    m_Surface = &GetMainSurface();
    m_Surface->layer = &m_View->GetLayer();
    m_Surface->depthFormat = GL_DEPTH_COMPONENT16;
    m_Surface->use32bitColor = true;
    return true;
}

void GLViewSurfaceFixture::TearDown()
{
    if (m_Surface != nullptr && m_Context.IsCreated())
        DestroySurfaceWithContext(m_Surface);
    ResetGLViewSurfaceState();
    delete m_View;
    m_View = nullptr;
    m_Context.Destroy();
    Screen::Main().SetSizeAndScale(Size{320.0f, 480.0f}, 2.0f);
    SettingsFixture::TearDown();
}

void GLViewSurfaceFixture::FillHalves(const float bottom[4], const float top[4], int width, int height)
{
    glViewport(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, height / 2);
    glClearColor(bottom[0], bottom[1], bottom[2], bottom[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, height / 2, width, height - height / 2);
    glClearColor(top[0], top[1], top[2], top[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

std::vector<uint8_t> GLViewSurfaceFixture::PresentedPixel(int x, int y) const
{
    const GLDrawableLayer& layer = m_View->GetLayer();
    const size_t offset = (static_cast<size_t>(y) * layer.GetPresentedWidth() + x) * 4;
    if (offset + 4 > m_PresentedPixels.size())
        return {};
    return std::vector<uint8_t>(m_PresentedPixels.begin() + offset, m_PresentedPixels.begin() + offset + 3);
}
