#include "screens/dialogs/CMessageBoxUI.h"

#include "data/DataHubEvents.h"
#include "Plinth/display/Canvas.h"
#include "Plinth/display/ShapeDisplay.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/UI_FadeCtrl.h"
#include "Plinth/ui/UIManager.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Panel.h"
#include "shell/ShellEvents.h"
#include "ui/LayoutRescale.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr float kFadeInSpeed = 8.0f;
constexpr float kFadeOutSpeed = 5.0f;
constexpr int kKeyEnter = 13;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
// Design pixels of the board's picture below its title: the band's dividing line, and its rounded
// bottom edge.
constexpr int kBandLine = 2;
constexpr int kBottomEdge = 8;

const TreeNode* ChildNamed(const TreeNode& node, std::string_view name)
{
    for (const TreeNode& child : node.children) {
        if (child.name == name)
            return &child;
    }
    return nullptr;
}

int PropertyInt(const TreeNode& properties, std::string_view key)
{
    const TreeNode* value = ChildNamed(properties, key);
    return value ? std::atoi(value->value.c_str()) : 0;
}

// The "Property" element of the layout object named so; null when the description has none.
const TreeNode* DesignProperties(const TreeNode& description, const std::string& name)
{
    if (description.children.empty())
        return nullptr;
    for (const TreeNode& object : description.children.front().children) {
        const TreeNode* objectName = ChildNamed(object, "Name");
        if (objectName && objectName->value == name)
            return ChildNamed(object, "Property");
    }
    return nullptr;
}

} // namespace

CMessageBoxUI::CMessageBoxUI()
    : m_fadeCtrl(std::make_unique<UI_FadeCtrl>(this))
{
}

CMessageBoxUI::~CMessageBoxUI()
{
    std::erase_if(WaitingLine(), [this](const Turn& turn) { return turn.box == this; });
}

std::deque<CMessageBoxUI::Turn>& CMessageBoxUI::WaitingLine()
{
    static std::deque<Turn> line;
    return line;
}

bool CMessageBoxUI::BoxUp(UIManager& manager)
{
    const std::vector<UI*> screens = manager.Copy();
    return std::any_of(screens.begin(), screens.end(),
        [](UI* screen) { return screen->IsVisible() && dynamic_cast<CMessageBoxUI*>(screen); });
}

bool CMessageBoxUI::WindowBusy(UIManager* manager)
{
    if (!manager)
        return false;
    const std::deque<Turn>& line = WaitingLine();
    return BoxUp(*manager)
        || std::any_of(line.begin(), line.end(), [manager](const Turn& turn) { return turn.box->GetManager() == manager; });
}

void CMessageBoxUI::ShowNextWaiting(UIManager* manager)
{
    // A box up gives the next turn when it hides.
    if (!manager || BoxUp(*manager))
        return;
    std::deque<Turn>& line = WaitingLine();
    for (auto it = line.begin(); it != line.end();) {
        if (it->box->GetManager() != manager) {
            ++it;
            continue;
        }
        const Turn turn = *it;
        line.erase(it);
        if (!turn.box->IsClosing()) {
            turn.box->Open(turn);
            if (turn.box->IsVisible())
                return;
        }
        it = line.begin();
    }
}

void CMessageBoxUI::Present(const MessageBoxRequest& request, bool disableOwners)
{
    Ask({ this, request, true, disableOwners });
}

void CMessageBoxUI::Ask(const Turn& turn)
{
    if (!WindowBusy(GetManager())) {
        Open(turn);
        return;
    }
    if (IsVisible() && GetRequest() == turn.request)
        return;
    std::deque<Turn>& line = WaitingLine();
    const bool waiting = std::any_of(line.begin(), line.end(),
        [&turn](const Turn& other) { return other.box == turn.box && other.request == turn.request; });
    if (!waiting)
        line.push_back(turn);
}

void CMessageBoxUI::Open(const Turn& turn)
{
    if (turn.owned) {
        MessageBoxUI::Present(turn.request, turn.disableOwners);
        return;
    }
    SetRequest(turn.request);
    SetActive(true);
}

