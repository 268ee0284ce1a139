/*
 * Shows the market's falling share and the rest as a two-coloured bar with two percent labels and
 * a marker. Subscribe obtains the subscription id from the page, and from then on OnMessage
 * accepts messages of that number; both, like Reset, pass the held body of the destination to
 * Apply. Apply works out the shares and places the marks, while Draw paints from the stored shares
 * whenever the panel is painted. Bind has to come first, since Subscribe does nothing without a
 * page.
 */
#include "screens/strategy/SentimentBar.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TextConvert.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "ui/ChartPainter.h"
#include "ui/CustomUI.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenSubscriptions.h"

namespace {

constexpr int kPercentFormat = 9;
constexpr int kMarkerFallText = 8206;
constexpr int kMarkerRiseText = 8207;
constexpr float kHalf = 50;
constexpr ColorF kNoDataColour { 48 / 255.0f, 48 / 255.0f, 48 / 255.0f, 1 };
constexpr ColorF kDownColour { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
constexpr ColorF kRestColour { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };

std::string Percent(float value)
{
    return GetString(kPercentFormat, value) + "%";
}

// A member read as a number, whether written as one or as a numeric text; 0 when absent.
float ShareOf(TreeNode& sentiment, const char* name)
{
    float value = 0;
    if (TreeNode* member = sentiment.FindChild(name))
        ExtractFloat(member->value, value);
    return value;
}

} // namespace

void SentimentBar::Bind(CustomUI& page)
{
    m_page = &page;
    // A painter given through SetPainter before binding is kept; the default only fills the gap.
    if (!m_painter)
        m_painter = &DefaultChartPainter();
    m_panel = BindControl(page, "EmotionPanel");
    // The handler holds this bar's address, so the bar must not move or die while the panel can
    // still paint.
    InstallHandlers(m_panel, [this](ControlHandlers& handlers) { handlers.OnPaint = [this](VC_Control*) { Draw(); }; });
    m_marker = BindControlAs<VC_Button>(page, "EmotionButton");
    m_downLabel = BindControlAs<VC_Label>(page, "EmotionGLabel");
    m_restLabel = BindControlAs<VC_Label>(page, "EmotionRLabel");
}

void SentimentBar::Subscribe()
{
    // Once the id is known the per-frame call ends here, so the body is not parsed again every
    // frame.
    if (!m_page || !m_subscriptionId.empty())
        return;
    m_page->Subscriptions().LatestMessage(kDestination);
    std::string id = m_page->Subscriptions().LatestMessageId(kDestination);
    if (id.empty())
        return;
    m_subscriptionId = std::move(id);
    // A pool emptied by the daily reset or a sleep holds no message: the bar keeps the day's last.
    Apply(m_held.Read(kDestination));
}

void SentimentBar::OnMessage(long number)
{
    if (m_subscriptionId.empty() || "sub-" + std::to_string(number) != m_subscriptionId)
        return;
    Apply(m_held.Read(kDestination));
}

void SentimentBar::Reset()
{
    m_subscriptionId.clear();
    Apply(m_held.Read(kDestination));
}

void SentimentBar::Apply(const std::string& body)
{
    // Zeroed before parsing, so a body that is empty or unreadable leaves no old split for Draw.
    m_downShare = 0;
    m_upShare = 0;
    ShowControl(m_panel, true);
    ShowMarks(true);
    std::string text;
    DecodeUtf8Text(body, text, false);
    TreeNode wrapper;
    TreeNode sentiment;
    float down = 0;
    float up = 0;
    if (JsonDocument(&wrapper).ParseObject(text)) {
        // The content member is itself JSON text, hence the second parse.
        TreeNode* content = wrapper.FindChild("content");
        if (content && JsonDocument(&sentiment).ParseObject(content->value)) {
            down = ShareOf(sentiment, "down_p");
            up = ShareOf(sentiment, "up_p");
        }
    }
    // One positive share is enough to count as data: 0 down and 40 up gives a wholly red bar.
    if (down <= 0 && up <= 0) {
        ShowMarks(false);
        return;
    }
    m_downShare = down;
    m_upShare = up;
    SetLabels();
    if (!m_marker || !m_panel)
        return;
    // The marker stands half its width from the border, on the larger side. With the panel at 10,
    // 300 wide, and a marker of 20, a share of 60 puts the border at 190 and the marker at 160 to
    // 180; a share of 40 gives 130 and 140 to 160.
    const int markerWidth = m_marker->GetWidth();
    const float border = static_cast<float>(m_panel->GetLeft()) + static_cast<float>(m_panel->GetWidth()) * m_downShare / 100;
    const bool fallLarger = m_downShare >= kHalf;
    m_marker->SetDown(fallLarger);
    m_marker->SetCaption(GetString(fallLarger ? kMarkerRiseText : kMarkerFallText));
    const float left = fallLarger ? border - static_cast<float>((3 * markerWidth) / 2) : border + static_cast<float>(markerWidth / 2);
    m_marker->SetLeft(static_cast<int>(left));
}

void SentimentBar::Draw()
{
    if (!m_panel || !m_painter)
        return;
    const float x = static_cast<float>(m_panel->GetLeft());
    const float y = static_cast<float>(m_panel->GetTop());
    const float width = static_cast<float>(m_panel->GetWidth());
    const float height = static_cast<float>(m_panel->GetHeight());
    if (m_downShare <= 0 && m_upShare <= 0) {
        m_painter->SetColor(kNoDataColour);
        m_painter->FillRect(x, y, width, height);
        return;
    }
    const float split = width * m_downShare / 100;
    m_painter->SetColor(kDownColour);
    m_painter->FillRect(x, y, split, height);
    m_painter->SetColor(kRestColour);
    m_painter->FillRect(x + split, y, width - split, height);
}

void SentimentBar::ShowMarks(bool shown)
{
    ShowControl(m_marker, shown);
    ShowControl(m_downLabel, shown);
    ShowControl(m_restLabel, shown);
}

void SentimentBar::SetLabels()
{
    if (m_downLabel)
        m_downLabel->SetCaption(Percent(m_downShare));
    // The rest is counted from the falling share, not from up_p: 30 down and 60 up is labelled 70,
    // so the two labels fill the bar.
    if (m_restLabel)
        m_restLabel->SetCaption(Percent(100 - m_downShare));
}
