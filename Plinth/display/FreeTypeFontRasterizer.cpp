/*
 * Turns UTF-8 text into an RGBA canvas in three stages: fontconfig picks the faces, FreeType
 * renders single glyphs into a cache, and the rasteriser composes them into coverage planes that
 * are blended into the canvas. SetCanvasSize and SetFont must succeed first; then PrepareText lays
 * the text out, RenderText draws that layout and EndText drops it. MeasureText shares the layout
 * step but keeps no glyph list. Coverage planes count rows from the top down while the canvas is
 * stored bottom row first, so the final blend flips the rows.
 */
#include "Plinth/display/FreeTypeFontRasterizer.h"

#include "Plinth/display/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

namespace {

// Format characters that only steer the layout (a zero-width space, joiners, the word joiner that
// keeps a word on one line) take no room and draw nothing, whether or not the font has a glyph.
bool IsZeroWidthFormat(char32_t cp)
{
    return (cp >= 0x200B && cp <= 0x200D) || cp == 0x2060 || cp == 0xFEFF;
}

// The face the screens are designed with, then the one set-up always installs.
const char* const kCjkFamilies[] = { "Noto Sans CJK TC", "WenQuanYi Micro Hei" };
constexpr int kMaxPixelHeight = 512;
constexpr std::size_t kMaxCachedGlyphs = 8192;

// Decodes one UTF-8 character at text[i], advancing i; malformed bytes give U+FFFD.
char32_t NextCodePoint(const std::string& text, std::size_t& i)
{
    // The unsigned cast matters: where char is signed, a byte such as 0xE4 would be negative and
    // its bits would smear into the code point.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text costs one byte, not the whole rest, so the loop in
    // Layout still moves on.
    if (i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        // Only the lead byte is consumed when a continuation byte is wrong, so a valid character
        // right behind the damage is still decoded.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E4 B8 AD gives 4, then 0x138, then 0x4E2D.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Rounds FreeType's 26.6 fixed-point value (64 units to the pixel) up to whole pixels: 64 gives 1
// and 65 gives 2.
int CeilPixels(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }

} // namespace

namespace {

// A rendered glyph, one coverage byte per pixel with no row padding. left runs from the pen to the
// first column, top from the baseline up to the first row, and advance is in whole pixels.
struct CachedGlyph {
    std::vector<std::uint8_t> coverage; // rows top first
    int width { 0 };
    int rows { 0 };
    int left { 0 };
    int top { 0 };
    int advance { 0 };
};

} // namespace

// Borrows its glyph from the cache in Impl; x is the pen position counted from the start of the
// text, so one layout can be drawn at several offsets.
struct FreeTypeFontRasterizer::PlacedGlyph {
    const CachedGlyph* glyph { nullptr };
    int x { 0 };
};

struct FreeTypeFontRasterizer::Impl {
    struct Face {
        FT_Face face { nullptr };
        std::string family;
        bool bold { false };
        bool italic { false };
    };
    // One selected face with the synthesis it needs for the asked style.
    struct Selection {
        Face* face { nullptr };
        bool embolden { false };
        bool oblique { false };
    };
    // What makes two renderings differ. The glyph index is left out because face and character
    // already determine it; flags holds the synthesis bits that Glyph computes, 1 for emboldened
    // and 2 for slanted.
    struct GlyphKey {
        FT_Face face;
        int pixels;
        int flags;
        char32_t cp;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& k) const
        {
            std::size_t h = std::hash<const void*>()(k.face);
            h = h * 31 + static_cast<std::size_t>(k.pixels);
            h = h * 31 + static_cast<std::size_t>(k.flags);
            return h * 1000003u + k.cp;
        }
    };

    ~Impl()
    {
        glyphs.clear();
        for (auto& [key, face] : faces) {
            if (face->face)
                FT_Done_Face(face->face);
        }
        if (library)
            FT_Done_FreeType(library);
    }

    // Opens each face of a file once. The index is part of the key because one collection file can
    // hold several faces, for instance "a.ttc#0" and "a.ttc#2".
    Face* OpenFace(const std::string& file, int index)
    {
        const std::string key = file + "#" + std::to_string(index);
        auto found = faces.find(key);
        if (found != faces.end())
            return found->second.get();
        auto face = std::make_unique<Face>();
        if (FT_New_Face(library, file.c_str(), index, &face->face) != 0) {
            face->face = nullptr;
            faces.emplace(key, nullptr);
            return nullptr;
        }
        // FreeType may give no family name, and building a std::string from a null pointer is
        // undefined.
        face->family = face->face->family_name ? face->face->family_name : "";
        face->bold = (face->face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        face->italic = (face->face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        Face* raw = face.get();
        faces.emplace(key, std::move(face));
        return raw;
    }

    // Gives fontconfig's best face for the pattern, or null when there is no match or the file
    // does not open. The caller still owns the pattern afterwards.
    Face* MatchPattern(FcPattern* pattern)
    {
        // Both substitutions have to come before FcFontMatch, which expects a pattern with the
        // configured rules and the defaults already filled in.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        Face* face = nullptr;
        if (match) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                // The file string belongs to the match, so the face is opened before the match is
                // destroyed.
                face = OpenFace(reinterpret_cast<const char*>(file), index);
            }
            FcPatternDestroy(match);
        }
        return face;
    }

    static void AddStyle(FcPattern* pattern, bool bold, bool italic)
    {
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    }

    static bool HasFamily(const std::string& name)
    {
        // fontconfig answers with its closest face; tell whether that face is the one asked for.
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(""));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        // FcFontList returns just the fonts that carry the family, where FcFontMatch would
        // substitute another, so an empty set means it is not installed.
        FcFontSet* set = FcFontList(nullptr, pattern, objects);
        const bool found = set && set->nfont > 0;
        if (set)
            FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        return found;
    }