bool CMessageBoxUI::LoadOrDelete(CMessageBoxUI* box)
{
    if (box->LoadProject(box->GetLayoutFileName()))
        return true;
    // Not loaded, the box is in no manager's list: nothing else would delete it.
    delete box;
    return false;
}

CMessageBoxUI* CMessageBoxUI::Create()
{
    auto* box = new CMessageBoxUI();
    return LoadOrDelete(box) ? box : nullptr;
}

bool CMessageBoxUI::CreateFor(UI& owner, UICreateContext& context)
{
    CMessageBoxUI* box = Create();
    if (!box)
        return false;
    owner.GetChildren().Add(box);
    context.messageBox = box;
    return true;
}

VC_Control* CMessageBoxUI::Button(LayoutObject* object) const
{
    return object ? object->GetControl() : nullptr;
}

void CMessageBoxUI::OnCreate(UICreateContext& context)
{
    LayoutProject& layout = GetLayout();
    m_boardPanel = BindControl(*this, "BoardPanel");
    m_basePanel = BindControl(*this, "BasePanel");
    m_textViewer = BindControlAs<VC_HTMLViewer>(*this, "HTMLViewer");
    m_firstSeparator = BindControl(*this, "SeperatorPanel1");
    m_secondSeparator = BindControl(*this, "SeperatorPanel2");
    if (auto* backdrop = dynamic_cast<VC_Panel*>(m_basePanel)) {
        // The backdrop paints itself over the whole display, margins included.
        m_backdropColor = backdrop->GetColor();
        ColorF clear = m_backdropColor;
        clear.a = 0.0f;
        backdrop->SetColor(clear);
        ControlHandlers handlers = backdrop->GetHandlers();
        handlers.OnPaint = [this](VC_Control* sender) { PaintBackdrop(*sender); };
        backdrop->SetHandlers(handlers);
    }
    if (auto* board = dynamic_cast<VC_BitPanel*>(m_boardPanel)) {
        // The board draws its picture itself (PaintBoard), so that a grown board keeps its title
        // band as tall as laid out instead of stretching it over the text.
        m_boardPicture = board->GetGlyph();
        ImageProperty none = m_boardPicture;
        none.bitmap = nullptr;
        board->SetGlyph(none);
        ControlHandlers handlers = board->GetHandlers();
        handlers.OnPaint = [this](VC_Control* sender) { PaintBoard(*sender); };
        board->SetHandlers(handlers);
    }
    context.ok = layout.FindObject("OkButton");
    context.cancel = layout.FindObject("CancelButton");
    context.yes = layout.FindObject("YesButton");
    context.no = layout.FindObject("NoButton");
    SetStyle(StyleStayOnTop, true);
    m_layoutDescription = TreeNode();
    m_layoutDescription.LoadXml(GetLayoutFileName().c_str());
    const TreeNode* board = DesignProperties(m_layoutDescription, "BoardPanel");
    const TreeNode* title = DesignProperties(m_layoutDescription, "TitleLabel");
    const int boardHeight = board ? PropertyInt(*board, "Height") : 0;
    if (boardHeight > 0 && title) {
        const int band = PropertyInt(*title, "Top") + PropertyInt(*title, "Height") - PropertyInt(*board, "Top") + kBandLine;
        m_boardBand = std::clamp(static_cast<float>(band) / static_cast<float>(boardHeight), 0.0f, 1.0f);
        m_boardEdge = std::min(1.0f - m_boardBand, static_cast<float>(kBottomEdge) / static_cast<float>(boardHeight));
    }
}

