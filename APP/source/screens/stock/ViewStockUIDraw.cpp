// Painting the stock list: every row in the visible band is a card painted from the layout's hidden
// templates, each moved to the row's place and back; the mini intraday chart is drawn in place.
#include "screens/stock/ViewStockUI.h"

#include "Plinth/display/Canvas.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Panel.h"
#include "shell/NumberFormat.h"
#include "shell/QuoteReference.h"
#include "shell/StringPreset.h"
#include "ui/DrawPrimitives.h"
#include "ui/MarketColours.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The integer constants down to kListedText are ids handed to GetString, so they mean nothing as
// quantities. kChangeFromOpenText is also compared with a row's signal ids.
constexpr int kRiseMark = 1;
constexpr int kFallMark = 2;
constexpr int kNumberFormat = 9;
constexpr int kChangeFormat = 17;
constexpr int kChangeFromOpenText = 2553;
constexpr int kNotListedText = 8221;
constexpr int kListedText = 10016;
// A history entry with exactly this date is skipped before it takes up any height.
constexpr char kNoDate[] = "0000/00/00";
// Seconds of the regular session, and of the emerging board's.
constexpr float kSessionSeconds = 16200.0f;
// 16200 seconds from 09:00 end at 13:30, and 21600 end at 15:00. The chart width is divided by one
// of them, and BarSeconds counts from the same 09:00, so a change to the opening hour must touch
// both.
constexpr float kEmergingSessionSeconds = 21600.0f;
// This also fixes where the gold icons begin: they start after five star widths, however many
// stars a row has.
constexpr int kMaxStars = 5;
constexpr int kMaxGold = 10;
// Rows of the star and gold images, as v offsets: 0 holds the icons for a positive count, this one
// those for a negative count, and kSpriteRow2 the ones painted first in all places.
constexpr float kSpriteRow1 = 0.333334f;
constexpr float kSpriteRow2 = 0.666667f;
// Beyond this distance from the day's extreme the cow and bear conditions are marked.
constexpr double kConditionDistance = 0.02;

const ColorF kRed { 225.0f / 255.0f, 59.0f / 255.0f, 59.0f / 255.0f, 1.0f };
const ColorF kGreen { 49.0f / 255.0f, 169.0f / 255.0f, 49.0f / 255.0f, 1.0f };
const ColorF kWhite { 1.0f, 1.0f, 1.0f, 1.0f };
const ColorF kGrid { 0.3f, 0.3f, 0.3f, 1.0f };
const ColorF kOpenLine { 1.0f, 250.0f / 255.0f, 100.0f / 255.0f, 1.0f };
// The alpha of 128 out of 255 is about one half, so a stale row is dimmed but its figures can
// still be read through the shade.
const ColorF kShade { 205.0f / 255.0f, 205.0f / 255.0f, 205.0f / 255.0f, 128.0f / 255.0f };

// A colour packed with red in the low byte.
ColorF Unpack(int32_t packed)
{
    // With 0x003B3BE1, shift 0 gives 0xE1 = 225, and shifts 8 and 16 give 0x3B = 59, which is
    // kRed. The top byte is ignored and alpha is fixed at 1.
    const auto byte = [packed](int shift) { return static_cast<float>((static_cast<uint32_t>(packed) >> shift) & 0xFFu) / 255.0f; };
    return { byte(0), byte(8), byte(16), 1.0f };
}

// The colour stays on the label after painting, and the labels are shared by the rows. A caption
// whose colour depends on the row therefore needs this call before it is painted.
void SetTextColor(VC_Label* label, const ColorF& colour)
{
    // The whole style is read and written back so that the font's other settings survive the
    // change of colour.
    TextStyle font = label->GetFont();
    font.textColor = colour;
    label->SetFont(font);
}

