#include "screens/dialogs/WarningUI.h"

#include "Plinth/display/ImageCache.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/ShellEvents.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"

namespace {

constexpr int kKeyEnter = 13;

} // namespace

void WarningUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_boundaryPanel = BindControl(*this, "BoundaryPanel");
    m_titleLabel = BindControlAs<VC_Label>(*this, "TitleLabel");
    m_viewer = BindControlAs<VC_HTMLViewer>(*this, "HTMLViewer");
    m_okButton = BindControl(*this, "OkButton");
    OnControlClick(m_okButton, [this](VC_Control*) { OnOk(); });
    m_cancelButton = BindControl(*this, "CancelButton");
    OnControlClick(m_cancelButton, [this](VC_Control*) { OnCancel(); });
    context.anchor = GetLayout().FindObject("BasePanel");
    CMessageBoxUI::CreateFor(*this, context);
    if (m_viewer)
        AddWheelScroll(m_viewer, &m_viewer->GetVScrollBar());
    SetStyle(StyleStayOnTop, true);
}

void WarningUI::ShowMessage(const std::string& text, const std::string& title, int mode)
{
    if (m_titleLabel)
        m_titleLabel->SetCaption(title);
    m_mode = mode;
    PlaceButtons(mode);
    SetLines({ "<b>", text, "</b>" }, true);
}

void WarningUI::PlaceButtons(int mode)
{
    if (!m_okButton || !m_boundaryPanel)
        return;
    const int left = m_boundaryPanel->GetLeft();
    const int width = m_boundaryPanel->GetWidth();
    const int ok = m_okButton->GetWidth();
    if (mode == ModeOk) {
        ShowControl(m_cancelButton, false);
        m_okButton->SetLeft(left + (width - ok) / 2);
    } else if (mode == ModeOkCancel) {
        ShowControl(m_cancelButton, true);
        // Symmetric about the boundary's centre, one button width apart.
        m_okButton->SetLeft(left + width / 2 - (3 * ok) / 2);
        if (m_cancelButton)
            m_cancelButton->SetLeft(m_okButton->GetLeft() + 2 * ok);
    }
}

void WarningUI::SetLines(const std::vector<std::string>& lines, bool centred)
{
    m_lines = lines;
    m_centred = centred;
    if (!m_viewer)
        return;
    const int top = m_boundaryPanel ? m_boundaryPanel->GetTop() : m_viewer->GetTop();
    m_viewer->SetTop(top);
    m_viewer->documentText.clear();
    if (centred)
        m_viewer->documentText.push_back("<center>");
    for (const std::string& line : lines)
        m_viewer->documentText.push_back(line + "<br>");
    if (centred)
        m_viewer->documentText.push_back("</center>");
    m_viewer->ApplyDocument(false, 0);
    const int height = m_viewer->contentHeight;
    if (centred && m_boundaryPanel && height < m_boundaryPanel->GetHeight()) {
        m_viewer->SetTop(top + (m_boundaryPanel->GetHeight() - height) / 2);
        // The viewer keeps inside the boundary, so it never reaches over the buttons.
        m_viewer->SetHeight(m_boundaryPanel->GetTop() + m_boundaryPanel->GetHeight() - m_viewer->GetTop());
    } else if (m_boundaryPanel) {
        m_viewer->SetHeight(m_boundaryPanel->GetHeight());
    }
    m_viewer->ApplyDocument(false, 0);
    // The document's pictures get textures of their own again when next drawn.
    if (CurrentImageCache)
        CurrentImageCache->ReleaseTextures();
}

void WarningUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
    // The rescale put the buttons and the viewer back where the layout has them.
    if (m_mode >= 0)
        PlaceButtons(m_mode);
    if (!m_lines.empty())
        SetLines(std::vector<std::string>(m_lines), m_centred);
}

void WarningUI::OnOk()
{
    SetModalResult(ResultOk);
    SetVisible(false);
}

void WarningUI::OnCancel()
{
    SetModalResult(ResultCancel);
    SetVisible(false);
}

void WarningUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventGoBack:
        OnCancel();
        handled = true;
        return;
    case EventKeyDown:
        if (message.param1 == kKeyEnter) {
            OnOk();
            handled = true;
            return;
        }
        break;
    case EventWheel: {
        // Over the text the wheel scrolls it; anywhere else it stops here.
        const int* position = reinterpret_cast<const int*>(message.param1);
        if (!m_viewer || !position || m_viewer->HitTest(position[0], position[1]) != m_viewer) {
            handled = true;
            return;
        }
        break;
    }
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}
