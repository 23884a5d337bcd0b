#include "Platform/Foundation/XmlNesting.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace
{

using Byte = unsigned char;

// Walks the text the way TinyXML's parser does, counting the elements it
// would have open. Started in TIXML_ENCODING_UNKNOWN, a byte-order mark or a
// declaration at the top level picks the encoding; only UTF-8 steps over
// characters by sequences. Only where TinyXML would go on must the walk agree
// with it; where TinyXML stops with an error the walk stops too (or goes on,
// which can only refuse more). Its own recursion ends at the depth limit.
class NestingWalk
{
public:
    NestingWalk(const char* text, TiXmlEncoding encoding, int maxDepth)
        : start_(reinterpret_cast<const Byte*>(text)), p_(start_), encoding_(encoding), maxDepth_(maxDepth)
    {
    }

    // False when some element would be nested deeper than the limit.
    bool Walk()
    {
        if (encoding_ == TIXML_ENCODING_UNKNOWN && p_[0] == 0xef && p_[1] == 0xbb && p_[2] == 0xbf)
        {
            encoding_ = TIXML_ENCODING_UTF8;
        }
        SkipSpace();
        while (*p_ != 0 && *p_ == '<')
        {
            const bool declaration = StartsWith("<?xml", true);
            std::string declared;
            if (!ParseNode(&declared))
            {
                break;
            }
            if (encoding_ == TIXML_ENCODING_UNKNOWN && declaration)
            {
                const char* name = declared.c_str();
                const bool utf8 = *name == 0 || Prefix(name, "utf-8") || Prefix(name, "utf8");
                encoding_ = utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;
            }
            SkipSpace();
        }
        return !tooDeep_;
    }

    // The line of the element that went over the limit, counted from 1.
    int TooDeepLine() const { return line_; }

private:
    static bool IsSpace(Byte c) { return std::isspace(c) != 0; }
    static bool IsAlpha(Byte c) { return c < 127 ? std::isalpha(c) != 0 : true; }
    static bool IsAlphaNum(Byte c) { return c < 127 ? std::isalnum(c) != 0 : true; }
    static bool Prefix(const char* text, const char* lowerTag)
    {
        for (; *lowerTag != 0; ++text, ++lowerTag)
        {
            if (*text == 0 || std::tolower(Byte(*text)) != *lowerTag)
            {
                return false;
            }
        }
        return true;
    }

    bool StartsWith(const char* tag, bool ignoreCase = false) const
    {
        const Byte* q = p_;
        for (; *tag != 0; ++q, ++tag)
        {
            const Byte want = Byte(*tag);
            if (*q == 0 || (ignoreCase ? std::tolower(*q) != std::tolower(want) : *q != want))
            {
                return false;
            }
        }
        return true;
    }

    void SkipSpace()
    {
        while (*p_ != 0)
        {
            if (encoding_ == TIXML_ENCODING_UTF8 && p_[0] == 0xef &&
                ((p_[1] == 0xbb && p_[2] == 0xbf) || (p_[1] == 0xbf && (p_[2] == 0xbe || p_[2] == 0xbf))))
            {
                p_ += 3;
            }
            else if (IsSpace(*p_))
            {
                ++p_;
            }
            else
            {
                return;
            }
        }
    }

    void SkipPast(const char* tag)
    {
        while (*p_ != 0 && !StartsWith(tag))
        {
            ++p_;
        }
    }

    bool ReadName()
    {
        if (*p_ == 0 || !(IsAlpha(*p_) || *p_ == '_'))
        {
            return false;
        }
        while (*p_ != 0 && (IsAlphaNum(*p_) || *p_ == '_' || *p_ == '-' || *p_ == '.' || *p_ == ':'))
        {
            ++p_;
        }
        return true;
    }

    // One character of text or of a quoted value, entities included; false
    // where TinyXML finds a malformed numeric entity. The decoded byte goes
    // to out when there is one (only needed before the encoding is known).
    bool StepCharacter(std::string* out)
    {
        const int length = encoding_ == TIXML_ENCODING_UTF8 ? TiXmlBase::utf8ByteTable[*p_] : 1;
        if (length == 0)
        {
            return false;
        }
        if (length > 1 || *p_ != '&')
        {
            if (out != nullptr)
            {
                out->push_back(char(*p_));
            }
            p_ += length;
            return true;
        }
        return StepEntity(out);
    }

    bool StepEntity(std::string* out)
    {
        if (p_[1] == '#' && p_[2] != 0)
        {
            const bool hex = p_[2] == 'x';
            if (hex && p_[3] == 0)
            {
                return false;
            }
            const char* semicolon = std::strchr(reinterpret_cast<const char*>(p_ + (hex ? 3 : 2)), ';');
            if (semicolon == nullptr)
            {
                return false;
            }
            // TinyXML reads the digits backwards from the ';' up to the
            // nearest 'x' or '#', whatever stands before it.
            unsigned long ucs = 0;
            unsigned multiplier = 1;
            for (const char* q = semicolon - 1; *q != (hex ? 'x' : '#'); --q)
            {
                unsigned digit = 0;
                if (*q >= '0' && *q <= '9')
                {
                    digit = unsigned(*q - '0');
                }
                else if (hex && *q >= 'a' && *q <= 'f')
                {
                    digit = unsigned(*q - 'a' + 10);
                }
                else if (hex && *q >= 'A' && *q <= 'F')
                {
                    digit = unsigned(*q - 'A' + 10);
                }
                else
                {
                    return false;
                }
                ucs += multiplier * digit;
                multiplier *= hex ? 16 : 10;
            }
            if (out != nullptr)
            {
                out->push_back(char(ucs));
            }
            p_ = reinterpret_cast<const Byte*>(semicolon) + 1;
            return true;
        }
        static constexpr struct
        {
            const char* text;
            char value;
        } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& entity : kEntities)
        {
            if (StartsWith(entity.text))
            {
                if (out != nullptr)
                {
                    out->push_back(entity.value);
                }
                p_ += std::strlen(entity.text);
                return true;
            }
        }
        // TinyXML steps over an unknown entity's '&' but keeps nothing of it.
        ++p_;
        return true;
    }

    // name = value, the value quoted or not.
    bool ParseAttribute(std::string* value)
    {
        SkipSpace();
        if (!ReadName() || *p_ == 0)
        {
            return false;
        }
        SkipSpace();
        if (*p_ != '=')
        {
            return false;
        }
        ++p_;
        SkipSpace();
        if (*p_ == 0)
        {
            return false;
        }
        if (*p_ == '\'' || *p_ == '"')
        {
            const Byte quote = *p_++;
            while (*p_ != 0 && *p_ != quote)
            {
                if (!StepCharacter(value))
                {
                    return false;
                }
            }
            if (*p_ == 0)
            {
                return false;
            }
            ++p_;
            return *p_ != 0;
        }
        while (*p_ != 0 && !IsSpace(*p_) && *p_ != '/' && *p_ != '>')
        {
            if (*p_ == '\'' || *p_ == '"')
            {
                return false;
            }
            if (value != nullptr)
            {
                value->push_back(char(*p_));
            }
            ++p_;
        }
        return *p_ != 0;
    }

    // p_ stands on the '<' of a node; false where TinyXML would stop. The
    // encoding a declaration names is wanted only at the top level (null
    // elsewhere).
    bool ParseNode(std::string* declaredEncoding)
    {
        if (StartsWith("<?xml", true))
        {
            return ParseDeclaration(declaredEncoding);
        }
        if (StartsWith("<!--"))
        {
            p_ += 4;
            SkipPast("-->");
            if (*p_ != 0)
            {
                p_ += 3;
            }
            return true;
        }
        if (StartsWith("<![CDATA["))
        {
            p_ += 9;
            SkipPast("]]>");
            if (*p_ == 0)
            {
                return false;
            }
            p_ += 3;
            return *p_ != 0;
        }
        if (!StartsWith("<!") && (IsAlpha(p_[1]) || p_[1] == '_'))
        {
            return ParseElement();
        }
        ++p_;
        SkipPast(">");
        if (*p_ != 0)
        {
            ++p_;
        }
        return true;
    }

    bool ParseDeclaration(std::string* declaredEncoding)
    {
        p_ += 5;
        while (*p_ != 0)
        {
            if (*p_ == '>')
            {
                ++p_;
                return true;
            }
            SkipSpace();
            if (*p_ == 0)
            {
                return false;
            }
            const bool encoding = StartsWith("encoding", true);
            if (StartsWith("version", true) || encoding || StartsWith("standalone", true))
            {
                std::string value;
                if (!ParseAttribute(&value))
                {
                    return false;
                }
                if (encoding && declaredEncoding != nullptr)
                {
                    *declaredEncoding = value;
                }
            }
            else
            {
                while (*p_ != 0 && *p_ != '>' && !IsSpace(*p_))
                {
                    ++p_;
                }
            }
        }
        return false;
    }

    bool ParseElement()
    {
        if (++depth_ > maxDepth_)
        {
            tooDeep_ = true;
            line_ = 1 + int(std::count(start_, p_, Byte('\n')));
            return false;
        }
        ++p_;
        SkipSpace();
        if (!ReadName())
        {
            return false;
        }
        bool open = true;
        while (open && *p_ != 0)
        {
            SkipSpace();
            if (*p_ == '/')
            {
                ++p_;
                if (*p_ != '>')
                {
                    return false;
                }
                ++p_;
                open = false;
            }
            else if (*p_ == '>')
            {
                ++p_;
                if (!ParseContent())
                {
                    return false;
                }
                // The end tag; TinyXML checks its name, which cannot matter
                // here: a wrong name stops TinyXML.
                SkipPast(">");
                if (*p_ == 0)
                {
                    return false;
                }
                ++p_;
                open = false;
            }
            else if (!ParseAttribute(nullptr))
            {
                return false;
            }
        }
        --depth_;
        return !open;
    }

    // An element's content up to its end tag; false where TinyXML would stop.
    bool ParseContent()
    {
        SkipSpace();
        while (*p_ != 0)
        {
            if (*p_ != '<')
            {
                if (!ParseText())
                {
                    return false;
                }
            }
            else if (StartsWith("</"))
            {
                return true;
            }
            else if (!ParseNode(nullptr))
            {
                return false;
            }
            SkipSpace();
        }
        return false;
    }

    bool ParseText()
    {
        SkipSpace();
        while (*p_ != 0 && *p_ != '<')
        {
            if (IsSpace(*p_))
            {
                ++p_;
            }
            else if (!StepCharacter(nullptr))
            {
                return false;
            }
        }
        return *p_ != 0 && p_[1] != 0;
    }

    const Byte* start_;
    const Byte* p_;
    TiXmlEncoding encoding_;
    const int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
    int line_ = 0;
};

} // namespace

bool XmlNestsWithin(const char* text, TiXmlEncoding encoding, int maxDepth, int& tooDeepLine)
{
    NestingWalk walk(text, encoding, maxDepth);
    if (walk.Walk())
        return true;
    tooDeepLine = walk.TooDeepLine();
    return false;
}
