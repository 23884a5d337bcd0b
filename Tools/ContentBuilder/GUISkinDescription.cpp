#include "Tools/ContentBuilder/GUISkinDescription.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/ContentBuilder/ContentBuilder.h"

namespace
{
const char kSkinResource[] = "GameSkin/GameSkin.guiskin";
constexpr int kTextureSize = 16;
constexpr int kOutline = 2;
// The window's title strip: the top of its border, which the title sits in.
constexpr int kWindowTitle = 18;
// The toggle is drawn this high whatever its control's height, so that its box
// keeps its side; the box is centred in it.
constexpr int kToggleHeight = 24;
constexpr int kToggleBoxSide = kTextureSize - 2;
constexpr int kToggleBoxBottom = (kToggleHeight - kToggleBoxSide) / 2;

struct RGBA
{
    uint8_t r, g, b, a;
};

// How a state's texture is laid out. Each is plain enough to stretch by its
// style's border, and at least as large as that border.
enum TextureShape
{
    // An outlined rectangle, 16 x 16.
    kOutlined,
    // 32 x 32: an outlined rectangle whose top rows are a title strip in the accent colour.
    kTitled,
    // 32 x the toggle's height: an outlined square box of 14 one texel in from the left and
    // centred in height, transparent around it (so filtering at the slices' edges and the wrap
    // picks up nothing); with a check mark in the accent colour.
    kBox,
    kCheckedBox,
};

struct SkinTexture
{
    const char* resource;
    RGBA fill;
    RGBA outline;
    TextureShape shape = kOutlined;
    RGBA accent = {0, 0, 0, 0};
};

constexpr RGBA kTitleStrip{70, 70, 78, 245}, kTitleStripOn{78, 84, 110, 250}, kCheckMark{240, 240, 240, 255};

const SkinTexture kSkinTextures[] = {
    {"GameSkin/box.png", {38, 38, 38, 220}, {110, 110, 110, 255}},
    {"GameSkin/button.png", {82, 82, 82, 255}, {150, 150, 150, 255}},
    {"GameSkin/button hover.png", {104, 104, 104, 255}, {190, 190, 190, 255}},
    {"GameSkin/button active.png", {52, 52, 52, 255}, {190, 190, 190, 255}},
    {"GameSkin/button on.png", {60, 84, 128, 255}, {150, 150, 150, 255}},
    {"GameSkin/button on hover.png", {76, 102, 150, 255}, {190, 190, 190, 255}},
    {"GameSkin/toggle.png", {30, 30, 30, 255}, {150, 150, 150, 255}, kBox},
    {"GameSkin/toggle hover.png", {44, 44, 44, 255}, {190, 190, 190, 255}, kBox},
    {"GameSkin/toggle active.png", {20, 20, 20, 255}, {190, 190, 190, 255}, kBox},
    {"GameSkin/toggle on.png", {70, 140, 220, 255}, {150, 150, 150, 255}, kCheckedBox, kCheckMark},
    {"GameSkin/toggle on hover.png", {90, 160, 235, 255}, {190, 190, 190, 255}, kCheckedBox, kCheckMark},
    {"GameSkin/toggle on active.png", {50, 110, 190, 255}, {190, 190, 190, 255}, kCheckedBox, kCheckMark},
    {"GameSkin/textfield.png", {24, 24, 24, 255}, {120, 120, 120, 255}},
    {"GameSkin/textfield hover.png", {30, 30, 30, 255}, {160, 160, 160, 255}},
    {"GameSkin/textfield on.png", {30, 30, 30, 255}, {110, 150, 220, 255}},
    {"GameSkin/window.png", {46, 46, 46, 235}, {120, 120, 120, 255}, kTitled, kTitleStrip},
    {"GameSkin/window on.png", {52, 52, 60, 240}, {150, 160, 200, 255}, kTitled, kTitleStripOn},
    {"GameSkin/horizontalslider.png", {28, 28, 28, 255}, {100, 100, 100, 255}},
    {"GameSkin/verticalslider.png", {28, 28, 28, 255}, {100, 100, 100, 255}},
    {"GameSkin/slider thumb.png", {150, 150, 150, 255}, {210, 210, 210, 255}},
    {"GameSkin/slidert humb hover.png", {175, 175, 175, 255}, {235, 235, 235, 255}},
    {"GameSkin/slider thumb active.png", {120, 120, 120, 255}, {235, 235, 235, 255}},
    {"GameSkin/horizontal scrollbar.png", {28, 28, 28, 200}, {90, 90, 90, 255}},
    {"GameSkin/vertical scrollbar.png", {28, 28, 28, 200}, {90, 90, 90, 255}},
    {"GameSkin/horizontal scrollbar thumb.png", {120, 120, 120, 255}, {180, 180, 180, 255}},
    {"GameSkin/vertical scrollbar thumb.png", {120, 120, 120, 255}, {180, 180, 180, 255}},
    // Not the skin's: the authorization dialog's icon, made the same way.
    {"WarningSign.psd", {235, 180, 30, 255}, {60, 40, 0, 255}},
};

int TextureWidth(const SkinTexture& texture)
{
    return texture.shape == kOutlined ? kTextureSize : 2 * kTextureSize;
}

int TextureHeight(const SkinTexture& texture)
{
    if (texture.shape == kBox || texture.shape == kCheckedBox)
        return kToggleHeight;
    return texture.shape == kTitled ? 2 * kTextureSize : kTextureSize;
}

// A tick in the box, rows counted from the box's bottom as the texture stores
// them: a short stroke down to the right, then a long one up to the right.
bool OnCheckMark(int x, int boxRow)
{
    const int y = boxRow + 1;
    const bool shortStroke = x >= 4 && x <= 7 && (y == 11 - x || y == 12 - x);
    const bool longStroke = x >= 7 && x <= 12 && (y == x - 3 || y == x - 2);
    return shortStroke || longStroke;
}

const RGBA& TexelColour(const SkinTexture& texture, int x, int y)
{
    static constexpr RGBA kTransparent{0, 0, 0, 0};
    const bool box = texture.shape == kBox || texture.shape == kCheckedBox;
    const int left = box ? 1 : 0, right = box ? left + kToggleBoxSide : TextureWidth(texture);
    const int bottom = box ? kToggleBoxBottom : 0, top = box ? bottom + kToggleBoxSide : TextureHeight(texture);
    if (x < left || x >= right || y < bottom || y >= top)
        return kTransparent;
    if (x < left + kOutline || y < bottom + kOutline || x >= right - kOutline || y >= top - kOutline)
        return texture.outline;
    if (texture.shape == kTitled && y >= top - kWindowTitle)
        return texture.accent;
    if (texture.shape == kCheckedBox && OnCheckMark(x, y - bottom))
        return texture.accent;
    return texture.fill;
}

nlohmann::json TexturePixels(const SkinTexture& texture)
{
    nlohmann::json pixels = nlohmann::json::array();
    for (int y = 0; y < TextureHeight(texture); ++y)
        for (int x = 0; x < TextureWidth(texture); ++x)
        {
            const RGBA& colour = TexelColour(texture, x, y);
            for (uint8_t channel : {colour.r, colour.g, colour.b, colour.a})
                pixels.push_back(channel);
        }
    return pixels;
}

nlohmann::json BuiltinReference(const char* className, const char* resource)
{
    return {{"file", kBuiltinResourceFile}, {"id", GetBuiltinResourceLocalID(className, resource)}};
}

nlohmann::json Floats(std::initializer_list<float> values)
{
    nlohmann::json fields = nlohmann::json::array();
    for (float value : values)
        fields.push_back({{"float", value}});
    return fields;
}

nlohmann::json Edges(int left, int right, int top, int bottom)
{
    return {{{"int", left}}, {{"int", right}}, {{"int", top}}, {{"int", bottom}}};
}

constexpr float kLightText = 0.9f;

// One state: its texture (null for none) and text colour.
struct StateLook
{
    const char* background = nullptr;
    float text = kLightText;
};

enum TextAnchorValue
{
    kUpperLeft = 0,
    kUpperCenter = 1,
    kMiddleLeft = 3,
    kMiddleCenter = 4,
};

struct StyleLook
{
    const char* name;
    // normal, hover, active, focused, on normal, on hover, on active, on focused
    StateLook states[8];
    int border[4];
    int padding[4];
    int margin[4];
    int alignment = kUpperLeft;
    bool wordWrap = false;
    float contentOffset[2] = {0, 0};
    float fixedWidth = 0;
    float fixedHeight = 0;
    bool stretchWidth = true;
    bool stretchHeight = false;
};

// The style's fields in the order the player reads them.
nlohmann::json StyleFields(const StyleLook& style)
{
    constexpr int kImageLeft = 0;
    constexpr int kClip = 1;
    constexpr int kNormalFontStyle = 0;
    nlohmann::json fields = nlohmann::json::array({{{"string", style.name}}});
    for (const StateLook& state : style.states)
    {
        const nlohmann::json background =
            state.background != nullptr ? BuiltinReference("Texture2D", state.background) : nlohmann::json();
        fields.push_back({{"class", {{{"reference", background}},
                                     {{"class", Floats({state.text, state.text, state.text, 1})}}}}});
    }
    fields.push_back({{"class", Edges(style.border[0], style.border[1], style.border[2], style.border[3])}});
    fields.push_back({{"class", Edges(style.padding[0], style.padding[1], style.padding[2], style.padding[3])}});
    fields.push_back({{"class", Edges(style.margin[0], style.margin[1], style.margin[2], style.margin[3])}});
    fields.push_back({{"class", Edges(0, 0, 0, 0)}});
    for (const nlohmann::json& field :
         {nlohmann::json{{"reference", nullptr}}, nlohmann::json{{"int", kImageLeft}},
          nlohmann::json{{"int", style.alignment}}, nlohmann::json{{"bool", style.wordWrap}},
          nlohmann::json{{"int", kClip}},
          nlohmann::json{{"class", Floats({style.contentOffset[0], style.contentOffset[1]})}},
          nlohmann::json{{"class", Floats({0, 0})}}, nlohmann::json{{"float", style.fixedWidth}},
          nlohmann::json{{"float", style.fixedHeight}}, nlohmann::json{{"int", 0}},
          nlohmann::json{{"int", kNormalFontStyle}}, nlohmann::json{{"bool", style.stretchWidth}},
          nlohmann::json{{"bool", style.stretchHeight}}})
        fields.push_back(field);
    return fields;
}

std::vector<StyleLook> SkinStyles()
{
    const StateLook none{};
    const StateLook box{"GameSkin/box.png"};
    const StateLook button{"GameSkin/button.png"}, buttonHover{"GameSkin/button hover.png"},
        buttonActive{"GameSkin/button active.png"}, buttonOn{"GameSkin/button on.png"},
        buttonOnHover{"GameSkin/button on hover.png"};
    const StateLook toggle{"GameSkin/toggle.png"}, toggleHover{"GameSkin/toggle hover.png"},
        toggleActive{"GameSkin/toggle active.png"}, toggleOn{"GameSkin/toggle on.png"},
        toggleOnHover{"GameSkin/toggle on hover.png"}, toggleOnActive{"GameSkin/toggle on active.png"};
    const StateLook field{"GameSkin/textfield.png"}, fieldHover{"GameSkin/textfield hover.png"},
        fieldFocused{"GameSkin/textfield on.png"};
    const StateLook window{"GameSkin/window.png"}, windowOn{"GameSkin/window on.png"};
    const StateLook thumb{"GameSkin/slider thumb.png"}, thumbHover{"GameSkin/slidert humb hover.png"},
        thumbActive{"GameSkin/slider thumb active.png"};
    const StateLook hSlider{"GameSkin/horizontalslider.png"}, vSlider{"GameSkin/verticalslider.png"};
    const StateLook hBar{"GameSkin/horizontal scrollbar.png"}, vBar{"GameSkin/vertical scrollbar.png"};
    const StateLook hBarThumb{"GameSkin/horizontal scrollbar thumb.png"},
        vBarThumb{"GameSkin/vertical scrollbar thumb.png"};
    const StateLook fieldLooks[8] = {field, fieldHover, fieldHover, fieldFocused, field, fieldHover, fieldHover,
                                     fieldFocused};
    const StateLook thumbLooks[8] = {thumb, thumbHover, thumbActive, none, none, none, none, none};
    // One line sits in the middle of the field's height; a text area's lines start at its top.
    StyleLook textField{"textfield", {}, {4, 4, 4, 4}, {3, 3, 3, 3}, {4, 4, 4, 4}, kMiddleLeft};
    std::copy(std::begin(fieldLooks), std::end(fieldLooks), textField.states);
    StyleLook textArea = textField;
    textArea.name = "textarea";
    textArea.alignment = kUpperLeft;
    textArea.wordWrap = true;
    StyleLook sliderThumb{"horizontalsliderthumb", {}, {4, 4, 4, 4}, {7, 7, 0, 0}, {0, 0, 0, 0}};
    std::copy(std::begin(thumbLooks), std::end(thumbLooks), sliderThumb.states);
    sliderThumb.fixedWidth = 12;
    sliderThumb.fixedHeight = 14;
    sliderThumb.stretchWidth = false;
    StyleLook verticalThumb = sliderThumb;
    verticalThumb.name = "verticalsliderthumb";
    verticalThumb.padding[0] = verticalThumb.padding[1] = 0;
    verticalThumb.padding[2] = verticalThumb.padding[3] = 7;
    verticalThumb.fixedWidth = 14;
    verticalThumb.fixedHeight = 12;

    std::vector<StyleLook> styles;
    styles.push_back({"box", {box, box, box, box, box, box, box, box}, {6, 6, 6, 6}, {4, 4, 4, 4}, {4, 4, 4, 4},
                      kUpperCenter});
    styles.push_back({"button", {button, buttonHover, buttonActive, none, buttonOn, buttonOnHover, buttonActive, none},
                      {6, 6, 6, 6}, {6, 6, 3, 3}, {4, 4, 4, 4}, kMiddleCenter});
    // The box keeps its size at the left, in a toggle of fixed height drawn at
    // its control's top; the text follows it.
    StyleLook toggleStyle{"toggle", {toggle, toggleHover, toggleActive, none, toggleOn, toggleOnHover, toggleOnActive, none},
                          {kTextureSize, 0, 0, 0}, {kTextureSize + 6, 6, 3, 3}, {4, 4, 4, 4}, kMiddleLeft};
    toggleStyle.fixedHeight = kToggleHeight;
    styles.push_back(toggleStyle);
    // No padding above and below: a label of 20 pixels holds the font's line of 19 whole.
    styles.push_back({"label", {}, {0, 0, 0, 0}, {3, 3, 0, 0}, {4, 4, 4, 4}, kUpperLeft, true});
    styles.push_back(textField);
    styles.push_back(textArea);
    StyleLook windowStyle{"window", {window, window, window, window, windowOn, windowOn, windowOn, windowOn},
                          {8, 8, kWindowTitle, 8}, {8, 8, kWindowTitle + 2, 8}, {0, 0, 0, 0}, kUpperCenter};
    windowStyle.contentOffset[1] = -kWindowTitle;
    styles.push_back(windowStyle);
    StyleLook horizontalSlider{"horizontalslider", {hSlider}, {3, 3, 3, 3}, {0, 0, 0, 0}, {4, 4, 4, 4}};
    horizontalSlider.fixedHeight = 12;
    styles.push_back(horizontalSlider);
    styles.push_back(sliderThumb);
    StyleLook verticalSlider{"verticalslider", {vSlider}, {3, 3, 3, 3}, {0, 0, 0, 0}, {4, 4, 4, 4}};
    verticalSlider.fixedWidth = 12;
    verticalSlider.stretchWidth = false;
    verticalSlider.stretchHeight = true;
    styles.push_back(verticalSlider);
    styles.push_back(verticalThumb);
    StyleLook horizontalBar{"horizontalscrollbar", {hBar}, {4, 4, 4, 4}, {0, 0, 0, 0}, {4, 4, 4, 4}};
    horizontalBar.fixedHeight = 15;
    styles.push_back(horizontalBar);
    StyleLook horizontalBarThumb{"horizontalscrollbarthumb", {hBarThumb}, {4, 4, 4, 4}, {6, 6, 0, 0}, {1, 1, 1, 1}};
    horizontalBarThumb.fixedHeight = 13;
    styles.push_back(horizontalBarThumb);
    styles.push_back({"horizontalscrollbarleftbutton", {}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    styles.push_back({"horizontalscrollbarrightbutton", {}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    StyleLook verticalBar{"verticalscrollbar", {vBar}, {4, 4, 4, 4}, {0, 0, 0, 0}, {4, 4, 4, 4}};
    verticalBar.fixedWidth = 15;
    verticalBar.stretchWidth = false;
    verticalBar.stretchHeight = true;
    styles.push_back(verticalBar);
    StyleLook verticalBarThumb{"verticalscrollbarthumb", {vBarThumb}, {4, 4, 4, 4}, {0, 0, 6, 6}, {1, 1, 1, 1}};
    verticalBarThumb.fixedWidth = 13;
    verticalBarThumb.stretchWidth = false;
    verticalBarThumb.stretchHeight = true;
    styles.push_back(verticalBarThumb);
    styles.push_back({"verticalscrollbarupbutton", {}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    styles.push_back({"verticalscrollbardownbutton", {}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    styles.push_back({"scrollview", {}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    return styles;
}

// The skin's fields: font, the twenty styles, no custom styles, the editing settings.
nlohmann::json SkinFields()
{
    nlohmann::json fields = nlohmann::json::array({{{"reference", BuiltinReference("Font", "Arial.ttf")}}});
    for (const StyleLook& style : SkinStyles())
        fields.push_back({{"class", StyleFields(style)}});
    fields.push_back({{"array", nlohmann::json::array()}});
    fields.push_back({{"class", {{{"bool", true}},
                                 {{"bool", true}},
                                 {{"class", Floats({1, 1, 1, 1})}},
                                 {{"float", -1}},
                                 {{"class", Floats({0.5f, 0.5f, 1, 1})}}}}});
    return fields;
}

nlohmann::json SkinObjects()
{
    nlohmann::json objects = nlohmann::json::array();
    for (const SkinTexture& texture : kSkinTextures)
        objects.push_back({{"id", GetBuiltinResourceLocalID("Texture2D", texture.resource)},
                           {"class", "Texture2D"},
                           {"name", texture.resource},
                           {"width", TextureWidth(texture)},
                           {"height", TextureHeight(texture)},
                           {"format", "RGBA32"},
                           {"pixels", TexturePixels(texture)}});
    const int scriptID = GetBuiltinResourceLocalID("MonoScript", "GUISkin");
    objects.push_back({{"id", scriptID},
                       {"class", "MonoScript"},
                       {"name", "GUISkin"},
                       {"className", "GUISkin"},
                       {"namespace", "ZorvoEngine"},
                       {"assembly", "ZorvoEngine.dll"}});
    objects.push_back({{"id", GetBuiltinResourceLocalID("MonoBehaviour", kSkinResource)},
                       {"class", "MonoBehaviour"},
                       {"name", "GameSkin"},
                       {"script", {{"file", kBuiltinResourceFile}, {"id", scriptID}}},
                       {"fields", SkinFields()}});
    return objects;
}
} // namespace

void RegisterGUISkinDescription()
{
    RegisterDescriptionExtension(&AddBuiltinGUISkin);
}

nlohmann::json AddBuiltinGUISkin(const nlohmann::json& description)
{
    nlohmann::json extended = description;
    nlohmann::json* objects = BuiltinResourceObjects(extended);
    if (objects == nullptr)
        return description;
    // Objects the description gives itself are kept as they are.
    for (nlohmann::json& skinObject : SkinObjects())
        if (!HasObjectWithID(*objects, skinObject["id"]))
            objects->push_back(std::move(skinObject));
    return extended;
}
