/*
 * Composes texts of single-byte characters from a glyph sheet into an RGBA canvas and hands other
 * texts to a fallback rasteriser. LoadDescription fills the glyph table that measuring and
 * composing share. PrepareText decides whether sheet or fallback serves a text and records it in
 * m_own; RenderText, EndText, GetPixels and GetCanvasSize follow that choice. The sheet is chosen
 * only if a canvas exists, so SetCanvasSize has to come before PrepareText.
 */
#include "Plinth/display/MyFont.h"

#include "Plinth/base/FilePath.h"
#include "Plinth/base/FolderStack.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TextEncoding.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ShapeDisplay.h"

#include <algorithm>

namespace {

// The default stands in only for an absent element; one that is present starts from 0, which
// remains if ExtractInt stores nothing.
int ReadInt(TreeNode& root, const char* name, int missing)
{
    TreeNode* node = root.FindChild(name);
    if (!node)
        return missing;
    int value = 0;
    ExtractInt(node->value, value);
    return value;
}

// The part of [start, start + length) inside [0, limit).
void ClipSpan(int& start, int& length, int limit)
{
    // Both ends are computed in 64 bits because start + length could overflow an int. With limit
    // 64, start -3 and length 10 become 0 and 7; start 60 and length 10 become 60 and 4.
    const long long from = std::clamp<long long>(start, 0, limit);
    const long long to = std::clamp<long long>(static_cast<long long>(start) + std::max(length, 0), 0, limit);
    start = static_cast<int>(from);
    length = static_cast<int>(std::max<long long>(to - from, 0));
}

} // namespace

MyFont::MyFont(ShapeFont* fallback)
    : m_fallback(fallback)
{
}

// Defined here, where Bitmap is a complete type: the header only declares it, and unique_ptr needs
// the full type to delete the sheet.
MyFont::~MyFont() = default;

bool MyFont::LoadDescription(const std::string& fileName)
{
    // The sheet's name is relative to the description's folder, so that folder has to stay current
    // until the bitmap has loaded. Nothing returns between this push and the pop below.
    PushCurrentFolder();
    const std::string name = EnterFileFolder(fileName);
    TreeNode root;
    if (root.LoadXml(name.c_str())) {
        if (TreeNode* node = root.FindChild("Name"))
            m_name = node->value;
        m_size = ReadInt(root, "Size", 0);
        m_kerning = ReadInt(root, "Kerning", 0);
        m_sheet.reset();
        if (TreeNode* node = root.FindChild("Bitmap"); node && IsDocumentName(node->value)) {
            auto sheet = std::make_unique<Bitmap>();
            // Glyphs are composed from the pixels, so a sheet without alpha is made opaque RGBA.
            if (sheet->LoadFromFile(node->value, Bitmap::LoadKeepPixels) && sheet->HasPixels()
                && sheet->ConvertFormat(Bitmap::FormatRGBA))
                m_sheet = std::move(sheet);
        }
        // Character 0 marks an entry without a glyph, a value ReadGlyph never stores. ReadGlyph
        // clips against m_sheet, so the character set is read only when there is one.
        m_glyphs.fill(Glyph {});
        if (TreeNode* charSet = m_sheet ? root.FindChild("CharSet") : nullptr) {
            for (const TreeNode& child : charSet->children)
                ReadGlyph(child.value);
        }
        const int spaceWidth = ReadInt(root, "SpaceCharWidth", 12);
        const int unknownWidth = ReadInt(root, "UnknownCharWidth", 12);
        for (std::size_t i = 0; i < m_glyphs.size(); ++i) {
            // With height 0 these characters move the pen but draw nothing.
            if (m_glyphs[i].character == 0)
                m_glyphs[i] = { static_cast<unsigned char>(i), 0, 0, i == ' ' ? spaceWidth : unknownWidth, 0 };
        }
    }
    PopCurrentFolder();
    return m_sheet != nullptr;
}

// "A 10 0 8 16" fills entry 65 with x 10, y 0, width 8 and height 16. A character listed twice
// keeps its last rectangle.
void MyFont::ReadGlyph(const std::string& text)
{
    char c = 0;
    std::string rest = ParseLeadingValue(text, c);
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0 || byte >= 128)
        return;
    Glyph glyph { byte, 0, 0, 0, 0 };
    rest = ExtractInt(rest, glyph.x);
    rest = ExtractInt(rest, glyph.y);
    rest = ExtractInt(rest, glyph.width);
    ExtractInt(rest, glyph.height);
    // A rectangle reaching outside the sheet keeps only the part inside it.
    ClipSpan(glyph.x, glyph.width, m_sheet->GetWidth());
    ClipSpan(glyph.y, glyph.height, m_sheet->GetHeight());
    m_glyphs[byte] = glyph;
}

bool MyFont::CoversText(const std::string& text)
{
    for (std::size_t p = 0; p < text.size(); ++p) {
        if (CharLengthAt(text, p) != 1)
            return false;
    }
    return true;
}

// An unchanged size keeps the pixels, and a size that is not positive leaves the present canvas
// alone; the result tells whether there is a canvas at all.
bool MyFont::SetCanvasSize(int width, int height)
{
    if (width > 0 && height > 0 && (width != m_canvasWidth || height != m_canvasHeight)) {
        m_canvasWidth = width;
        m_canvasHeight = height;
        m_canvas.assign(static_cast<std::size_t>(width) * height * 4, 0);
    }
    return !m_canvas.empty();
}

