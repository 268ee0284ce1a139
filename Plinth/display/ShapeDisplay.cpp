/*
 * Keeps a display's drawing state and a cache of rendered texts. Drawing a text looks it up by
 * content, font, size, style and, where the font painted them in, colours; on a miss the current
 * font renders it strip by strip into textures and the entry joins the front of the cache. The
 * cache list owns the entries in order of use while a hash index holds iterators into it, so the
 * two have to change together. A font must be registered and then selected before a new text can
 * be rendered, and the frame counter tells eviction which texts are still on screen.
 */
#include "Plinth/display/ShapeDisplay.h"

#include "Plinth/display/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

ShapeDisplay* CurrentDisplay = nullptr;

namespace {

// The private font file a display makes available to its fonts while it is in use. It is added
// to this process's own font set only: no system-wide setting changes.
const char* const kPrivateFontFile = "bsf.dat";
// One flag for the process rather than one per display, because the application font set it stands
// for is shared by the process too.
bool PrivateFontInstalled = false;

} // namespace

// Views hash by content, so a key over the caller's strings finds one over an entry's own. Colours
// are left out: entries that differ only in colour share a hash, and LookUpText tells them apart.
std::size_t ShapeDisplay::CacheKeyHash::operator()(const CacheKey& key) const
{
    std::size_t h = std::hash<std::string_view>()(key.text);
    h ^= std::hash<std::string_view>()(key.fontName) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(key.size) * 0x100000001B3ull + static_cast<std::size_t>(key.style);
    return h;
}

ShapeDisplay::ShapeDisplay()
{
    FontsChanged();
}

void ShapeDisplay::FontsChanged()
{
    // One counter serves all displays and is raised before use, so ids start at 1 and a display
    // that changes its fonts takes a number no other display has had.
    static std::uint64_t lastFontsId = 0;
    m_fontsId = ++lastFontsId;
}

// The derived display's part is already gone here, so ClearFonts resolves to this class's own
// version and any strips still cached are destroyed after that part.
ShapeDisplay::~ShapeDisplay()
{
    ClearTextCache();
    ClearFonts();
}

void ShapeDisplay::SetScreenSize(int width, int height)
{
    m_screenWidth = width;
    m_screenHeight = height;
}

void ShapeDisplay::SetViewport(const Rect* viewport)
{
    // Null takes the screen size as it is now; a later SetScreenSize does not move the viewport.
    m_viewport = viewport ? *viewport : Rect { 0, 0, m_screenWidth, m_screenHeight };
}

bool ShapeDisplay::SetClipRect(const Rect* clip)
{
    const int W = m_viewport.right - m_viewport.left;
    const int H = m_viewport.bottom - m_viewport.top;
    if (!clip) {
        m_clip = { 0, 0, W, H };
        return true;
    }
    // Written without std::clamp, whose bounds may cross for an empty viewport.
    const auto clampTo = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    // Left and top are limited first and then serve as the lower bounds of right and bottom, so a
    // reversed rectangle becomes empty instead of negative. In a viewport 800 wide, left 900 and
    // right 50 both end as 800. The viewport has to be set before the clip, which is not adjusted
    // afterwards.
    m_clip.left = clampTo(clip->left, 0, std::max(W, 0));
    m_clip.right = clampTo(clip->right, m_clip.left, std::max(W, m_clip.left));
    m_clip.top = clampTo(clip->top, 0, std::max(H, 0));
    m_clip.bottom = clampTo(clip->bottom, m_clip.top, std::max(H, m_clip.top));
    return true;
}

void ShapeDisplay::SetColor(std::uint32_t colour)
{
    m_color = colour;
}

void ShapeDisplay::SetScale(float x, float y)
{
    m_scaleX = x;
    m_scaleY = y;
}

void ShapeDisplay::SetRotation(float angle, float centreX, float centreY)
{
    // The remainder keeps the sign: 725 becomes 5 and -370 becomes -10. Whole turns become exactly
    // 0, which lets ApplyTransform return early.
    m_angle = static_cast<float>(std::fmod(static_cast<double>(angle), 360.0));
    m_centreX = centreX;
    m_centreY = centreY;
}

// Name, size and style are stored even when no font accepts them. Texts already cached for them
// can then still be drawn, while new ones cannot be rendered.
bool ShapeDisplay::SetFont(const std::string& name, int size, int style)
{
    m_fontName = name;
    m_fontSize = size;
    m_fontStyle = style;
    m_currentFont = FindFont(name, size);
    return m_currentFont != nullptr;
}