// Seconds from 09:00 of a minute bar, read from its hour and minute label ("hh:mm"); -1 without
// one. Every visible row reads every bar in every frame, so no formatted input here.
float BarSeconds(const KBarRecord& bar)
{
    // from_chars needs an explicit end and reads no further, so the label's text needs no
    // terminator here.
    const char* const end = bar.label.data() + bar.label.size();
    int hour = 0, minute = 0;
    const auto [afterHour, hourError] = std::from_chars(bar.label.data(), end, hour);
    if (hourError != std::errc())
        return -1.0f;
    // The first number has already taken its digits, so the search skips whatever separator
    // follows. For "0905" the hour takes all four digits, nothing is left and the result is -1;
    // for "09:" the search reaches the end and the second from_chars fails.
    const char* const digits = std::find_if(afterHour, end, [](char c) { return c >= '0' && c <= '9'; });
    if (digits == afterHour || std::from_chars(digits, end, minute).ec != std::errc())
        return -1.0f;
    // "10:30" gives 1 * 3600 + 30 * 60 = 5400. A time before 09:00 comes out negative, which the
    // chart has to allow for.
    return static_cast<float>((hour - 9) * 3600 + minute * 60);
}

} // namespace

// The control's own position is its place within a row, and dx and dy are the place of the row.
// Moving back by the same amounts matters because the next row starts from the same template; a
// missed restore would shift later rows further and further.
void ViewStockUI::PaintAt(VC_Control* control, int dx, int dy)
{
    control->SetLeft(control->GetLeft() + dx);
    control->SetTop(control->GetTop() + dy);
    control->Paint();
    control->SetLeft(control->GetLeft() - dx);
    control->SetTop(control->GetTop() - dy);
}

// Captions painted while DrawRow is at work go through the row's cached layouts; others are
// painted directly. The caption is left on the label in both cases, so code that needs the
// template's text later must save it first.
void ViewStockUI::PaintCaption(VC_Label* label, const std::string& caption, int dx, int dy)
{
    label->SetCaption(caption);
    if (!m_paintingCells) {
        PaintAt(label, dx, dy);
        return;
    }
    // A row paints its captions in the same order every frame, so the n-th caption of a row keeps
    // its layout in the row's n-th cell; a cell that another label or text took over lays out again.
    if (m_paintingCell == m_paintingCells->size())
        m_paintingCells->emplace_back();
    // The reference is taken after the container may have grown, since growth could invalidate an
    // earlier one. Cells are not removed when a row paints fewer captions; the spare ones wait at
    // the end.
    LabelCellLayout& cell = (*m_paintingCells)[m_paintingCell++];
    label->SetLeft(label->GetLeft() + dx);
    label->SetTop(label->GetTop() + dy);
    label->PaintCell(cell);
    label->SetLeft(label->GetLeft() - dx);
    label->SetTop(label->GetTop() - dy);
}

// Picks one picture out of an image that holds several, by its u and v offsets. The saved glyph is
// put back because callers read u, v or the frame width from it for the next icon.
void ViewStockUI::PaintSprite(VC_BitPanel* panel, float u, float v, int dx, int dy)
{
    const ImageProperty saved = panel->GetGlyph();
    ImageProperty frame = saved;
    frame.u = u;
    frame.v = v;
    panel->SetGlyph(frame);
    PaintAt(panel, dx, dy);
    panel->SetGlyph(saved);
}

// Draws the list in two passes: the first finds the common unit for the amounts, the second places
// and draws the rows. The scroll offset is read after RestoreKeptPlace, so the rows follow the
// position that call leaves behind.
void ViewStockUI::DrawVisibleRows(VC_Control* list)
{
    if (!m_bound)
        return;
    RestoreKeptPlace();
    const int offset = GetScrollOffset();
    // The rows' amounts stand one under another: they keep one unit, that of the largest.
    double largest = 0;
    // Rows flagged visible count here even when scrolled out of view, so the unit does not jump
    // while scrolling. An infinite amount is left out because it would outweigh all the real ones.
    for (const auto& row : m_rows) {
        if (row->visible && !row->netAmountText.empty() && std::isfinite(row->netAmount))
            largest = std::max(largest, std::fabs(static_cast<double>(row->netAmount)));
    }
    m_amountUnit = AmountUnitFor(largest);
    for (auto& row : m_rows) {
        if (!row->visible)
            continue;
        // A row that is partly in view is still drawn. With top 400, offset 450 and height 60, y
        // is -50 and the row ends at 10, so it passes; at height 50 it would end at 0 and be
        // skipped.
        const int y = row->top - offset;
        if (y < list->GetHeight() && y + row->height > 0)
            DrawRow(list, *row, 0, y);
        else
            row->drawn = false;
    }
}