    // Answers are cached for the life of the rasteriser, a null face included, so a font installed
    // later is not noticed for a name already asked. The keys for "X" are "X|", "X|b", "X|i" and
    // "X|bi".
    Selection Resolve(const std::string& name, bool bold, bool italic)
    {
        const std::string key = name + (bold ? "|b" : "|") + (italic ? "i" : "");
        auto found = resolved.find(key);
        if (found != resolved.end())
            return found->second;
        // The background reading has to be over before the first query; a cached answer above
        // needs no wait.
        WaitForFontConfig();
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        // A face that is not installed gives way to the closest face that draws Traditional
        // Chinese, the language of every screen.
        if (!HasFamily(name))
            FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-tw"));
        AddStyle(pattern, bold, italic);
        Selection selection = Select(MatchPattern(pattern), bold, italic);
        FcPatternDestroy(pattern);
        resolved.emplace(key, selection);
        return selection;
    }

    Selection ResolveFallback(bool bold, bool italic)
    {
        // Bold counts 1 and italic 2, so the four styles fill slots 0 to 3. A separate flag marks
        // a slot as done, since a null face is a result too.
        const int slot = (bold ? 1 : 0) + (italic ? 2 : 0);
        if (fallbackResolved[slot])
            return fallback[slot];
        WaitForFontConfig();
        FcPattern* pattern = FcPatternCreate();
        // fontconfig prefers families in the order they are added, so the array order is the order
        // of preference.
        for (const char* family : kCjkFamilies)
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-tw"));
        AddStyle(pattern, bold, italic);
        fallback[slot] = Select(MatchPattern(pattern), bold, italic);
        fallbackResolved[slot] = true;
        FcPatternDestroy(pattern);
        return fallback[slot];
    }

    // Asks for synthesis only where the face lacks the style: bold wanted from a regular face sets
    // embolden, while a face that is already bold is left alone and not thickened twice.
    static Selection Select(Face* face, bool bold, bool italic)
    {
        Selection s;
        s.face = face;
        if (face) {
            s.embolden = bold && !face->bold;
            s.oblique = italic && !face->italic;
        }
        return s;
    }

