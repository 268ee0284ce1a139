#include "Plinth/html/VC_HTMLViewer.h"

#include "Plinth/display/Bitmap.h"
#include "Plinth/display/ImageCache.h"
#include "Plinth/display/ShapeDisplay.h"
#include "Plinth/html/HtmlCheckBox.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/HtmlSubmitButton.h"
#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/html/HtmlText.h"
#include "Plinth/html/HtmlTextArea.h"
#include "Plinth/html/HtmlTextField.h"
#include "Plinth/ui/AttachedHScrollBar.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/LayoutObject.h"

#include <algorithm>

namespace {

std::uint32_t PackRgb(const ColorF& colour) { return ColorF::ToPackedRGBA(colour) & 0xFFFFFF; }

// Red, green and blue from a packed colour; the alpha stays.
void SetRgb(ColorF& colour, std::uint32_t packed)
{
    colour.r = static_cast<float>(packed & 0xFF) / 255.0f;
    colour.g = static_cast<float>((packed >> 8) & 0xFF) / 255.0f;
    colour.b = static_cast<float>((packed >> 16) & 0xFF) / 255.0f;
}

ColorF OpaqueRgb(std::uint32_t packed)
{
    ColorF colour { 0.0f, 0.0f, 0.0f, 1.0f };
    SetRgb(colour, packed);
    return colour;
}

} // namespace

VC_HTMLViewer::VC_HTMLViewer()
    : m_ownDocument(std::make_unique<HtmlDocument>())
    , m_document(m_ownDocument.get())
{
    m_font.textColor = { 0.0f, 0.0f, 0.0f, 1.0f };
    m_font.shadowColor = { 0.0f, 0.0f, 0.0f, 1.0f };
    m_color = { 1.0f, 1.0f, 1.0f, 1.0f };
    AttachScrollBars(*this, *this, 20, m_vScrollBar, m_hScrollBar);
}

VC_HTMLViewer::~VC_HTMLViewer() { DeleteFormControls(); }

void VC_HTMLViewer::ReadProperties(LayoutObject& object, const std::string& prefix)
{
    VC_BitPanel::ReadProperties(object, prefix);
    object.Read(prefix + "Document", documentText);
    object.Read(prefix + "Font", m_font);
    object.Read(prefix + "LinkColor", m_linkColor);
    object.Read(prefix + "ALinkColor", m_otherLinkColor);
    object.Read(prefix + "LinkUnderline", m_linkUnderline);
    object.Read(prefix + "HotSpotColor", m_hotSpotColor);
    object.Read(prefix + "AutoScroll", m_autoScroll);
    object.Read(prefix + "ScrollByLine", m_scrollByLine);
    object.ReadChoice(prefix + "ScrollType", m_scrollType);
    object.Read(prefix + "ClientMargin", m_clientMargin);
    object.Read(prefix + "LineSpacing", m_lineSpacing);
    m_vScrollBar->ReadProperties(object, prefix + "VScrollBar.");
    m_hScrollBar->ReadProperties(object, prefix + "HScrollBar.");
    ApplyDocument(false, 0);
}

void VC_HTMLViewer::WriteProperties(LayoutObject& object, const std::string& prefix)
{
    VC_BitPanel::WriteProperties(object, prefix);
    object.AddProperty({ prefix + "Document", documentText });
    object.AddProperty({ prefix + "Font", m_font });
    object.AddProperty({ prefix + "LinkColor", m_linkColor });
    object.AddProperty({ prefix + "ALinkColor", m_otherLinkColor });
    object.AddProperty({ prefix + "LinkUnderline", m_linkUnderline });
    object.AddProperty({ prefix + "HotSpotColor", m_hotSpotColor });
    object.AddProperty({ prefix + "AutoScroll", m_autoScroll });
    object.AddProperty({ prefix + "ScrollByLine", m_scrollByLine });
    object.AddChoice(prefix + "ScrollType", m_scrollType, { "SCROLL_NONE", "SCROLL_VERTICAL", "SCROLL_HORIZONTAL", "SCROLL_BOTH" });
    object.AddProperty({ prefix + "ClientMargin", m_clientMargin });
    object.AddProperty({ prefix + "LineSpacing", m_lineSpacing });
    m_vScrollBar->WriteProperties(object, prefix + "VScrollBar.");
    m_hScrollBar->WriteProperties(object, prefix + "HScrollBar.");
}