void CMessageBoxUI::OnResize(int width, int height)
{
    UI::MoveTo(0, 0);
    const Rect r = GetLetterboxRect(width, height, true);
    const float W = static_cast<float>(r.Width());
    const float H = static_cast<float>(r.Height());
    LayoutProject& layout = GetLayout();
    for (int i = 0; i < layout.GetCount(); ++i) {
        LayoutObject* object = layout.GetObject(i);
        VC_Control* control = object->GetControl();
        const TreeNode* properties = control ? DesignProperties(m_layoutDescription, object->GetName()) : nullptr;
        if (!properties)
            continue;
        const int x = RoundAwayFromZero(static_cast<float>(PropertyInt(*properties, "Left")) * W / kDesignWidth);
        const int y = RoundAwayFromZero(static_cast<float>(PropertyInt(*properties, "Top")) * H / kDesignHeight);
        const int w = static_cast<int>(static_cast<float>(PropertyInt(*properties, "Width")) * W / kDesignWidth + 0.5f);
        const int h = static_cast<int>(static_cast<float>(PropertyInt(*properties, "Height")) * H / kDesignHeight + 0.5f);
        const int dx = x - control->GetLeft();
        const int dy = y - control->GetTop();
        control->SetBounds(x, y, w, h);
        control->OffsetChildren(dx, dy);
    }
    int anchorX = 0, anchorY = 0, clientWidth = 0, clientHeight = 0;
    GetAnchorPoint(anchorX, anchorY);
    GetClientSize(clientWidth, clientHeight);
    const int Wi = r.Width();
    const int Hi = r.Height();
    SetAnchorPoint(anchorX * Wi / kDesignWidth, anchorY * Hi / kDesignHeight);
    SetClientSize(clientWidth * Wi / kDesignWidth, clientHeight * Hi / kDesignHeight);
    UI::MoveTo(r.left, r.top);
    if (m_textViewer && m_boardPanel) {
        m_textSlotTop = m_textViewer->GetTop() - m_boardPanel->GetTop();
        m_textSlotBottom = m_textSlotTop + m_textViewer->GetHeight();
        m_laidBoardTop = m_boardPanel->GetTop();
        m_laidBoardHeight = m_boardPanel->GetHeight();
    }
    m_laidHeight = Hi;
    m_laid.clear();
    for (int i = 0; i < layout.GetCount(); ++i) {
        VC_Control* control = layout.GetObject(i)->GetControl();
        if (control && control != m_basePanel && control != m_textViewer)
            m_laid.push_back({ control, control->GetTop(), control->GetHeight() });
    }
    m_okButton = Button(GetCreateContext().ok);
    if (m_okButton)
        m_okButtonX = m_okButton->GetLeft();
    if (m_basePanel)
        m_basePanel->SetBounds(0, 0, width, height);
    if (IsVisible())
        OnShow(true);
}

void CMessageBoxUI::OnShow(bool shown)
{
    if (!shown) {
        m_fadingOut = false;
        SendMessage(EventMessageBoxHidden, 0, 0);
        if (m_okButton)
            m_okButton->SetLeft(m_okButtonX);
        // The next box waits until this hiding is over, the owner told and its owners enabled again.
        UIManager* manager = GetManager();
        if (manager && WindowBusy(manager))
            manager->PostMessage(EventMessageBoxTurn, 0, 0);
        return;
    }
    m_fadingOut = false;
    SendMessage(EventMessageBoxShown, 0, 0);
    PlaceText();
    ArrangeButtons();
    m_fadeCtrl->SetSpeed(kFadeInSpeed);
    m_fadeCtrl->SetHideWhenDone(false);
    m_fadeCtrl->FadeIn();
    m_fadeCtrl->Update(0.0f);
}

