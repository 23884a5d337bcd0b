#include "Tools/DemoAssets/DemoPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <png.h>

namespace
{
struct Colour
{
    float r, g, b, a;
};

// A shape as its signed distance in pixels from a point: negative inside.
using Shape = std::function<float(float x, float y)>;

Shape Circle(float cx, float cy, float radius)
{
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Shape Ring(float cx, float cy, float radius, float halfWidth)
{
    return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - radius) - halfWidth; };
}

Shape RoundedBox(float cx, float cy, float halfWidth, float halfHeight, float corner)
{
    return [=](float x, float y) {
        const float qx = std::abs(x - cx) - halfWidth + corner;
        const float qy = std::abs(y - cy) - halfHeight + corner;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
    };
}

// The outline of a rounded box, halfWidth thick either side of its edge.
Shape Frame(float cx, float cy, float halfWidth, float halfHeight, float corner, float lineHalfWidth)
{
    const Shape box = RoundedBox(cx, cy, halfWidth, halfHeight, corner);
    return [=](float x, float y) { return std::abs(box(x, y)) - lineHalfWidth; };
}

// A triangle of three corners in any order: the largest distance beyond its edges.
Shape Triangle(float ax, float ay, float bx, float by, float cx, float cy)
{
    return [=](float x, float y) {
        const float turn = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax) > 0 ? 1.0f : -1.0f;
        float outside = -1e9f;
        const float corners[4][2] = {{ax, ay}, {bx, by}, {cx, cy}, {ax, ay}};
        for (int i = 0; i < 3; ++i)
        {
            const float ex = corners[i + 1][0] - corners[i][0];
            const float ey = corners[i + 1][1] - corners[i][1];
            const float length = std::hypot(ex, ey);
            outside = std::max(outside, -turn * (ex * (y - corners[i][1]) - ey * (x - corners[i][0])) / length);
        }
        return outside;
    };
}

class Canvas
{
public:
    Canvas(const char* name, int32_t width, int32_t height)
    {
        m_Picture.name = name;
        m_Picture.width = width;
        m_Picture.height = height;
        m_Pixels.assign(size_t(width) * size_t(height), Colour{0, 0, 0, 0});
    }

    // Paints the shape over what is there, its edge smoothed over a pixel.
    void Paint(const Shape& shape, Colour colour)
    {
        for (int32_t y = 0; y < m_Picture.height; ++y)
            for (int32_t x = 0; x < m_Picture.width; ++x)
            {
                const float cover = std::clamp(0.5f - shape(float(x) + 0.5f, float(y) + 0.5f), 0.0f, 1.0f);
                Colour& pixel = m_Pixels[size_t(y) * size_t(m_Picture.width) + size_t(x)];
                const float a = colour.a * cover;
                const float outA = a + pixel.a * (1 - a);
                if (outA <= 0)
                    continue;
                pixel.r = (colour.r * a + pixel.r * pixel.a * (1 - a)) / outA;
                pixel.g = (colour.g * a + pixel.g * pixel.a * (1 - a)) / outA;
                pixel.b = (colour.b * a + pixel.b * pixel.a * (1 - a)) / outA;
                pixel.a = outA;
            }
    }

    // A fill that changes from top to bottom.
    void Gradient(Colour top, Colour bottom)
    {
        for (int32_t y = 0; y < m_Picture.height; ++y)
        {
            const float at = float(y) / float(std::max(1, m_Picture.height - 1));
            const Colour colour{top.r + (bottom.r - top.r) * at, top.g + (bottom.g - top.g) * at,
                                top.b + (bottom.b - top.b) * at, top.a + (bottom.a - top.a) * at};
            std::fill_n(m_Pixels.begin() + y * m_Picture.width, m_Picture.width, colour);
        }
    }