// Paints one card from back to front: the base panel first, then candle, captions, chart and
// marks, then the detail block, and last the stale shade and the selection frame. The caption
// cells are set up at the start and released at the end, so an early return in between would leave
// them attached to this row.
void ViewStockUI::DrawRow(VC_Control* list, MyStockInfo& row, int dx, int dy)
{
    Controls& c = m_controls;
    row.drawn = true;
    // An optional caption shifts the cells of those after it. When a row gains a note, its later
    // captions each move one cell on, are laid out afresh once and then match again.
    m_paintingCells = &row.cellLayouts;
    m_paintingCell = 0;
    PaintAt(c.stockBasePanel, dx, dy);
    if (row.price > 0) {
        VC_Panel* candle = c.candlePanel;
        SetDrawColor(kWhite);
        DrawCandle(*candle, static_cast<float>(candle->GetWidth() / 2), static_cast<float>(candle->GetWidth()),
            static_cast<float>(row.OpenPrice()), static_cast<float>(row.dayHigh), static_cast<float>(row.dayLow),
            static_cast<float>(row.price), static_cast<float>(row.dayHigh), static_cast<float>(row.dayLow),
            static_cast<float>(dx), static_cast<float>(dy), -1, candle->GetHeight());
    }
    PaintCaption(c.stockNameLabel, row.name, dx, dy);
    PaintCaption(c.stockNoLabel, row.symbol, dx, dy);
    PaintCaption(c.testingLabel, row.statusText, dx, dy);
    // The chart panel is moved by hand and not through PaintAt because it is never painted itself:
    // DrawRowDetail reads its position and size as the drawing area.
    c.chartPanel->SetLeft(c.chartPanel->GetLeft() + dx);
    c.chartPanel->SetTop(c.chartPanel->GetTop() + dy);
    DrawRowDetail(c.chartPanel, row);
    c.chartPanel->SetLeft(c.chartPanel->GetLeft() - dx);
    c.chartPanel->SetTop(c.chartPanel->GetTop() - dy);
    PaintCaption(c.industryLabel, row.industryName, dx, dy);
    if (row.priceState == "5" || row.priceState == "1") {
        c.limitPanel->SetColor(row.priceState == "5" ? kRed : kGreen);
        PaintAt(c.limitPanel, dx, dy);
    }
    // A quote whose stream is away keeps its figures, in the grey of an old one.
    const ColorF quoteColour = Looks().Colour(StreamSource::Quote(row.symbol), Unpack(row.quoteColour));
    SetTextColor(c.priceLabel, quoteColour);
    SetTextColor(c.spreadLabel, quoteColour);
    PaintCaption(c.priceLabel, row.priceText, dx, dy);
    PaintCaption(c.spreadLabel, row.changeText, dx, dy);
    PaintCaption(c.typeLabel, row.typeTags, dx, dy);
    PaintCaption(c.banLabel, row.banTags, dx, dy);
    PaintCaption(c.stateLabel, row.stateTags, dx, dy);
    PaintCaption(c.volLabel, row.volumeText, dx, dy);
    // A row without a net amount shows just the label, in step with DrawVisibleRows, which leaves
    // such rows out when it chooses the unit.
    if (row.netAmountText.empty()) {
        PaintCaption(c.fundsLabel, row.netAmountLabel, dx, dy);
    } else {
        // In the column's one form (its unit, two decimals), with the sign of the figure as it shows
        // there: a net too small for the unit reads "0.00", never "+0.00" nor "-0.0004" beside "+0.53".
        FormatAmountInColumn(static_cast<double>(row.netAmount), m_amountUnit, m_amountText, 2, true);
        PaintCaption(c.fundsLabel, StockInfo::NetAmountCaption() + m_amountText, dx, dy);
    }
    // The alert marks: "0" for a price above the upper alert, "1" below the lower one. A row that
    // has not traded yet has no price to judge: its 0 is below no alert.
    std::string alert;
    // The comparisons are strict, so a price exactly at an alert marks nothing. The empty string
    // is still painted, which keeps the caption's cell in use for each row.
    if (row.price > 0 && row.price > row.alertHigh)
        alert = "0";
    else if (row.price > 0 && row.price < row.alertLow)
        alert = "1";
    PaintCaption(c.chiliLabel, alert, dx, dy);
    if (!row.note.empty()) {
        SetTextColor(c.brokerLabel, Unpack(row.noteColor));
        PaintCaption(c.brokerLabel, row.note, dx, dy);
    }
    if (!row.epsText.empty())
        PaintCaption(c.epsLabel, row.epsText, dx, dy);
    if (const std::string perText = row.ShownPerText(); !perText.empty())
        PaintCaption(c.perLabel, perText, dx, dy);
    if (!row.warningLines.empty())
        PaintAt(c.warningPanel, dx, dy);

    // The bar is split by the sell ratio, green on the left and red on the right. A width of 200
    // and a ratio of 30 give 60 of green and 140 of red. The clamp keeps both widths from going
    // negative.
    const VC_Control* bar = c.linePanel;
    const float ratio = std::clamp(row.sellRatio, 0.0f, 100.0f);
    const float split = static_cast<float>(bar->GetWidth()) * ratio / 100.0f;
    const float barTop = static_cast<float>(bar->GetTop() + dy);
    SetDrawColor(kRed);
    FillRect(static_cast<float>(bar->GetLeft() + dx) + split, barTop, static_cast<float>(bar->GetWidth()) - split,
        static_cast<float>(bar->GetHeight()));
    SetDrawColor(kGreen);
    FillRect(static_cast<float>(bar->GetLeft() + dx), barTop, split, static_cast<float>(bar->GetHeight()));

    // The marks take up a strip of their own, so the detail block starts lower by the height
    // DrawMarks returns, or at its usual place when there are no marks.
    const int marks = row.cowBearFeed ? DrawMarks(list, row, dx, dy) : 0;
    DrawDetailBlock(row, dx, dy + marks);

    // The shade comes after the contents so that it covers them, and before the selection frame so
    // that the frame keeps its full brightness.
    if (row.stale) {
        SetDrawColor(kShade);
        FillRect(static_cast<float>(c.stockBasePanel->GetLeft() + dx), static_cast<float>(c.stockBasePanel->GetTop() + dy),
            static_cast<float>(c.stockBasePanel->GetWidth()), static_cast<float>(row.height));
    }
    // The frame is a top, a stretched middle and a bottom stacked on one another. An extent of 120
    // with a top of 10 leaves 100 for the middle, which counts the bottom as high as the top. A
    // row shorter than both gets a middle of zero height.
    if (row.selected) {
        VC_Control* top = c.stockShinePanels[0];
        VC_Control* middle = c.stockShinePanels[1];
        VC_Control* bottom = c.stockShinePanels[2];
        PaintAt(top, dx, dy);
        const int savedTop = middle->GetTop();
        const int savedHeight = middle->GetHeight();
        const int savedBottomTop = bottom->GetTop();
        middle->SetLeft(top->GetLeft());
        middle->SetTop(top->GetTop() + top->GetHeight());
        middle->SetHeight(std::max(0, row.layoutExtent - 2 * top->GetHeight()));
        PaintAt(middle, dx, dy);
        // This depends on the middle's temporary top and height, so the saved values go back only
        // after the bottom is painted.
        bottom->SetTop(middle->GetTop() + middle->GetHeight());
        PaintAt(bottom, dx, dy);
        middle->SetTop(savedTop);
        middle->SetHeight(savedHeight);
        bottom->SetTop(savedBottomTop);
    }
    // Captions painted outside a row must not write into this row's cells, nor may the pointer
    // outlive the row.
    m_paintingCells = nullptr;
}