void CMessageBoxUI::PlaceText()
{
    if (!m_textViewer || !m_boardPanel)
        return;
    m_textViewer->documentText = { "<center>", GetRequest().text, "</center>" };
    m_textViewer->ApplyDocument(false, 0);
    const int h = m_textViewer->contentHeight;
    const int room = m_textSlotBottom - m_textSlotTop;
    // A text taller than its slot grows the board by what it lacks, half above and half below, as
    // far as the window's edges less a margin let it.
    const int margin = m_laidHeight / 64;
    const int need = std::max(0, h - room);
    const int roomAbove = std::max(0, m_laidBoardTop - margin);
    const int roomBelow = std::max(0, m_laidHeight - margin - (m_laidBoardTop + m_laidBoardHeight));
    const int down = std::min(need - std::min(need / 2, roomAbove), roomBelow);
    const int up = std::min(need - down, roomAbove);
    const int boardTop = m_laid.empty() ? m_boardPanel->GetTop() : m_laidBoardTop;
    const int slotTop = boardTop + m_textSlotTop;
    const int slotBottom = boardTop + m_textSlotBottom;
    for (const Laid& laid : m_laid) {
        int top = laid.top;
        int height = laid.height;
        if (laid.control == m_boardPanel) {
            top -= up;
            height += up + down;
        } else if (laid.top < slotTop) {
            top -= up;
        } else if (laid.top >= slotBottom) {
            top += down;
        }
        const int dy = top - laid.control->GetTop();
        laid.control->SetBounds(laid.control->GetLeft(), top, laid.control->GetWidth(), height);
        laid.control->OffsetChildren(0, dy);
    }
    // The text in the middle of its slot; one taller than the grown slot fills it and scrolls.
    const int grown = room + up + down;
    const int y = slotTop - up + (h <= grown ? (grown - h) / 2 : 0);
    m_textViewer->SetTop(y);
    m_textViewer->SetHeight(std::min(h, grown));
    m_textViewer->ApplyDocument(false, 0);
}

void CMessageBoxUI::ArrangeButtons()
{
    UICreateContext& context = GetCreateContext();
    VC_Control* ok = Button(context.ok);
    VC_Control* cancel = Button(context.cancel);
    VC_Control* yes = Button(context.yes);
    VC_Control* no = Button(context.no);
    const int set = GetRequest().buttonSet;
    if (set == MessageBoxRequest::ButtonsOk) {
        if (m_secondSeparator) {
            m_secondSeparator->Hide();
            if (ok)
                ok->SetLeft(m_secondSeparator->GetLeft() - ok->GetWidth() / 2);
        }
    } else {
        if (m_secondSeparator)
            m_secondSeparator->Show();
        if (ok)
            ok->SetLeft(m_okButtonX);
    }
    for (VC_Control* button : { ok, cancel, yes, no }) {
        if (button)
            button->Hide();
    }
    const auto show = [](VC_Control* button) {
        if (button)
            button->Show();
    };
    switch (set) {
    case MessageBoxRequest::ButtonsOk:
        show(ok);
        break;
    case MessageBoxRequest::ButtonsOkCancel:
        show(ok);
        show(cancel);
        break;
    case MessageBoxRequest::ButtonsYesNo:
        show(yes);
        show(no);
        break;
    case MessageBoxRequest::ButtonsYesNoCancel:
        show(ok);
        show(cancel);
        show(no);
        // The third button goes to the right of the pair, as far from it as the pair's own gap.
        if (ok && cancel && no) {
            const int gap = cancel->GetLeft() - (m_okButtonX + ok->GetWidth());
            no->SetLeft(cancel->GetLeft() + cancel->GetWidth() + gap);
        }
        break;
    default:
        break;
    }
}

void CMessageBoxUI::OnDialogButton(VC_Control* control)
{
    // A second press while the box fades away changes nothing.
    if (m_fadingOut)
        return;
    UICreateContext& context = GetCreateContext();
    const LayoutObject* objects[] = { context.ok, context.cancel, context.yes, context.no };
    const int results[] = { ResultOk, ResultCancel, ResultYes, ResultNo };
    int result = ResultNone;
    for (int i = 0; i < 4; ++i) {
        if (objects[i] && objects[i]->GetControl() == control)
            result = results[i];
    }
    if (result == ResultNone)
        return;
    SetModalResult(result);
    m_fadingOut = true;
    // The box stays until the fade ends; hiding it then reports the answer to the owner.
    m_fadeCtrl->SetSpeed(kFadeOutSpeed);
    m_fadeCtrl->SetHideWhenDone(true);
    m_fadeCtrl->FadeOut();
}

VC_Control* CMessageBoxUI::DefaultButton() const
{
    const UICreateContext& context = const_cast<CMessageBoxUI*>(this)->GetCreateContext();
    return GetRequest().buttonSet == MessageBoxRequest::ButtonsYesNo ? Button(context.yes) : Button(context.ok);
}