    DemoPicture Finish()
    {
        m_Picture.rgba.reserve(m_Pixels.size() * 4);
        for (const Colour& pixel : m_Pixels)
            for (float channel : {pixel.r, pixel.g, pixel.b, pixel.a})
                m_Picture.rgba.push_back(static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
        return m_Picture;
    }

private:
    DemoPicture m_Picture;
    std::vector<Colour> m_Pixels;
};

constexpr Colour kWhite{1, 1, 1, 1};
constexpr Colour kTeal{0.1f, 0.75f, 0.7f, 1};
constexpr Colour kAmber{0.98f, 0.7f, 0.15f, 1};
constexpr Colour kNight{0.06f, 0.09f, 0.18f, 1};

// The round action button with its sign: the first action's arrow, or the
// second action's two arrows.
DemoPicture Button(const char* name, Colour face, bool twoArrows)
{
    Canvas canvas(name, 128, 128);
    canvas.Paint(Circle(64, 64, 60), {0, 0, 0, 0.35f});
    canvas.Paint(Circle(64, 64, 56), face);
    canvas.Paint(Ring(64, 64, 50, 2.5f), kWhite);
    if (twoArrows)
    {
        canvas.Paint(Triangle(36, 40, 36, 88, 64, 64), kWhite);
        canvas.Paint(Triangle(64, 40, 64, 88, 92, 64), kWhite);
    }
    else
        canvas.Paint(Triangle(48, 36, 48, 92, 92, 64), kWhite);
    return canvas.Finish();
}
} // namespace

std::vector<DemoPicture> MakeDemoPictures()
{
    std::vector<DemoPicture> pictures;

    // Over the whole screen: dark at the top, fading towards the bottom.
    Canvas background("overlay-background", 16, 64);
    background.Gradient({0.04f, 0.06f, 0.14f, 0.92f}, {0.04f, 0.06f, 0.14f, 0.7f});
    pictures.push_back(background.Finish());

    // The badge in the top-right corner: a target's frame around a dot.
    Canvas corner("overlay-corner", 128, 128);
    corner.Paint(RoundedBox(64, 64, 52, 52, 14), kTeal);
    corner.Paint(Frame(64, 64, 36, 36, 6, 3), kWhite);
    corner.Paint(Circle(64, 64, 12), kAmber);
    pictures.push_back(corner.Finish());

    // The centre: a printed picture and a frame marker held up to the camera,
    // 1.2687 times as wide as high, as the overlay draws it.
    Canvas centre("overlay-centre", 325, 256);
    centre.Paint(RoundedBox(162.5f, 128, 158, 124, 24), {kNight.r, kNight.g, kNight.b, 0.9f});
    centre.Paint(Frame(162.5f, 128, 150, 116, 18, 2.5f), kTeal);
    // The picture: a landscape of two hills under a sun.
    centre.Paint(RoundedBox(110, 120, 70, 60, 6), kWhite);
    centre.Paint(Triangle(45, 175, 95, 100, 145, 175), kTeal);
    centre.Paint(Triangle(100, 175, 140, 120, 175, 175), {0.2f, 0.5f, 0.6f, 1});
    centre.Paint(Circle(150, 85, 12), kAmber);
    // The marker: a black square with a white border and its code cells.
    centre.Paint(RoundedBox(240, 120, 42, 42, 3), kWhite);
    centre.Paint(RoundedBox(240, 120, 34, 34, 1), {0, 0, 0, 1});
    for (int cell = 0; cell < 4; ++cell)
        centre.Paint(RoundedBox(220.0f + 13.0f * float(cell), 95, 4, 4, 1), cell % 2 ? kWhite : kAmber);
    // An arrow pointing down to the targets: the camera should look at them.
    centre.Paint(Triangle(146, 205, 179, 205, 162.5f, 228), kAmber);
    pictures.push_back(centre.Finish());

    pictures.push_back(Button("button-first", kTeal, false));
    pictures.push_back(Button("button-second", kAmber, true));
    return pictures;
}

bool WritePicture(const std::string& path, const DemoPicture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGBA;
    const bool written =
        png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 4 * picture.width, nullptr) != 0;
    png_image_free(&image);
    return written;
}