    // Looks the glyph up or renders it at the current pixel height. The selection must have a
    // face. A FreeType failure returns null and caches nothing, so the next request tries again.
    const CachedGlyph* Glyph(const Selection& s, FT_UInt index, char32_t cp)
    {
        const int flags = (s.embolden ? 1 : 0) | (s.oblique ? 2 : 0);
        const GlyphKey key { s.face->face, pixels, flags, cp };
        auto found = glyphs.find(key);
        if (found != glyphs.end())
            return &found->second;
        if (glyphs.size() >= kMaxCachedGlyphs)
            glyphs.clear();
        FT_Face face = s.face->face;
        // A face has one current size shared by all its users, and an earlier font may have left
        // another one, so it is set before each load.
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0)
            return nullptr;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0)
            return nullptr;
        // Both syntheses change the glyph in the slot, so they have to run between loading and
        // rendering.
        if (s.embolden)
            FT_GlyphSlot_Embolden(face->glyph);
        if (s.oblique)
            FT_GlyphSlot_Oblique(face->glyph);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            return nullptr;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        CachedGlyph glyph;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.rows = static_cast<int>(bitmap.rows);
        glyph.left = face->glyph->bitmap_left;
        glyph.top = face->glyph->bitmap_top;
        // Rounds the 26.6 advance to the nearest pixel: 600 gives 9 and 620 gives 10. It is read
        // after the synthesis, so a widening made there is counted.
        glyph.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && glyph.width > 0 && glyph.rows > 0) {
            glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
            for (int row = 0; row < glyph.rows; ++row) {
                // Copied row by row because FreeType's pitch can differ from the width, and copied
                // at all because the next load overwrites the slot.
                std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.width,
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, glyph.width);
            }
        } else {
            // A space ends up here: it has no pixels to draw, but its advance is kept and still
            // moves the pen.
            glyph.width = glyph.rows = 0;
        }
        return &glyphs.emplace(key, std::move(glyph)).first->second;
    }

    // Raises ascent and descent to at least those of this face, so the caller sets starting values
    // and can call it for several faces. Without a face, or if the size is refused, both stay as
    // they were. The face is left at the current size, which Layout relies on for the underline
    // scale.
    void Metrics(const Selection& s, int& ascent, int& descent) const
    {
        if (!s.face || FT_Set_Pixel_Sizes(s.face->face, 0, static_cast<FT_UInt>(pixels)) != 0)
            return;
        const FT_Size_Metrics& m = s.face->face->size->metrics;
        ascent = std::max(ascent, CeilPixels(m.ascender));
        // FreeType's descender is negative below the baseline; negated, it becomes a depth.
        descent = std::max(descent, CeilPixels(-m.descender));
    }

    FT_Library library { nullptr };
    // Held through pointers so that the Face addresses stored in selections stay valid while the
    // map grows.
    std::map<std::string, std::unique_ptr<Face>> faces;
    std::map<std::string, Selection> resolved;
    Selection fallback[4];
    bool fallbackResolved[4] { false, false, false, false };
    std::unordered_map<GlyphKey, CachedGlyph, GlyphKeyHash> glyphs;

    Selection primary;
    Selection cjk;
    int pixels { 0 };
    std::vector<PlacedGlyph> placed;
    int underlineOffset { 0 };
    int underlineThickness { 1 };
};

FreeTypeFontRasterizer::FreeTypeFontRasterizer()
    : m_impl(std::make_unique<Impl>())
{
    FcInit();
    // A null library is the mark of failure here; SetFont then refuses every font.
    if (FT_Init_FreeType(&m_impl->library) != 0)
        m_impl->library = nullptr;
}

// Defaulted in this file, where Impl is complete; the unique_ptr cannot destroy the type that the
// header merely declares.
FreeTypeFontRasterizer::~FreeTypeFontRasterizer() = default;

int FreeTypeFontRasterizer::PixelHeightForSize(int size)
{
    // Integer division drops the fraction: size 9 gives 12 and size 10 gives 13. A negative size
    // counts by its magnitude, so -12 gives 16, and 400 gives 533, which is cut to 512.
    const int height = 16 * size / 12;
    if (height == 0)
        return 16; // the face's default height, as GDI gives for a zero height
    return std::clamp(height < 0 ? -height : height, 1, kMaxPixelHeight);
}