VC_Control* CMessageBoxUI::CancellingButton() const
{
    const UICreateContext& context = const_cast<CMessageBoxUI*>(this)->GetCreateContext();
    switch (GetRequest().buttonSet) {
    case MessageBoxRequest::ButtonsOk:
        return Button(context.ok);
    case MessageBoxRequest::ButtonsYesNo:
        return Button(context.no);
    default:
        return Button(context.cancel);
    }
}

void CMessageBoxUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (message.id == EventShowMessage) {
        if (GetOwner() || message.text.empty())
            return;
        MessageBoxRequest request;
        request.text = message.text;
        Ask({ this, request, false, false });
        handled = true;
        return;
    }
    if (message.id == EventMessageBoxTurn) {
        ShowNextWaiting(GetManager());
        handled = true;
        return;
    }
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventConfirm:
        OnDialogButton(DefaultButton());
        handled = true;
        break;
    case EventGoBack:
        OnDialogButton(CancellingButton());
        handled = true;
        break;
    case EventKeyDown:
        if (message.param1 == kKeyEnter) {
            SendMessage(EventConfirm, 0, 0);
            handled = true;
        } else if (message.param1 == kKeyUp || message.param1 == kKeyDown) {
            handled = true;
        }
        break;
    default:
        break;
    }
}

void CMessageBoxUI::Update(float seconds)
{
    m_fadeCtrl->Update(seconds);
    if (m_basePanel) {
        m_basePanel->SetLeft(0);
        m_basePanel->SetTop(0);
    }
}

void CMessageBoxUI::OnActivate(bool active)
{
    if (active)
        BringToFront(nullptr);
}

const VC_Control* CMessageBoxUI::BackdropPanel() const
{
    return m_basePanel && m_backdropColor.a > 0.0f && m_backdropColor.a < 1.0f ? m_basePanel : nullptr;
}

void CMessageBoxUI::PaintBoard(VC_Control& board)
{
    if (!m_boardPicture.bitmap)
        return;
    Canvas& canvas = board.GetCanvas();
    const int width = board.GetWidth();
    const int height = board.GetHeight();
    // The bands as tall as at the laid size (the whole board when it is no taller than laid out).
    const int laid = m_laidBoardHeight > 0 ? std::min(m_laidBoardHeight, height) : height;
    const int band = std::min(height, static_cast<int>(m_boardBand * static_cast<float>(laid) + 0.5f));
    const int edge = std::min(height - band, static_cast<int>(m_boardEdge * static_cast<float>(laid) + 0.5f));
    const struct {
        int top, height;
        float v, part;
    } slices[] = {
        { 0, band, 0.0f, m_boardBand },
        { band, height - band - edge, m_boardBand, 1.0f - m_boardBand - m_boardEdge },
        { height - edge, edge, 1.0f - m_boardEdge, m_boardEdge },
    };
    for (const auto& slice : slices) {
        if (slice.height <= 0 || slice.part <= 0.0f)
            continue;
        ImageProperty part = m_boardPicture;
        part.stretch = true;
        part.v = m_boardPicture.v + slice.v * m_boardPicture.height;
        part.height = slice.part * m_boardPicture.height;
        canvas.MoveTo(0, slice.top);
        canvas.StretchDraw(width, slice.height, &part, false);
    }
}

void CMessageBoxUI::PaintBackdrop(VC_Control& panel)
{
    ShapeDisplay* display = CurrentDisplay;
    Canvas& canvas = panel.GetCanvas();
    if (!display || canvas.alpha <= 0.0f || BackdropCoveredByAnother())
        return;
    const Rect saved = display->GetViewport();
    int width = 0, height = 0;
    display->GetScreenSize(width, height);
    const Rect whole { 0, 0, width, height };
    display->SetViewport(&whole);
    display->SetClipRect(nullptr);
    canvas.MoveTo(-panel.GetLeft(), -panel.GetTop());
    canvas.penColor = m_backdropColor;
    canvas.FillRect(width, height);
    display->SetViewport(&saved);
}
