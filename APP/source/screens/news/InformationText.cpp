#include "screens/news/InformationText.h"

#include "data/StockPreset.h"
#include "net/UrlEncode.h"
#include "Plinth/ui/VC_Listbox.h"
#include "shell/PresetDB.h"
#include "shell/ServiceUrl.h"
#include "shell/Settings.h"
#include "shell/TextRoutines.h"
#include "shell/TextSplitter.h"
#include "shell/UrlPolicy.h"

#include <cstdio>
#include <sstream>

std::string NewsDateCell(std::string_view stamp)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const std::string text(stamp);
    const int read = std::sscanf(text.c_str(), "%04d%02d%02d%02d%02d%02d", &year, &month, &day, &hour, &minute, &second);
    // Zeros for the parts a stamp lacks would read as a date.
    if (read < 3 || year <= 0 || month <= 0 || day <= 0)
        return {};
    char cell[32];
    std::snprintf(cell, sizeof cell, "%04d/%02d/%02d", year, month, day);
    return cell;
}

std::vector<int> ColumnWidthsFromHint(std::string_view hint, int listWidth)
{
    std::vector<int> widths;
    std::istringstream tokens { std::string(hint) };
    double fraction = 0;
    while (tokens >> fraction)
        widths.push_back(static_cast<int>(static_cast<double>(listWidth) * fraction));
    return widths;
}

void ApplyHintColumnWidths(VC_Control* list)
{
    auto* listBox = dynamic_cast<VC_Listbox*>(list);
    if (!listBox)
        return;
    const std::vector<int> widths = ColumnWidthsFromHint(listBox->GetHint(), listBox->GetWidth());
    for (std::size_t c = 0; c < widths.size(); ++c)
        listBox->SetColumnWidth(static_cast<int>(c), widths[c]);
}

std::string ContentWithLineBreaks(std::string content)
{
    // "<br>" brings no CR or LF, so one pass leaves none behind.
    for (size_t at = content.find("\r\n"); at != std::string::npos; at = content.find("\r\n", at + 4))
        content.replace(at, 2, "<br>");
    return content;
}

std::string StartDateText(std::string_view startTime)
{
    return std::string(startTime.substr(0, 10));
}

std::vector<InformationStockLink> StockLinksOf(std::string_view stocks)
{
    std::vector<InformationStockLink> links;
    const TextSplitter pieces(stocks, ',');
    for (const std::string& piece : pieces.Pieces()) {
        const auto* stock = dynamic_cast<const StockPreset*>(GetStockTable().FindByKey(piece));
        if (!stock)
            continue;
        InformationStockLink link;
        link.caption = piece + " " + stock->Name;
        link.stockNo = piece;
        links.push_back(std::move(link));
    }
    return links;
}

PictureSize FitPictureSize(int w0, int h0, float scale, int availableWidth)
{
    const int w = static_cast<int>(static_cast<float>(w0) * scale);
    const int h = static_cast<int>(static_cast<float>(h0) * scale);
    if (w <= availableWidth || w <= 0)
        return { w, h };
    const int width = availableWidth > 0 ? availableWidth : 0;
    return { width, static_cast<int>(static_cast<double>(h) * (static_cast<double>(width) / w) + 0.5) };
}

bool IsWebAddress(std::string_view link)
{
    for (const char c : link) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    }
    if (!StartsWithNoCase(link, "https://") && !StartsWithNoCase(link, "http://"))
        return false;
    return !UrlHost(link).empty();
}

std::string HostedVideoAddress(std::string_view originalLink)
{
    const std::string base = Settings::Instance().GetUrl("video.player_base");
    if (base.empty() || !IsWebAddress(originalLink))
        return {};
    const bool hls = originalLink.find(".m3u8") != std::string_view::npos;
    return JoinServiceUrl(base, (hls ? "resources/hlsplay.html?" : "resources/videoplay.html?") + UrlEncode(originalLink, true));
}

bool AddressNamesPdf(std::string_view address)
{
    return ContainsNoCase(address, ".pdf");
}
