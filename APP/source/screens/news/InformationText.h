#pragma once
// The text and size rules of the news and information pages: the date cell of a news row, column
// widths from a list's hint, an item's content, date and stock links, the size a downloaded picture
// is drawn at, and the addresses that may open (player pages, media links, PDF links).
#include "screens/news/InformationStockLink.h"

#include <string>
#include <string_view>
#include <vector>

// "YYYY/MM/DD" of a news time stamp "YYYYMMDDhhmmss"; empty when the stamp holds no whole date.
std::string NewsDateCell(std::string_view stamp);

// One width per decimal fraction of the hint (separated by white space, up to the first token that
// is not a number): the list's width times the fraction, truncated.
std::vector<int> ColumnWidthsFromHint(std::string_view hint, int listWidth);

class VC_Control;
// The list box's column widths from its own hint and width; nothing for another control.
void ApplyHintColumnWidths(VC_Control* list);

// Every CR LF pair of an item's content as "<br>"; a lone CR or LF stays.
std::string ContentWithLineBreaks(std::string content);

// The date of an item's start time: its first ten characters, or all of a shorter text.
std::string StartDateText(std::string_view startTime);

// The stocks named by an item (numbers separated by ","), in order, each one the stock table knows;
// empty pieces and unknown numbers give no link, repeats stay.
std::vector<InformationStockLink> StockLinksOf(std::string_view stocks);

struct PictureSize {
    int width { 0 };
    int height { 0 };
};

// The size a picture of w0 by h0 pixels is drawn at: scaled by the window's scale, and narrowed to
// the available width (the height following, rounded) when wider.
PictureSize FitPictureSize(int w0, int h0, float scale, int availableWidth);

// Whether a link from a service may open: http or https with a host, no control characters.
bool IsWebAddress(std::string_view link);

// The video host's player page for an item's hosted video: the HLS player for a ".m3u8" link, the
// video player for any other, with the link as the percent-encoded query; empty when the link may
// not open or no player pages are set ("video.player_base").
std::string HostedVideoAddress(std::string_view originalLink);

// Whether an address names a PDF (".pdf" anywhere, in any case): such pages open in the user's
// own program, not inside the program's web view.
bool AddressNamesPdf(std::string_view address);