// Tells whether a canvas exists afterwards. A size that is not positive changes nothing, so an
// existing canvas is kept and true is returned.
bool FreeTypeFontRasterizer::SetCanvasSize(int width, int height)
{
    // The canvas is remade whenever either dimension differs, so growing only one of them
    // (128 x 128 to 128 x 256) still gives the taller canvas.
    if (width <= 0 || height <= 0 || (width == m_canvasWidth && height == m_canvasHeight))
        return !m_canvas.empty();
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    m_canvasWidth = width;
    m_canvasHeight = height;
    // Four bytes per pixel here and one in each plane: 128 x 256 takes 131072 bytes and 32768
    // bytes. Everything starts at zero, so m_dirtyTop below the last row records that no text
    // needs clearing.
    m_canvas.assign(pixels * 4, 0);
    m_coverage.assign(pixels, 0);
    m_effect.assign(pixels, 0);
    m_dirtyTop = height;
    return true;
}

bool FreeTypeFontRasterizer::SetFont(const std::string& faceName, int size, int style)
{
    if (faceName.size() > 31 || !m_impl->library)
        return false;
    const bool bold = (style & StyleBold) != 0;
    const bool italic = (style & StyleItalic) != 0;
    // A text style without a face name asks for the default face: the one the screens are
    // designed with.
    Impl::Selection primary = m_impl->Resolve(faceName.empty() ? kCjkFamilies[0] : faceName, bold, italic);
    // Returning before any member is assigned keeps the previous font and style in force when no
    // face is found.
    if (!primary.face)
        return false;
    m_impl->primary = primary;
    m_impl->cjk = m_impl->ResolveFallback(bold, italic);
    m_impl->pixels = PixelHeightForSize(size);
    m_style = style;
    return true;
}

bool FreeTypeFontRasterizer::SetColors(const std::string& text, int style, std::uint32_t textColor, std::uint32_t outlineColor)
{
    if (ShapeFont::SetColors(text, style, textColor, outlineColor)) {
        // Just the low 24 bits are kept, red lowest; RenderText takes alpha from the coverage.
        // When the base class refuses, white text on a black outline is used instead.
        m_textColor = textColor & 0xFFFFFF;
        m_outlineColor = outlineColor & 0xFFFFFF;
        return true;
    }
    m_textColor = 0xFFFFFF;
    m_outlineColor = 0;
    return false;
}

// Places one line of text from pen position 0 and reports its width, ascent and descent.
// PrepareText passes a list to fill and MeasureText passes null, so a measured width matches a
// drawn one. The width is the plain sum of advances, without kerning or room for outline and
// shadow.
bool FreeTypeFontRasterizer::Layout(const std::string& text, std::vector<PlacedGlyph>* glyphs, int& width, int& ascent, int& descent)
{
    Impl& impl = *m_impl;
    if (!impl.primary.face)
        return false;
    ascent = descent = 0;
    impl.Metrics(impl.primary, ascent, descent);
    // The fallback's metrics count always, so that Latin and Chinese texts of one font share a
    // line height.
    if (impl.cjk.face && impl.cjk.face != impl.primary.face)
        impl.Metrics(impl.cjk, ascent, descent);
    if (glyphs)
        glyphs->clear();
    int pen = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        // Line breaks and tabs fall under this test too: they neither draw nor move the pen.
        if (cp < 0x20 || IsZeroWidthFormat(cp))
            continue;
        const Impl::Selection* selection = &impl.primary;
        FT_UInt index = FT_Get_Char_Index(impl.primary.face->face, cp);
        // Index 0 means the face has no glyph for the character. If the fallback lacks it as well,
        // index 0 of the primary face stays and its missing-glyph shape is drawn.
        if (index == 0 && impl.cjk.face) {
            const FT_UInt fallbackIndex = FT_Get_Char_Index(impl.cjk.face->face, cp);
            if (fallbackIndex != 0) {
                selection = &impl.cjk;
                index = fallbackIndex;
            }
        }
        const CachedGlyph* glyph = impl.Glyph(*selection, index, cp);
        if (!glyph)
            continue;
        if (glyphs)
            glyphs->push_back({ glyph, pen });
        pen += glyph->advance;
    }
    width = pen;
    const FT_Face face = impl.primary.face->face;
    if (FT_IS_SCALABLE(face)) {
        const FT_Fixed scale = face->size->metrics.y_scale;
        // The position is in font units and negative below the baseline. At -100 units of 1000 and
        // 20 pixels it scales to -128, which negated and shifted gives 2 pixels. The minimum of 1
        // keeps the line below the baseline and visible at small sizes.
        impl.underlineOffset = std::max(1, static_cast<int>(-FT_MulFix(face->underline_position, scale) >> 6));
        impl.underlineThickness = std::max(1, static_cast<int>(FT_MulFix(face->underline_thickness, scale) >> 6));
    } else {
        impl.underlineOffset = 1;
        impl.underlineThickness = 1;
    }
    return true;
}