void ShapeDisplay::SetTextColors(std::uint32_t textColor, std::uint32_t outlineColor)
{
    m_textColor = textColor;
    m_outlineColor = outlineColor;
}

void ShapeDisplay::SetTextScale(float x, float y)
{
    if (x != m_textScaleX || y != m_textScaleY)
        FontsChanged();
    m_textScaleX = x;
    m_textScaleY = y;
}

void ShapeDisplay::AddFont(std::unique_ptr<ShapeFont> font)
{
    if (!font)
        return;
    FontsChanged();
    // Compares addresses, so this finds only the very same font object, not another font of the
    // same name.
    auto found = std::find(m_fonts.begin(), m_fonts.end(), font);
    if (found != m_fonts.end()) {
        // Already registered: it only moves to the front, and the list keeps its one owner.
        (void)font.release();
        std::rotate(m_fonts.begin(), found, found + 1);
        return;
    }
    // A font added before Init gets its canvas size from Init's loop, one added later gets it
    // here, so either order works.
    font->SetCanvasSize(m_canvasWidth, m_canvasHeight);
    m_fonts.insert(m_fonts.begin(), std::move(font));
}

void ShapeDisplay::ClearFonts()
{
    FontsChanged();
    m_fonts.clear();
    // This pointer does not own its font, which the line above has just destroyed. Cached texts
    // are kept, as drawing them needs no font.
    m_currentFont = nullptr;
}

// The first font that accepts the name and size wins, and the newest come first, so a later font
// overrides an earlier one. The display keeps ownership of the result.
ShapeFont* ShapeDisplay::FindFont(const std::string& name, int size) const
{
    for (const auto& font : m_fonts) {
        if (font->IsFont(name, size))
            return font.get();
    }
    return nullptr;
}

bool ShapeDisplay::Init(int canvasWidth, int canvasHeight, int textCacheLimit)
{
    ClearTextCache();
    FontsChanged();
    m_textCacheLimit = textCacheLimit;
    m_canvasWidth = canvasWidth;
    m_canvasHeight = canvasHeight;
    for (const auto& font : m_fonts)
        font->SetCanvasSize(canvasWidth, canvasHeight);
    // This has to follow ClearTextCache, which takes the private font out again.
    InstallPrivateFont();
    return true;
}

void ShapeDisplay::InstallPrivateFont()
{
    std::error_code error;
    // The name has no directory, so the file is looked for in the working directory. The error
    // code overload makes a failed check count as no file instead of throwing.
    if (!std::filesystem::is_regular_file(kPrivateFontFile, error))
        return;
    WaitForFontConfig();
    if (FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(kPrivateFontFile)))
        PrivateFontInstalled = true;
}

void ShapeDisplay::RemovePrivateFont()
{
    if (PrivateFontInstalled) {
        WaitForFontConfig();
        // This empties the whole application font set of the current configuration, not just the
        // one file, hence the test that this code has added something.
        FcConfigAppFontClear(nullptr);
    }
}

void ShapeDisplay::ClearTextCache()
{
    FontsChanged();
    // The remembered iterator and the index point into the list, and the index keys view strings
    // inside its entries, so both are dropped before the entries are destroyed.
    m_lastFound = false;
    m_textIndex.clear();
    m_textCache.clear();
    RemovePrivateFont();
}

void ShapeDisplay::DrawRect(int x, int y, int width, int height)
{
    // The corners go round the rectangle in order, and the closed outline supplies the fourth
    // side. The far sides lie on x + width and y + height.
    const Point corners[4] = { { x, y }, { x, y + height }, { x + width, y + height }, { x + width, y } };
    DrawPolyline(corners, 4);
}

TextCacheEntry* ShapeDisplay::LookUpText(const std::string& text)
{
    // An entry rendered in white suits any colour. A coloured one must match, but without the
    // alpha byte, because DrawEntry applies alpha while drawing.
    const auto matches = [this](const TextCacheEntry& entry) {
        return !entry.coloured
            || (entry.textColor == (m_textColor & 0xFFFFFF) && entry.outlineColor == (m_outlineColor & 0xFFFFFF));
    };
    // A text is measured and then drawn, one look-up right after the other: the second finds the
    // entry the first did without hashing. At most one entry matches a text, font and colours.
    if (m_lastFound) {
        TextCacheEntry& entry = **m_lastFoundAt;
        if (entry.size == m_fontSize && entry.style == m_fontStyle && entry.text == text && entry.fontName == m_fontName
            && matches(entry)) {
            // Splicing relinks the node without moving the entry, so the iterators in the index
            // and m_lastFoundAt stay valid.
            m_textCache.splice(m_textCache.begin(), m_textCache, m_lastFoundAt);
            return &entry;
        }
    }
    const CacheKey key { text, m_fontName, m_fontSize, m_fontStyle };
    auto [first, last] = m_textIndex.equal_range(key);
    for (auto it = first; it != last; ++it) {
        TextCacheEntry& entry = **it->second;
        if (!matches(entry))
            continue;
        m_textCache.splice(m_textCache.begin(), m_textCache, it->second);
        m_lastFound = true;
        m_lastFoundAt = it->second;
        return &entry;
    }
    return nullptr;
}