void VC_HTMLViewer::ApplyDocument(bool append, int maxLines)
{
    std::string text;
    for (const std::string& line : documentText)
        text += line;

    HtmlDocument& document = *m_document;
    document.width = std::max(m_width - 2 * m_clientMargin, 0);
    document.defaultFontName = m_font.fontName;
    document.defaultFontSize = m_font.size;
    document.defaultTextColor = PackRgb(m_font.textColor);
    document.linkColor = PackRgb(m_linkColor);
    document.activeLinkColor = PackRgb(m_otherLinkColor);
    document.backgroundColor = ColorF::ToPackedRGBA(m_color);
    document.pageHeight = m_height;
    document.lineSpacing = m_lineSpacing;
    if (m_glyph.bitmap)
        document.backgroundImage = m_glyph.bitmap->GetName();
    if (!append) {
        document.ClearOpenTags();
        document.ClearLines();
        // A fresh text has its own title.
        document.title.clear();
    }
    document.Parse(text, maxLines);
    SetDocument(m_document, false);
    m_laidOutWidth = m_width;
    m_laidOutHeight = m_height;
}

void VC_HTMLViewer::SetDocument(HtmlDocument* document, bool keepStyle)
{
    m_document = document;
    if (!m_document) {
        items.clear();
        DeleteFormControls();
        contentWidth = contentHeight = 0;
        return;
    }
    if (!keepStyle) {
        title = m_document->title;
        SetRgb(m_color, m_document->backgroundColor);
        SetRgb(m_linkColor, m_document->linkColor);
        SetRgb(m_otherLinkColor, m_document->activeLinkColor);
        m_font.fontName = m_document->defaultFontName;
        m_font.size = m_document->defaultFontSize;
        m_font.textColor = OpaqueRgb(m_document->defaultTextColor);
        const std::string& background = m_document->backgroundImage;
        if (!background.empty() && CurrentImageCache && IsPictureNameAllowed(background)) {
            if (Bitmap* picture = CurrentImageCache->GetImage(background))
                m_glyph.bitmap = picture;
        }
    }
    contentWidth = m_document->width + 2 * m_clientMargin;
    contentHeight = m_document->height + 2 * m_clientMargin;
    items = m_document->CollectItems();
    DeleteFormControls();
    CreateFormControls();
    UpdateScrollBars();
}

namespace {

// A field's parts (a text area's line editor) take the focus through the same Desktop.
void AttachField(VC_Control& field, Desktop* desktop)
{
    field.SetDesktop(desktop);
    for (const auto& part : field.GetChildren())
        part->SetDesktop(desktop);
}

} // namespace

void VC_HTMLViewer::CreateFormControls()
{
    for (HtmlItem* item : items) {
        std::unique_ptr<VC_Control> control;
        switch (item->type) {
        case HtmlItem::TypeSubmit:
            control = std::make_unique<HtmlSubmitButton>(*this, *item);
            break;
        case HtmlItem::TypeTextField:
            control = std::make_unique<HtmlTextField>(*this, *item);
            break;
        case HtmlItem::TypeTextArea:
            control = std::make_unique<HtmlTextArea>(*this, *item);
            break;
        case HtmlItem::TypeCheckBox:
            control = std::make_unique<HtmlCheckBox>(*this, *item);
            break;
        default:
            break;
        }
        if (!control)
            continue;
        // The fields take input through the viewer's Desktop, while the viewer paints them.
        AttachField(*control, GetDesktop());
        dynamic_cast<HtmlFormField&>(*control).PlaceOverItem(*control);
        m_formControls.push_back(std::move(control));
    }
}

void VC_HTMLViewer::DeleteFormControls()
{
    // The Desktop must not keep pointing at a field that goes: its focus, hover and press.
    for (const auto& control : m_formControls) {
        if (Desktop* desktop = control->GetDesktop())
            desktop->RemoveControl(control.get());
    }
    m_formControls.clear();
}