bool FreeTypeFontRasterizer::PrepareText(const std::string& text, int& width, int& height)
{
    if (text.empty() || m_canvas.empty())
        return false;
    int ascent = 0, descent = 0, extent = 0;
    if (!Layout(text, &m_impl->placed, extent, ascent, descent))
        return false;
    m_extentX = extent;
    m_extentY = ascent + descent;
    m_ascent = ascent;
    m_prepared = true;
    width = m_extentX;
    height = -m_extentY; // the canvas holds its rows bottom row first
    return true;
}

// Draws the placed glyphs and the underline into a top-down plane, clipped to the canvas. The
// effects call it with shifted positions, so the underline gets its outline or shadow as well.
void FreeTypeFontRasterizer::Rasterise(int x, int top, std::uint8_t* coverage, bool orInto) const
{
    const int baseline = top + m_ascent;
    for (const PlacedGlyph& placed : m_impl->placed) {
        const CachedGlyph& g = *placed.glyph;
        const int left = x + placed.x + g.left;
        const int gy = baseline - g.top;
        // Clips columns in glyph coordinates: a 10 pixel wide glyph at left -3 starts at column 3,
        // and at left 122 on a 128 pixel canvas it stops before column 6.
        const int x0 = std::max(0, -left);
        const int x1 = std::min(g.width, m_canvasWidth - left);
        if (x0 >= x1)
            continue;
        for (int row = std::max(0, -gy); row < g.rows && gy + row < m_canvasHeight; ++row) {
            const std::uint8_t* src = g.coverage.data() + static_cast<std::size_t>(row) * g.width;
            std::uint8_t* dst = coverage + static_cast<std::size_t>(gy + row) * m_canvasWidth + left;
            for (int col = x0; col < x1; ++col) {
                // ORing can exceed both inputs, 0x80 and 0x40 giving 0xC0, which thickens the ring
                // where its copies overlap; the maximum keeps overlapping glyphs at the stronger
                // coverage.
                if (orInto)
                    dst[col] |= src[col];
                else
                    dst[col] = std::max(dst[col], src[col]);
            }
        }
    }
    if (m_style & StyleUnderline) {
        // Centres the line on its offset: baseline 20, offset 2 and thickness 3 fill rows 21 to
        // 23.
        const int y0 = baseline + m_impl->underlineOffset - m_impl->underlineThickness / 2;
        const int from = std::max(0, x);
        const int to = std::min(m_canvasWidth, x + m_extentX);
        for (int y = std::max(0, y0); y < std::min(m_canvasHeight, y0 + m_impl->underlineThickness); ++y) {
            for (int col = from; col < to; ++col)
                coverage[static_cast<std::size_t>(y) * m_canvasWidth + col] = 255;
        }
    }
}