void ShapeDisplay::AddEntry(std::unique_ptr<TextCacheEntry> entry)
{
    // The oldest texts go first, but none that the current or the last frame drew.
    while (m_textCacheLimit > 0 && static_cast<int>(m_textCache.size()) > m_textCacheLimit
        && m_textCache.back()->drawnInFrame + 1 < m_textFrame) {
        const auto last = std::prev(m_textCache.end());
        const TextCacheEntry& old = **last;
        auto [first, end] = m_textIndex.equal_range(CacheKey { old.text, old.fontName, old.size, old.style });
        for (auto it = first; it != end; ++it) {
            if (it->second == last) {
                // The index node goes before the list node, because its key views the strings of
                // the entry about to be destroyed.
                m_textIndex.erase(it);
                break;
            }
        }
        if (m_lastFound && m_lastFoundAt == last)
            m_lastFound = false;
        m_textCache.erase(last);
    }
    m_textCache.push_front(std::move(entry));
    const TextCacheEntry& added = *m_textCache.front();
    // The key is built over the stored entry's strings, not the caller's, because it has to stay
    // readable for as long as the entry is indexed.
    m_textIndex.emplace(CacheKey { added.text, added.fontName, added.size, added.style }, m_textCache.begin());
}

// Needs a current font, which DrawText checks first. Returns null, with nothing cached, when the
// font cannot prepare the text; EndText closes the font's sequence on that path too.
TextCacheEntry* ShapeDisplay::RenderEntry(const std::string& text)
{
    auto entry = std::make_unique<TextCacheEntry>();
    entry->text = text;
    entry->fontName = m_fontName;
    entry->size = m_fontSize;
    entry->style = m_fontStyle;
    entry->display = this;

    ShapeFont& font = *m_currentFont;
    font.SetFont(m_fontName, static_cast<int>(static_cast<float>(m_fontSize) * m_textScaleX), m_fontStyle);
    if (font.SetColors(text, m_fontStyle, m_textColor, m_outlineColor)) {
        entry->coloured = true;
        entry->textColor = m_textColor & 0xFFFFFF;
        entry->outlineColor = m_outlineColor & 0xFFFFFF;
    }
    if (!font.PrepareText(text, entry->width, entry->height)) {
        font.EndText();
        return nullptr;
    }
    int W = 0, H = 0;
    // A text taller than the canvas (a large font on a large window) gets a canvas that holds it,
    // with a row each side for the outline and the shadow, instead of losing its top.
    if (font.GetCanvasSize(W, H) && W > 0 && std::abs(entry->height) + 2 > H) {
        font.SetCanvasSize(W, std::abs(entry->height) + 2);
        font.GetCanvasSize(W, H);
    }
    if (W > 0 && H > 0) {
        const int stripHeight = std::min(std::abs(entry->height), H);
        // Each pass shifts the text left by one more canvas width. A text 600 wide on a canvas of
        // 256 is rendered at 0, -256 and -512, giving strips 256, 256 and 88 wide.
        for (int k = 0; entry->width - k * W > 0; ++k) {
            if (!font.RenderText(-k * W))
                continue;
            std::unique_ptr<ShapeTexture> strip = CreateTextTexture();
            if (!strip)
                continue;
            // The last strip is as wide as what is left of the text, so that short texts, most of
            // them, take little of the text pages.
            const int used = std::min(W, entry->width - k * W);
            strip->Upload(StripPixels(font.GetPixels(), W, used, stripHeight), used, stripHeight, true);
            strip->SetBlendMode(ShapeTexture::BlendAlpha);
            entry->strips.push_back(std::move(strip));
        }
    }
    font.EndText();
    AddEntry(std::move(entry));
    // AddEntry has taken the pointer over and put the entry at the front, so it is fetched from
    // there.
    return m_textCache.front().get();
}

