#pragma once
// A panel that shows a small HTML document (layout control type 17). Screens fill its document
// text with generated HTML (values coloured with font tags, rows broken by br, links) and react to
// link clicks. The viewer parses the text into its HtmlDocument, draws the laid-out items itself,
// scrolls them with two attached bars (the vertical one counting lines or pixels), highlights the
// link under the pointer and reports link clicks and link hovering through its handler table
// (OnLinkClick, OnDrawHeader). Form fields of the document become small controls over their
// items, which take pointer and key input through the viewer.
//
// Screens may borrow the viewer to lay out documents of their own: attach one with SetDocument,
// fill the text, ApplyDocument, read the results, then attach the previous document again. The
// viewer destroys only the document it made itself; one a screen attached stays the screen's.

#include "Plinth/ui/AttachedScrollHost.h"
#include "Plinth/ui/VC_BitPanel.h"

#include <memory>
#include <string>
#include <vector>

class AttachedHScrollBar;
class AttachedVScrollBar;
class HtmlDocument;
struct HtmlItem;

class VC_HTMLViewer : public VC_BitPanel, public AttachedScrollHost {
public:
    VC_HTMLViewer();
    ~VC_HTMLViewer() override;

    // Parses the document text into the attached document at the viewer's width and shows it;
    // maxLines 0 reads everything. Appending keeps the open elements and the lines.
    void ApplyDocument(bool append, int maxLines);
    // Shows a parsed and laid-out document as it is; without keepStyle the viewer first takes its
    // title, colours, font and background picture.
    void SetDocument(HtmlDocument* document, bool keepStyle);
    // The item at a control-local point (links only: items with a link), or null.
    HtmlItem* ItemAt(int x, int y, bool linksOnly);
    // Between a vertical pixel offset and a line index, for scrolling by line.
    int LineIndexAt(int offset) const;
    int LineOffset(int index) const;
    void UpdateScrollBars();
    // Where the document's origin is drawn: an item at (x, y) appears at (x - horizontal offset,
    // y - vertical offset) in the viewer.
    int HorizontalOffset() const;
    int VerticalOffset() const;
    // The vertical scroll position in pixels, and the horizontal one.
    int VerticalScrollPixels() const;
    int GetHScrollPosition() const;

    HtmlDocument* GetDocument() const { return m_document; }
    const TextStyle& GetFont() const { return m_font; }
    void SetFont(const TextStyle& font) { m_font = font; }
    const ColorF& GetLinkColor() const { return m_linkColor; }
    void SetLinkColor(const ColorF& colour) { m_linkColor = colour; }
    const ColorF& GetOtherLinkColor() const { return m_otherLinkColor; }
    void SetOtherLinkColor(const ColorF& colour) { m_otherLinkColor = colour; }
    const ColorF& GetHotSpotColor() const { return m_hotSpotColor; }
    void SetHotSpotColor(const ColorF& colour) { m_hotSpotColor = colour; }
    bool GetLinkUnderline() const { return m_linkUnderline; }
    void SetLinkUnderline(bool on) { m_linkUnderline = on; }
    void SetAutoScroll(bool on) { m_autoScroll = on; }
    bool GetScrollByLine() const { return m_scrollByLine; }
    void SetScrollByLine(bool on) { m_scrollByLine = on; }
    void SetScrollType(int type) { m_scrollType = type; }
    int GetClientMargin() const { return m_clientMargin; }
    void SetClientMargin(int margin) { m_clientMargin = margin; }
    int GetLineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(int spacing) { m_lineSpacing = spacing; }
    const std::string& GetHoveredLink() const { return m_hoveredLink; }
    AttachedVScrollBar& GetVScrollBar() const { return *m_vScrollBar; }
    AttachedHScrollBar& GetHScrollBar() const { return *m_hScrollBar; }
    const std::vector<std::unique_ptr<VC_Control>>& GetFormControls() const { return m_formControls; }

    void ReadProperties(LayoutObject& object, const std::string& prefix) override;
    void WriteProperties(LayoutObject& object, const std::string& prefix) override;
    VC_Control* HitTest(int x, int y) override;
    void Tick() override;
    void Paint() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int button, int x, int y) override;
    void MouseWheel(int delta) override;
    void OnAttached() override;
    void OnDetached() override;

    bool GetAutoScroll() const override { return m_autoScroll; }
    int GetScrollType() const override { return m_scrollType; }
    void UpdateScrollRange(AttachedScrollBar& bar) override;

    // The HTML source, one entry per line; screens edit it directly and then ApplyDocument.
    std::vector<std::string> documentText;
    // Every laid-out item of the attached document, line by line; valid until its lines change.
    std::vector<HtmlItem*> items;
    std::string title;
    // Document size plus the margin on every side.
    int contentWidth { 0 };
    int contentHeight { 0 };

private:
    void DrawItems();
    void CreateFormControls();
    void DeleteFormControls();

    TextStyle m_font;
    ColorF m_linkColor { 0.0f, 0.0f, 1.0f, 1.0f };
    ColorF m_otherLinkColor { 0.5f, 0.0f, 0.5f, 1.0f };
    ColorF m_hotSpotColor { 1.0f, 1.0f, 0.5f, 0.5f };
    bool m_linkUnderline { true };
    bool m_autoScroll { true };
    bool m_scrollByLine { true };
    int m_scrollType { ScrollNone };
    int m_clientMargin { 4 };
    int m_lineSpacing { 0 };
    // Children, owned through the control base.
    AttachedVScrollBar* m_vScrollBar { nullptr };
    AttachedHScrollBar* m_hScrollBar { nullptr };
    std::unique_ptr<HtmlDocument> m_ownDocument;
    HtmlDocument* m_document { nullptr };
    std::vector<std::unique_ptr<VC_Control>> m_formControls;
    int m_laidOutWidth { 0 };
    int m_laidOutHeight { 0 };
    std::string m_hoveredLink;
};