// Paints the strip of marks and returns its height, by which the caller moves down what follows.
int ViewStockUI::DrawMarks(VC_Control* list, MyStockInfo& row, int dx, int dy)
{
    Controls& c = m_controls;
    PaintAt(c.tavPanel, dx, dy);
    const int height = c.tavPanel->GetHeight();
    // Each image holds two pictures side by side: level 1 takes u = 0 and level 2 takes u = 0.5.
    // Level 0 paints nothing.
    const std::pair<VC_BitPanel*, int> icons[] = {
        { c.priorityPanel, row.markLevels[MyStockInfo::MarkPriority] },
        { c.birdPanel, row.markLevels[MyStockInfo::MarkBird] },
        { c.crownPanel, row.markLevels[MyStockInfo::MarkCrown] },
        { c.cowPanel, row.markLevels[MyStockInfo::MarkCow] },
    };
    for (const auto& [panel, level] : icons) {
        if (level > 0)
            PaintSprite(panel, static_cast<float>(level - 1) * 0.5f, panel->GetGlyph().v, dx, dy);
    }
    const int cow = row.markLevels[MyStockInfo::MarkCow];
    // The distance is measured as a share of the current price, not of the extreme. At a price of
    // 100 a day's high of 103 gives 0.03 and is marked, while 101 gives 0.01 and is not. The price
    // test comes first to avoid dividing by zero.
    const bool cowCondition = cow == 1 && row.price > 0 && (row.dayHigh - row.price) / row.price > kConditionDistance;
    const bool bearCondition = cow == 2 && row.price > 0 && (row.price - row.dayLow) / row.price > kConditionDistance;
    if (cowCondition || bearCondition) {
        VC_Label* label = c.conditionLabel;
        // The label's own caption serves as the prefix. Without putting it back, the next row
        // would append its text to this row's. The attack and estimate labels take their prefix
        // from the hint instead, which painting leaves alone.
        const std::string caption = label->GetCaption();
        PaintCaption(label, caption + row.conditionText, dx, dy);
        label->SetCaption(caption);
        Canvas& canvas = list->GetCanvas();
        canvas.penColor = cowCondition ? kRed : kGreen;
        // The canvas counts from the list's corner, while the label's position includes the list's
        // own, so that part is subtracted.
        canvas.MoveTo(label->GetLeft() + dx - list->GetLeft(), label->GetTop() + dy - list->GetTop());
        canvas.FrameRect(label->GetWidth(), label->GetHeight());
    }
    const int spades = row.markLevels[MyStockInfo::MarkSpades];
    if (spades > 0)
        PaintSprite(c.spadesPanel, static_cast<float>(spades - 1) * 0.25f, c.spadesPanel->GetGlyph().v, dx, dy);
    if (!row.attackText.empty())
        PaintCaption(c.attackLabel, c.attackLabel->GetHint() + row.attackText, dx, dy);
    if (!row.volumeLabel.empty()) {
        // The figure is rounded to a whole number, 87.6 becoming "88". snprintf cuts off anything
        // longer than 31 characters instead of writing past the buffer.
        char value[32];
        std::snprintf(value, sizeof value, "%.0f", static_cast<double>(row.volumePercent));
        PaintCaption(c.estimateLabel, c.estimateLabel->GetHint() + value, dx, dy);
    }
    VC_BitPanel* star = c.starPanel;
    VC_BitPanel* gold = c.goldPanel;
    const int starWidth = star->GetWidth();
    const int goldWidth = gold->GetWidth();
    const float goldFrame = gold->GetGlyph().width;
    // The gold icons alternate between two neighbouring pictures, the even places using the first
    // and the odd ones the second.
    const auto goldU = [goldFrame](int i) { return (i % 2 == 1) ? goldFrame : 0.0f; };
    // All fifteen places are first painted in their base picture, and the counted icons are then
    // laid over them from the left.
    for (int i = 0; i < kMaxStars; ++i)
        PaintSprite(star, star->GetGlyph().u, kSpriteRow2, dx + i * starWidth, dy);
    for (int i = 0; i < kMaxGold; ++i)
        PaintSprite(gold, goldU(i), kSpriteRow2, dx + kMaxStars * starWidth + i * goldWidth, dy);
    // The size of the count gives how many icons are filled and its sign gives the picture row. A
    // starCount of -3 fills three of five from the negative row, and a barCount of 12 is cut to
    // ten.
    const int stars = std::min(std::abs(row.starCount), kMaxStars);
    const float starRow = row.starCount < 0 ? kSpriteRow1 : 0.0f;
    for (int i = 0; i < stars; ++i)
        PaintSprite(star, star->GetGlyph().u, starRow, dx + i * starWidth, dy);
    const int golds = std::min(std::abs(row.barCount), kMaxGold);
    const float goldRow = row.barCount < 0 ? kSpriteRow1 : 0.0f;
    for (int i = 0; i < golds; ++i)
        PaintSprite(gold, goldU(i), goldRow, dx + kMaxStars * starWidth + i * goldWidth, dy);
    return height;
}