void VC_HTMLViewer::UpdateScrollBars()
{
    UpdateScrollRange(*m_vScrollBar);
    UpdateScrollRange(*m_hScrollBar);
}

void VC_HTMLViewer::UpdateScrollRange(AttachedScrollBar& bar)
{
    bar.SetMin(0);
    if (&bar == m_hScrollBar) {
        bar.SetMax(std::max(contentWidth - m_width, 0));
        return;
    }
    int max = contentHeight - m_height;
    if (m_scrollByLine)
        max = LineIndexAt(max);
    if (max < 0)
        max = 0;
    else if (m_scrollByLine && LineOffset(max) + m_height < contentHeight)
        ++max;
    bar.SetMax(max);
}

int VC_HTMLViewer::LineIndexAt(int offset) const
{
    if (!m_document)
        return 0;
    long long rest = offset;
    const auto& lines = m_document->lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        rest -= lines[i]->height;
        if (rest < 0)
            return static_cast<int>(i);
    }
    return static_cast<int>(lines.size()) - 1;
}

int VC_HTMLViewer::LineOffset(int index) const
{
    if (!m_document)
        return -1;
    if (index < 0)
        return 0;
    long long sum = 0;
    const auto& lines = m_document->lines;
    const std::size_t count = std::min(static_cast<std::size_t>(index), lines.size());
    for (std::size_t i = 0; i < count; ++i)
        sum += lines[i]->height;
    return static_cast<int>(std::min<long long>(sum, INT32_MAX));
}

int VC_HTMLViewer::GetHScrollPosition() const { return m_hScrollBar->GetPosition(); }

int VC_HTMLViewer::VerticalScrollPixels() const
{
    const int position = m_vScrollBar->GetPosition();
    return m_scrollByLine ? LineOffset(position) : position;
}

int VC_HTMLViewer::HorizontalOffset() const { return GetHScrollPosition() - m_clientMargin; }

int VC_HTMLViewer::VerticalOffset() const { return VerticalScrollPixels() - m_clientMargin; }

HtmlItem* VC_HTMLViewer::ItemAt(int x, int y, bool linksOnly)
{
    if (x < 0 || y < 0 || x > m_width || y > m_height)
        return nullptr;
    const int dx = HorizontalOffset();
    const int dy = VerticalOffset();
    for (HtmlItem* item : items) {
        if (linksOnly && item->link.empty())
            continue;
        const int left = item->x - dx;
        const int top = item->y - dy;
        if (left < x && x < left + item->width && top < y && y < top + item->height)
            return item;
    }
    return nullptr;
}

VC_Control* VC_HTMLViewer::HitTest(int x, int y)
{
    for (const auto& child : GetChildren()) {
        if (child->IsVisible() && child->IsPickable()) {
            if (VC_Control* hit = child->HitTest(x, y))
                return hit;
        }
    }
    // Form fields inside the viewer's rectangle take the pointer over their boxes.
    const bool inside = m_left <= x && x <= m_left + m_width && m_top <= y && y <= m_top + m_height;
    if (inside) {
        for (auto it = m_formControls.rbegin(); it != m_formControls.rend(); ++it) {
            VC_Control& control = **it;
            if (control.IsVisible() && control.IsPickable()) {
                if (VC_Control* hit = control.HitTest(x, y))
                    return hit;
            }
        }
    }
    return VC_BitPanel::HitTest(x, y);
}

void VC_HTMLViewer::Tick()
{
    if (m_width != m_laidOutWidth) {
        // The layout follows the width: the text is read again.
        ApplyDocument(false, 0);
    } else if (m_height != m_laidOutHeight) {
        m_laidOutHeight = m_height;
    }
    VC_BitPanel::Tick();
    for (const auto& control : m_formControls) {
        dynamic_cast<HtmlFormField&>(*control).PlaceOverItem(*control);
        control->Tick();
    }
}

void VC_HTMLViewer::Paint()
{
    DrawBackground();
    DrawItems();
    for (const auto& control : m_formControls)
        control->Paint();
    DrawBevel();
    VC_Control::Paint();
}

