// The stock page frame's information line: the opened stock's name and industry, the estimated
// volume and the quote line in the description viewer, and the limit panel behind the price.
// Every text from the stock table or the services is escaped before it goes into the document.
#include "screens/stock/ViewPageframeUI.h"

#include "Plinth/html/HtmlItem.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_Panel.h"
#include "shell/StringPreset.h"
#include "shell/TextRoutines.h"
#include "ui/ScreenControls.h"

#include <cmath>

namespace {

constexpr int kNameText = 99;
constexpr int kBlankQuoteText = 115;
constexpr int kQuoteText = 116;
constexpr double kAtLimit = 0.0001;
const ColorF kLimitUpColour { 0.882f, 0.231f, 0.231f, 1.0f };
const ColorF kLimitDownColour { 0.192f, 0.663f, 0.192f, 1.0f };

std::string IndustryLink(const MyStockInfo& record)
{
    return "<a href=\"2=" + HtmlEscaped(record.classifyCode) + "\"><font color=\"#10a9cf\">"
        + HtmlEscaped(record.classification) + "</font></a>";
}

} // namespace

std::string ViewPageframeUI::NamePart(const MyStockInfo& record) const
{
    const std::string text = GetString(kNameText, HtmlEscaped(record.name), HtmlEscaped(record.symbol));
    // The plain watch-list page shows the stock itself already; the other pages link to it.
    if (GetClassName() == "ViewPageframeUI")
        return text;
    return "<a href=\"1=" + HtmlEscaped(record.code) + "\">" + text + "</a> ";
}

std::string ViewPageframeUI::IndustryPart(const MyStockInfo& record) const
{
    return IndustryLink(record) + " " + estimatedVolumeText;
}

void ViewPageframeUI::UpdateInfoLine(const MyStockInfo* record)
{
    if (!descriptionViewer)
        return;
    std::vector<std::string>& document = descriptionViewer->documentText;
    document.clear();
    if (record) {
        document.push_back("<b>");
        document.push_back(NamePart(*record) + IndustryPart(*record) + "<br>");
        if (record->price > 0) {
            std::string colour = record->changePercent > 0 ? "#e13b3b" : record->changePercent < 0 ? "#31a931" : "#ffffff";
            ShowControl(limitPanel, false);
            auto* panel = dynamic_cast<VC_Panel*>(limitPanel);
            if (std::fabs(record->price - limitUpPrice) <= kAtLimit) {
                if (panel)
                    panel->SetColor(kLimitUpColour);
                ShowControl(limitPanel, true);
                colour = "#ffffff";
            } else if (std::fabs(record->price - limitDownPrice) <= kAtLimit) {
                if (panel)
                    panel->SetColor(kLimitDownColour);
                ShowControl(limitPanel, true);
                colour = "#ffffff";
            }
            document.push_back(GetString(kQuoteText, colour, record->priceText + " " + record->changeText)
                + "<font color = \"#F0F0F0\">" + record->volumeText + "</font>");
        } else {
            document.push_back("- -");
        }
        document.push_back("</b>");
    }
    descriptionViewer->ApplyDocument(false, 0);
    PlaceLimitPanel();
}

void ViewPageframeUI::ShowBlankInfoLine()
{
    if (!descriptionViewer)
        return;
    const std::string quote = GetString(kBlankQuoteText, "#ffffff", "- -");
    std::vector<std::string>& document = descriptionViewer->documentText;
    document.clear();
    ShowControl(limitPanel, false);
    if (openedStock) {
        document.push_back("<b>");
        document.push_back(NamePart(*openedStock) + IndustryLink(*openedStock) + "<br>" + quote);
        document.push_back("</b>");
    }
    descriptionViewer->ApplyDocument(false, 0);
}

void ViewPageframeUI::PlaceLimitPanel()
{
    if (!descriptionViewer || !limitPanel)
        return;
    const std::vector<HtmlItem*>& items = descriptionViewer->items;
    if (items.size() < 4 || !items[items.size() - 2])
        return;
    // The price run: the last item but one, before the volume.
    const HtmlItem& price = *items[items.size() - 2];
    limitPanel->SetBounds(price.x + descriptionViewer->GetLeft(), price.y + descriptionViewer->GetTop(), price.width,
        price.height);
}