// The centre is stretched to row.detailHeight, which is not measured from the lines painted
// inside. Whoever changes the line heights or the number of lines in DrawDetailBlock must keep
// that value in step, or the text will not fit the frame.
void ViewStockUI::DrawBlockFrame(const MyStockInfo& row, int dx, int dy)
{
    Controls& c = m_controls;
    VC_Control* top = c.blockTopPanel;
    VC_Control* centre = c.blockCenPanel;
    VC_Control* bottom = c.blockBtmPanel;
    const int savedCentreTop = centre->GetTop();
    const int savedCentreHeight = centre->GetHeight();
    const int savedBottomTop = bottom->GetTop();
    PaintAt(top, dx, dy);
    centre->SetTop(top->GetTop() + top->GetHeight());
    centre->SetHeight(std::max(0, row.detailHeight));
    PaintAt(centre, dx, dy);
    bottom->SetTop(centre->GetTop() + centre->GetHeight());
    PaintAt(bottom, dx, dy);
    centre->SetTop(savedCentreTop);
    centre->SetHeight(savedCentreHeight);
    bottom->SetTop(savedBottomTop);
}

// Here line is a distance in pixels from the top of the block, not a count. It starts where the
// caller's last line ended, and the place below the last cell is returned.
int ViewStockUI::DrawBondLines(const MyStockInfo& row, int dx, int dy, int line)
{
    Controls& c = m_controls;
    for (const StockCell& cell : row.cells) {
        std::string caption = cell.title + cell.key + " ";
        caption += cell.active ? GetString(kListedText) + " " + cell.value : GetString(kNotListedText);
        PaintCaption(c.paramLabel, caption, dx, dy + line);
        line += c.histTimeLabel->GetHeight();
    }
    return line;
}