// Draws the prepared text with its left edge at x and returns false, leaving the canvas untouched,
// if nothing is prepared or the text lies wholly outside. x may be negative; the part off the
// canvas is clipped.
bool FreeTypeFontRasterizer::RenderText(int x)
{
    if (!m_prepared || m_impl->placed.empty() || m_canvas.empty() || x >= m_canvasWidth || x + m_extentX < 0)
        return false;
    const int W = m_canvasWidth;
    const int H = m_canvasHeight;
    // The text cell takes the bottom rows of the canvas, which are the first rows in memory; the
    // effects reach one row above it. Only those rows are worked on, and rows an earlier, taller
    // text left are cleared.
    const int top = H - m_extentY;
    const int first = std::clamp(top - 1, 0, H);
    // With 128 rows and a text 20 high, top is 108 and first is 107. If the earlier text began at
    // row 90, rows 90 to 127 are cleared, which are the first 38 rows of the canvas in memory.
    const int cleared = std::min(first, m_dirtyTop);
    const std::size_t rowPixels = static_cast<std::size_t>(W);
    std::fill(m_coverage.begin() + cleared * rowPixels, m_coverage.end(), 0);
    std::fill(m_canvas.begin(), m_canvas.begin() + (H - cleared) * rowPixels * 4, 0);
    m_dirtyTop = first;
    const bool outline = (m_style & StyleOutline) != 0;
    // Outline wins when both styles are set, as there is a single effect plane.
    const bool shadow = !outline && (m_style & StyleShadow) != 0;
    if (outline || shadow) {
        std::fill(m_effect.begin() + cleared * rowPixels, m_effect.end(), 0);
        if (outline) {
            // The ring: the text moved one pixel right, left, up and down, coverages ORed.
            const int offsets[4][2] = { { 1, 0 }, { -1, 0 }, { 0, -1 }, { 0, 1 } };
            for (const auto& o : offsets)
                Rasterise(x + o[0], top + o[1], m_effect.data(), true);
        } else {
            Rasterise(x + 1, top - 1, m_effect.data(), false);
        }
    }
    Rasterise(x, top, m_coverage.data(), false);

    const std::uint8_t tr = m_textColor & 0xFF, tg = (m_textColor >> 8) & 0xFF, tb = (m_textColor >> 16) & 0xFF;
    const std::uint8_t orr = m_outlineColor & 0xFF, og = (m_outlineColor >> 8) & 0xFF, ob = (m_outlineColor >> 16) & 0xFF;
    for (int y = first; y < H; ++y) {
        const std::uint8_t* cov = m_coverage.data() + static_cast<std::size_t>(y) * W;
        const std::uint8_t* eff = m_effect.data() + static_cast<std::size_t>(y) * W;
        // Flips the rows: plane row H - 1 goes to the start of the canvas memory.
        std::uint8_t* out = m_canvas.data() + static_cast<std::size_t>(H - 1 - y) * W * 4;
        for (int col = 0; col < W; ++col, out += 4) {
            const unsigned d = cov[col];
            if (outline || shadow) {
                const unsigned e = eff[col];
                // Mixes text over outline colour by the text coverage: 255 over 0 at coverage 128
                // gives 128. Where the text has none, the outline colour stands alone and the
                // effect plane supplies the alpha.
                out[0] = static_cast<std::uint8_t>((tr * d + orr * (255 - d)) / 255);
                out[1] = static_cast<std::uint8_t>((tg * d + og * (255 - d)) / 255);
                out[2] = static_cast<std::uint8_t>((tb * d + ob * (255 - d)) / 255);
                out[3] = static_cast<std::uint8_t>(e | d);
            } else {
                out[0] = tr;
                out[1] = tg;
                out[2] = tb;
                out[3] = static_cast<std::uint8_t>(d);
            }
        }
    }
    return true;
}

// Until the next successful PrepareText, RenderText draws nothing; the canvas keeps its last
// picture.
void FreeTypeFontRasterizer::EndText()
{
    m_prepared = false;
    m_impl->placed.clear();
}

bool FreeTypeFontRasterizer::MeasureText(const std::string& text, int& width, int& height)
{
    int ascent = 0, descent = 0, extent = 0;
    if (!Layout(text, nullptr, extent, ascent, descent))
        return false;
    width = extent;
    height = ascent + descent;
    return true;
}

// Any name passes, since Resolve looks for the closest face when a family is not installed.
bool FreeTypeFontRasterizer::IsFont(const std::string&, int)
{
    return true;
}

// The memory stays with the rasteriser, and a SetCanvasSize that changes the size can move it.
const std::uint8_t* FreeTypeFontRasterizer::GetPixels() const
{
    return m_canvas.empty() ? nullptr : m_canvas.data();
}

bool FreeTypeFontRasterizer::GetCanvasSize(int& width, int& height) const
{
    if (m_canvas.empty())
        return false;
    width = m_canvasWidth;
    height = m_canvasHeight;
    return true;
}

// Names the face fontconfig settled on, which can differ from the name given to SetFont.
std::string FreeTypeFontRasterizer::CurrentFamily() const
{
    return m_impl->primary.face ? m_impl->primary.face->family : std::string();
}

std::string FreeTypeFontRasterizer::FallbackFamily() const
{
    return m_impl->cjk.face ? m_impl->cjk.face->family : std::string();
}

std::unique_ptr<ShapeFont> CreateFreeTypeFontRasterizer()
{
    return std::make_unique<FreeTypeFontRasterizer>();
}