const std::uint8_t* ShapeDisplay::StripPixels(const std::uint8_t* canvas, int canvasWidth, int width, int height)
{
    // Rows of full width are already packed, so the canvas itself is returned. Otherwise the
    // result is m_stripPixels, which the next narrower strip overwrites.
    if (!canvas || width >= canvasWidth)
        return canvas;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    m_stripPixels.resize(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(m_stripPixels.data() + row * static_cast<std::size_t>(y),
            canvas + static_cast<std::size_t>(canvasWidth) * 4 * static_cast<std::size_t>(y), row);
    return m_stripPixels.data();
}

void ShapeDisplay::DrawEntry(const TextCacheEntry& entry, int x, int y)
{
    // A coloured entry has its colours in its pixels, so it is drawn in white with only the text's
    // alpha: 0x80FF0000 becomes 0x80FFFFFF. The display's colour stays changed afterwards.
    SetColor(entry.coloured ? (m_textColor | 0x00FFFFFF) : m_textColor);
    int remaining = entry.width;
    int pen = x;
    const int h = entry.height;
    for (const auto& strip : entry.strips) {
        if (remaining <= 0)
            break;
        const int stripWidth = strip->GetImageWidth();
        const int stripHeight = strip->GetImageHeight();
        const int w = std::min(entry.width, stripWidth);
        // A canvas held top row first is addressed upside down, from the edge above its last row.
        const Rect source = h < 0 ? Rect { 0, 0, w, -h } : Rect { 0, stripHeight, w, stripHeight - h };
        const Rect destination { pen, y, pen + w, y + std::abs(h) };
        DrawTexture(strip.get(), &source, &destination);
        pen += w;
        remaining -= stripWidth;
    }
}

void ShapeDisplay::DrawText(const std::string& text, int x, int y)
{
    TextCacheEntry* entry = LookUpText(text);
    if (!entry) {
        if (!m_currentFont)
            return;
        entry = RenderEntry(text);
        if (!entry)
            return;
    }
    // Only drawing marks the frame. Measuring moves an entry to the front but does not protect it
    // from eviction.
    entry->drawnInFrame = m_textFrame;
    DrawEntry(*entry, x, y);
}

bool ShapeDisplay::MeasureText(const std::string& text, int& width, int& height)
{
    if (const TextCacheEntry* entry = LookUpText(text)) {
        width = entry->width;
        height = std::abs(entry->height);
        return true;
    }
    if (!m_currentFont)
        return false;
    // A miss is measured without rendering or caching. The size is scaled exactly as in
    // RenderEntry so that the font measures what it would render.
    m_currentFont->SetFont(m_fontName, static_cast<int>(static_cast<float>(m_fontSize) * m_textScaleX), m_fontStyle);
    return m_currentFont->MeasureText(text, width, height);
}

void ShapeDisplay::ApplyTransform(float* vertices, int count, int strideBytes) const
{
    if (m_angle == 0.0f && m_scaleX == 1.0f && m_scaleY == 1.0f)
        return;
    const float a = m_angle * 3.1415927f / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    auto* bytes = reinterpret_cast<unsigned char*>(vertices);
    for (int i = 0; i < count; ++i) {
        float* v = reinterpret_cast<float*>(bytes + static_cast<std::ptrdiff_t>(i) * strideBytes);
        const float dx = v[0] - m_centreX;
        const float dy = v[1] - m_centreY;
        // Rotates about the centre, then scales from it along the screen's axes. As y points down,
        // a positive angle turns anticlockwise: at 90 degrees a point 10 right of the centre lands
        // 10 above it. dx and dy were saved first because v[0] is overwritten before v[1] is
        // worked out.
        v[0] = m_centreX + m_scaleX * (dx * c + dy * s);
        v[1] = m_centreY + m_scaleY * (dy * c - dx * s);
    }
}

void ShapeDisplay::GetScreenSize(int& width, int& height) const
{
    width = m_screenWidth;
    height = m_screenHeight;
}

void ShapeDisplay::GetScale(float& x, float& y) const
{
    x = m_scaleX;
    y = m_scaleY;
}

void ShapeDisplay::GetRotation(float& angle, float& centreX, float& centreY) const
{
    // This is the angle as SetRotation reduced it, so 725 reads back as 5.
    angle = m_angle;
    centreX = m_centreX;
    centreY = m_centreY;
}

void ShapeDisplay::GetTextScale(float& x, float& y) const
{
    x = m_textScaleX;
    y = m_textScaleY;
}