// Shows one kind of detail, in the order history, signals, cells. A row with history shows no
// signals even if it has some, but its cells follow below the history.
void ViewStockUI::DrawDetailBlock(MyStockInfo& row, int dx, int dy)
{
    Controls& c = m_controls;
    const int lineHeight = c.histTimeLabel->GetHeight();
    int line = 0;
    if (!row.history.empty()) {
        DrawBlockFrame(row, dx, dy);
        for (const RowHistory& entry : row.history) {
            if (entry.date == kNoDate)
                continue;
            if (entry.showDate) {
                VC_Control* separator = c.histSeperatePanel;
                // The separator is painted twice, the second time moved right by the width of the
                // date and of one separator, so that the two stand on either side of the date.
                PaintAt(separator, dx, dy + line);
                PaintAt(separator, dx + c.histSeperateLabel->GetWidth() + separator->GetWidth(), dy + line);
                PaintCaption(c.histSeperateLabel, entry.date, dx, dy + line);
                line += c.histSeperateLabel->GetHeight();
            }
            // A change that shows as 0.00 has no sign, no mark and no colour.
            const int sign = ShownSign(entry.change, 2);
            const ColorF colour = sign > 0 ? kRed : sign < 0 ? kGreen : kWhite;
            // The percentage is zeroed along with the change. A change of 0.004 on a price of 0.50
            // is 0.8 percent, which would contradict the 0.00 beside it.
            std::string spread = GetString(kChangeFormat, ShownValue(entry.change, 2), sign == 0 ? 0.0 : ShownValue(entry.changePercent, 2));
            if (sign > 0)
                spread += GetString(kRiseMark);
            else if (sign < 0)
                spread += GetString(kFallMark);
            SetTextColor(c.histPriceLabel, colour);
            SetTextColor(c.histSpreadLabel, colour);
            PaintCaption(c.histTimeLabel, entry.time, dx, dy + line);
            PaintCaption(c.histPriceLabel, GetString(kNumberFormat, static_cast<double>(entry.price)), dx, dy + line);
            PaintCaption(c.histSpreadLabel, spread, dx, dy + line);
            line += lineHeight;
            // The first text decides whether the extra line exists; a second text on its own is
            // not shown and takes no height.
            if (!entry.text1.empty()) {
                PaintCaption(c.hitMessageLabel, entry.text1, dx, dy + line);
                PaintCaption(c.hitBeanLabel, entry.text2, dx, dy + line);
                line += lineHeight;
            }
        }
        DrawBondLines(row, dx, dy, line);
    } else if (!row.signalTextIds.empty()) {
        DrawBlockFrame(row, dx, dy);
        const ColorF colour = row.signalKind == 0 ? kRed : row.signalKind == 1 ? kGreen : kWhite;
        VC_BitPanel* dot = c.dotPanel;
        // The tint is applied once for the whole list of signals and removed after the loop, so
        // the shared dot gets its own colour back.
        const ImageProperty savedDot = dot->GetGlyph();
        ImageProperty tinted = savedDot;
        tinted.color = colour;
        dot->SetGlyph(tinted);
        SetTextColor(c.paramLabel, colour);
        for (size_t i = 0; i < row.signalTextIds.size(); ++i) {
            PaintAt(dot, dx, dy + line);
            // The change from the open is formatted at each paint, so it follows the price, while
            // the other signals use their stored texts. If there are fewer texts than ids, the dot
            // is painted with an empty caption.
            const std::string caption = row.signalTextIds[i] == kChangeFromOpenText
                ? GetString(kChangeFromOpenText, static_cast<double>(row.ChangeFromOpen()))
                : (i < row.signalTexts.size() ? row.signalTexts[i] : std::string());
            PaintCaption(c.paramLabel, caption, dx, dy + line);
            line += lineHeight;
        }
        dot->SetGlyph(savedDot);
    } else if (!row.cells.empty()) {
        DrawBlockFrame(row, dx, dy);
        DrawBondLines(row, dx, dy, line);
    }
}