void VC_HTMLViewer::DrawItems()
{
    if (!m_document)
        return;
    const int dx = HorizontalOffset();
    const int dy = VerticalOffset();
    Rect clip { 0, 0, m_width, m_height };
    if (CurrentDisplay) {
        const Rect& display = CurrentDisplay->GetClipRect();
        clip = { display.left - m_left, display.top - m_top, display.right - m_left, display.bottom - m_top };
    }
    TextStyle style = m_font;
    // The layout has placed every run by its top-left corner; the alignments a layout file gives
    // the viewer's font (as it would a label's) must not move the text off its box.
    style.hAlign = TextStyle::AlignLeft;
    style.vAlign = TextStyle::VAlignTop;
    for (HtmlItem* item : items) {
        if (item->x + item->width < dx || item->x > m_width + dx || item->y + item->height < dy || item->y > m_height + dy)
            continue;
        const int x = item->x - dx;
        const int y = item->y - dy;
        if (!(clip.left <= x + item->width && x < clip.right && clip.top <= y + item->height && y < clip.bottom))
            continue;
        m_canvas.MoveTo(x, y);
        if (item->type == HtmlItem::TypeText) {
            // Runs of no size (inside title and textarea) are never drawn.
            if (item->size <= 0 || item->text.empty())
                continue;
            style.fontName = item->fontName;
            style.textColor = OpaqueRgb(item->colour);
            if (item->hovered) {
                if (m_linkColor.a > 0.0f)
                    style.textColor = m_linkColor;
                if (m_hotSpotColor.a > 0.0f) {
                    m_canvas.penColor = m_hotSpotColor;
                    m_canvas.FillRect(item->width, item->height);
                }
            } else if (!item->link.empty() && m_otherLinkColor.a > 0.0f) {
                style.textColor = m_otherLinkColor;
            }
            style.underline = (!item->link.empty() && m_linkUnderline) || item->underline;
            style.size = item->size;
            style.bold = item->bold;
            style.italic = item->italic;
            m_canvas.SetTextStyle(style);
            m_canvas.TextOut(item->text);
        } else if (item->type == HtmlItem::TypeImage && item->image) {
            m_canvas.penColor = OpaqueRgb(item->colour);
            ImageProperty picture;
            picture.u = item->sourceLeft;
            picture.v = item->sourceTop;
            picture.width = item->sourceWidth;
            picture.height = item->sourceHeight;
            picture.bitmap = item->image;
            item->image->SetBlendMode(1);
            if (item->width >= 1 && item->height >= 1)
                m_canvas.StretchDraw(item->width, item->height, &picture, true);
            else
                m_canvas.Draw(&picture, true);
        }
    }
}

void VC_HTMLViewer::MouseMove(int x, int y)
{
    VC_BitPanel::MouseMove(x, y);
    for (HtmlItem* item : items)
        item->hovered = false;
    HtmlItem* item = ItemAt(x, y, true);
    if (!item) {
        if (!m_hoveredLink.empty()) {
            m_hoveredLink.clear();
            m_handlers.Call(m_handlers.OnDrawHeader, this, -1, nullptr, nullptr);
        }
        return;
    }
    item->hovered = true;
    if (item->link != m_hoveredLink) {
        m_hoveredLink = item->link;
        m_handlers.Call(m_handlers.OnDrawHeader, this, -1, nullptr, m_hoveredLink.c_str());
    }
}

void VC_HTMLViewer::MouseDown(int button, int x, int y)
{
    VC_BitPanel::MouseDown(button, x, y);
    if (button != 0 && button != 1)
        return;
    if (HtmlItem* item = ItemAt(x, y, true))
        m_handlers.Call(m_handlers.OnLinkClick, this, item->link);
}

void VC_HTMLViewer::MouseWheel(int delta)
{
    m_vScrollBar->SetPosition(m_vScrollBar->GetPosition() + delta);
    VC_BitPanel::MouseWheel(delta);
}

void VC_HTMLViewer::OnAttached()
{
    for (const auto& control : m_formControls)
        AttachField(*control, GetDesktop());
}

void VC_HTMLViewer::OnDetached()
{
    for (const auto& control : m_formControls) {
        if (Desktop* desktop = control->GetDesktop())
            desktop->RemoveControl(control.get());
    }
}