bool MyFont::SetFont(const std::string&, int size, int style)
{
    // The glyphs have one size and no styles; only the fallback's texts follow them.
    if (m_fallback)
        m_fallback->SetFont("Arial", size, style);
    return true;
}

bool MyFont::PrepareText(const std::string& text, int& width, int& height)
{
    m_own = m_sheet && !m_canvas.empty() && CoversText(text);
    if (m_own) {
        MeasureText(text, width, height);
    } else if (!m_fallback || !m_fallback->PrepareText(text, width, height)) {
        return false;
    }
    m_preparedText = text;
    m_prepared = true;
    return true;
}

bool MyFont::RenderText(int x)
{
    if (!m_prepared)
        return false;
    if (!m_own)
        return m_fallback && m_fallback->RenderText(x);
    Compose(x);
    return true;
}

void MyFont::EndText()
{
    // m_own is left as it is, so GetPixels still gives the composed canvas after the text has
    // ended.
    m_preparedText.clear();
    m_prepared = false;
    if (!m_own && m_fallback)
        m_fallback->EndText();
}

bool MyFont::MeasureText(const std::string& text, int& width, int& height)
{
    if (!CoversText(text))
        return m_fallback && m_fallback->MeasureText(text, width, height);
    long long sum = 0;
    int tallest = 0;
    for (unsigned char c : text) {
        sum += m_glyphs[c].width;
        tallest = std::max(tallest, m_glyphs[c].height);
    }
    // Kerning lies between characters only: widths 8, 12 and 8 with kerning -1 give 28 - 2 = 26.
    // For an empty text the unsigned size() - 1 would wrap around.
    if (!text.empty())
        sum += static_cast<long long>(m_kerning) * static_cast<long long>(text.size() - 1);
    width = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
    height = tallest;
    return width != 0 && height != 0;
}

// The size is ignored, as the sheet has just one.
bool MyFont::IsFont(const std::string& faceName, int) { return faceName == m_name; }

const std::uint8_t* MyFont::GetPixels() const
{
    if (!m_own)
        return m_fallback ? m_fallback->GetPixels() : nullptr;
    return m_canvas.empty() ? nullptr : m_canvas.data();
}

bool MyFont::GetCanvasSize(int& width, int& height) const
{
    if (!m_own)
        return m_fallback && m_fallback->GetCanvasSize(width, height);
    width = m_canvasWidth;
    height = m_canvasHeight;
    return !m_canvas.empty();
}

void MyFont::Compose(int x)
{
    // The previous text has to go first, since pixels already on the canvas are blended with.
    // RenderText comes here only with m_own set, which PrepareText does only when there is a
    // sheet.
    std::fill(m_canvas.begin(), m_canvas.end(), std::uint8_t { 0 });
    const std::vector<std::uint8_t>& sheet = m_sheet->GetPixels();
    const int sheetWidth = m_sheet->GetWidth();
    const int sheetHeight = m_sheet->GetHeight();
    long long pen = x;
    for (unsigned char c : m_preparedText) {
        const Glyph& glyph = m_glyphs[c];
        // Only columns on the canvas are visited: with the pen at -3 and a width of 8, columns 0
        // to 4 are drawn from the glyph's columns 3 to 7.
        const long long from = std::max<long long>(pen, 0);
        const long long to = std::min<long long>(m_canvasWidth, pen + glyph.width);
        if (pen < m_canvasWidth && to > from) {
            for (int j = 0; j < glyph.height && j < m_canvasHeight; ++j) {
                // Sheets hold their bottom row first; glyph rows count from the top.
                const std::size_t sheetRow = static_cast<std::size_t>(sheetHeight - glyph.y - 1 - j);
                for (long long column = from; column < to; ++column) {
                    const std::size_t sheetColumn = static_cast<std::size_t>(glyph.x + (column - pen));
                    const std::uint8_t* source = &sheet[(sheetRow * sheetWidth + sheetColumn) * 4];
                    std::uint8_t* target = &m_canvas[(static_cast<std::size_t>(j) * m_canvasWidth + column) * 4];
                    const std::uint8_t alpha = source[3];
                    if (alpha == 0)
                        continue;
                    // The first glyph to reach a pixel is copied whole: mixed with the cleared
                    // black, a red of 200 at alpha 128 would drop to 100. Blending is for
                    // overlaps, as negative kerning makes them.
                    if (target[3] == 0) {
                        std::copy(source, source + 4, target);
                        continue;
                    }
                    const float v = static_cast<float>(alpha) / 255.0f;
                    for (int k = 0; k < 3; ++k)
                        target[k] = static_cast<std::uint8_t>(static_cast<float>(target[k]) * (1.0f - v) + static_cast<float>(source[k]) * v);
                    target[3] = static_cast<std::uint8_t>(static_cast<float>(alpha) * v + static_cast<float>(target[3]) * (1.0f - v));
                }
            }
        }
        pen += glyph.width + m_kerning;
    }
}

void LoadBitmapFonts(ShapeFont* fallback)
{
    for (int i = 1; i <= 3; ++i) {
        auto font = std::make_unique<MyFont>(fallback);
        // A font that fails to load, or finds no current display, is destroyed at the end of its
        // turn, and the next number is still tried.
        if (font->LoadDescription("ui/myfont" + std::to_string(i) + ".xml") && CurrentDisplay)
            CurrentDisplay->AddFont(std::move(font));
    }
}