// Draws the intraday sketch inside the chart panel, which the caller has already moved to the row.
// Prices are placed on an axis with equal room above and below its centre, the bars are turned
// into vertex lists in one pass, and the lists are then drawn in batches.
void ViewStockUI::DrawRowDetail(VC_Control* chart, MyStockInfo& row)
{
    // A stock without a reference price has no limits either: its chart stands around the day's own
    // prices, and nothing on it rises or falls.
    const bool referenced = HasReference(row.referencePrice);
    // Leaving here is harmless to the shared label and the cells, as neither has been touched yet.
    if (referenced ? row.limitUpPrice - row.limitDownPrice <= 0 : !(row.dayHigh > 0))
        return;
    const float left = static_cast<float>(chart->GetLeft());
    const float top = static_cast<float>(chart->GetTop());
    const float width = static_cast<float>(chart->GetWidth());
    const float height = static_cast<float>(chart->GetHeight());
    const double reference = AxisCentre(row.referencePrice, row.dayHigh, row.dayLow, row.price);
    // Before the first trade, or while the day stays at its centre, the sketch still spans a percent
    // around it: its top, middle and bottom never read one price.
    double spread = UnmovedHalfRange(reference, row.dayHigh, row.dayLow);
    // The farther extreme sets both halves, which keeps the centre price on the middle line. With
    // a centre of 100, a high of 103 and a low of 99, the spread is 3 and the axis runs from 103
    // to 97.
    if (!(spread > 0))
        spread = std::max(std::fabs(row.dayHigh - reference), std::fabs(row.dayLow - reference));
    const double highest = reference + spread;
    const double lowest = reference - spread;
    const double range = highest - lowest;
    // With no range (no move from the reference yet) every price lies on the middle line.
    const auto yOf = [&](double value) {
        // y grows downwards. On that axis and a height of 60, 103 lies at 0, 100 at 30, 99 at 40
        // and 97 at 60.
        return range > 0 ? static_cast<float>((highest - value) * height / range) : height * 0.5f;
    };
    // At a width of 270 a regular session gives one pixel a minute, so a bar at 10:30 stands 90
    // pixels from the left.
    const float scale = width / (row.isEmerging ? kEmergingSessionSeconds : kSessionSeconds);

    VC_Label* number = m_controls.numLabel;
    const double gridValues[3] = { highest, reference, lowest };
    const ColorF gridColours[3] = { referenced ? kRed : kWhite, kWhite, referenced ? kGreen : kWhite };
    const int savedNumberTop = number->GetTop();
    for (int i = 0; i < 3; ++i) {
        const float y = top + static_cast<float>(i) * height * 0.5f;
        SetDrawColor(kGrid);
        DrawLine(left, y, left + width, y, 1.0f);
        // The number is centred on its grid line. The line's y already includes the row's place,
        // so the caption is painted without a further offset.
        number->SetTop(static_cast<int>(y) - number->GetHeight() / 2);
        SetTextColor(number, gridColours[i]);
        PaintCaption(number, GetString(kNumberFormat, gridValues[i]), 0, 0);
    }
    number->SetTop(savedNumberTop);

    const float mid = height * 0.5f;
    // The lists are members, cleared for each row, so their storage can be reused from one row to
    // the next.
    m_linePoints.clear();
    m_fillVertices.clear();
    m_segmentVertices.clear();
    // Colours go by the side of the middle line: a larger y lies lower, hence below the reference
    // and green.
    const auto sideColour = [&](float y) { return !referenced ? kWhite : y > mid ? kGreen : kRed; };
    const auto fillVertex = [&](float x, float y, const ColorF& colour, float alpha) {
        ColorF faded = colour;
        faded.a = alpha;
        m_fillVertices.push_back(ColorVertex::At(left + x, top + y, faded));
    };
    const auto segment = [&](float x0, float y0, float x1, float y1, const ColorF& colour) {
        m_segmentVertices.push_back(ColorVertex::At(left + x0, top + y0, colour));
        m_segmentVertices.push_back(ColorVertex::At(left + x1, top + y1, colour));
    };
    bool havePrevious = false;
    float previousX = 0, previousY = 0;
    double previousClose = 0;
    for (const KBarRecord& bar : row.bars) {
        const float seconds = BarSeconds(bar);
        const float x = (seconds + 0.005f) * scale;
        const float yClose = yOf(bar.close);
        m_linePoints.push_back({ left + x, top + yOf(bar.averagePrice) });
        // The first bar has nothing to connect to, and a bar before 09:00 or without a readable
        // time falls left of the chart, so neither gets a line leading to it.
        if (havePrevious && x >= 0) {
            // A point exactly on the middle line counts as belonging to both sides. What remains
            // for the other branch lies strictly on opposite sides, so its division cannot be by
            // zero.
            const bool sameSide = (previousY <= mid && yClose <= mid) || (previousY >= mid && yClose >= mid);
            if (sameSide) {
                ColorF colour = bar.close > reference ? kRed : bar.close < reference ? kGreen : kWhite;
                // The reference is rounded to float to match the precision of the close. A line
                // that returns to the reference keeps the colour of the side it came from.
                if (bar.close == static_cast<float>(reference))
                    colour = previousClose < reference ? kGreen : previousClose > reference ? kRed : kWhite;
                if (!referenced)
                    colour = kWhite;
                segment(previousX, previousY, x, yClose, colour);
            } else {
                // The line is cut where it meets the middle. From (90, 20) to (93, 50) with the
                // middle at 30, t is 10 / 30 and the cut falls at x = 91.
                const float t = (mid - previousY) / (yClose - previousY);
                const float crossX = previousX + t * (x - previousX);
                segment(previousX, previousY, crossX, mid, sideColour(previousY));
                segment(crossX, mid, x, yClose, sideColour(yClose));
                // Two points in the same place, one in each colour and both fully transparent, let
                // the fill change colour on the middle line without one side running into the
                // other.
                fillVertex(crossX, mid, sideColour(previousY), 0.0f);
                fillVertex(crossX, mid, sideColour(yClose), 0.0f);
            }
        }
        const ColorF fill = !referenced ? kWhite : bar.close > reference ? kRed : kGreen;
        // The fill grows stronger with distance from the middle. At a height of 60, a distance of
        // 15 gives 127 of 255, about half, and the edge at 30 gives 255. The outer min holds
        // anything beyond the edge at full strength.
        const float alpha = height > 0 ? std::min(255.0f, std::floor(511.0f * std::fabs(yClose - mid) / height)) / 255.0f : 0.0f;
        fillVertex(x, yClose, fill, alpha);
        fillVertex(x, mid, fill, 0.0f);
        havePrevious = true;
        previousX = x;
        previousY = yClose;
        previousClose = bar.close;
    }
    // Later drawing covers earlier: the price line, the fill, the dashed line at the opening
    // price, and on top the white line of average prices.
    DrawColorLines(m_segmentVertices, 1.0f);
    DrawColorVertices(m_fillVertices.data(), static_cast<int>(m_fillVertices.size()), 5);
    const float openY = top + yOf(row.OpenPrice());
    SetDrawColor(kOpenLine);
    DrawDashedLine(left, openY, left + width, openY, 1.0f, 30);
    if (!m_linePoints.empty()) {
        SetDrawColor(kWhite);
        DrawLineStrip(m_linePoints, 1.0f);
    }
}
