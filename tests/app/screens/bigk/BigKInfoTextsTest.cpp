// The big-K info texts as HTML bodies, over a small string table whose texts show their arguments
// plainly: the change marks, the legend with each overlay, the function lines, the institutional
// nets, the real-time line with and without a previous close, and the day's description.
#include "screens/bigk/BigKInfoTexts.h"

#include "tests/support/StringTableFixture.h"

#include "Plinth/base/LineBreak.h"
#include "shell/BarIndicators.h"

#include <cctype>
#include <string_view>
#include <tuple>

#include <string>
#include <utility>
#include <vector>

namespace {

class BigKInfoTexts : public StringTableFixture {
protected:
    void SetUp() override
    {
        LoadTexts("1\tup\t^\t^\n"
                  "2\tdown\tv\tv\n"
                  "3\teven\t=\t=\n"
                  "9\t%.2f\t%.2f\t%.2f\n"
                  "16\t%d\t%d\t%d\n"
                  "35\t x10K\tW\tW\n"
                  "36\t x100M\tY\tY\n"
                  "52\tbuy \tB \tB \n"
                  "53\tsell \tS \tS \n"
                  "58\t%.2fY\t%.2fY\t%.2fY\n"
                  "110\t[=%.2f]\t[=%.2f]\t[=%.2f]\n"
                  "111\t[+%.2f]\t[+%.2f]\t[+%.2f]\n"
                  "112\t[-%.2f]\t[-%.2f]\t[-%.2f]\n"
                  "115\t<font color=\"%s\">%s</font>\t<font color=\"%s\">%s</font>\t<font color=\"%s\">%s</font>\n"
                  "121\t%s O%s H%s L%s C%s \t%s O%s H%s L%s C%s \t%s O%s H%s L%s C%s \n"
                  "122\tvol %s\tvol %s\tvol %s\n"
                  "123\tO%s H%s L%s A%s\tO%s H%s L%s A%s\tO%s H%s L%s A%s\n"
                  "133\tO%s H%s L%s V%s\tO%s H%s L%s V%s\tO%s H%s L%s V%s\n"
                  "124\t%s|%s|%s|%s\t%s|%s|%s|%s\t%s|%s|%s|%s\n"
                  "125\tMACD %s %s %s\tMACD %s %s %s\tMACD %s %s %s\n"
                  "126\tKD %s %s %s\tKD %s %s %s\tKD %s %s %s\n"
                  "131\tDMI %s %s %s\tDMI %s %s %s\tDMI %s %s %s\n"
                  "1340\tB1\tB1\tB1\n"
                  "1341\tB2\tB2\tB2\n"
                  "1342\tK\tK\tK\n"
                  "1343\t(%s %s %s %s %s)\t(%s %s %s %s %s)\t(%s %s %s %s %s)\n"
                  "138\tamount %.2f\tamount %.2f\tamount %.2f\n"
                  "296\tBias\tBias\tBias\n"
                  "7001\t#a00000\t#a00000\t#a00000\n"
                  "7002\t#b00000\t#b00000\t#b00000\n"
                  "7003\t#c00000\t#c00000\t#c00000\n"
                  "7004\t#d00000\t#d00000\t#d00000\n"
                  "7013\t#bbbbbb\t#bbbbbb\t#bbbbbb\n"
                  "7014\t#cccccc\t#cccccc\t#cccccc\n"
                  "7026\t#e84a4a\t#e84a4a\t#e84a4a\n"
                  "7031\t#eeeeee\t#eeeeee\t#eeeeee\n"
                  "7201\t{%s MA%d %.2f%s}\t{%s MA%d %.2f%s}\t{%s MA%d %.2f%s}\n"
                  "8228\test\test\test");
    }

    static KBarRecord Bar(float open, float close)
    {
        KBarRecord bar;
        bar.label = "03/12";
        bar.open = open;
        bar.close = close;
        bar.high = std::max(open, close) + 1;
        bar.low = std::min(open, close) - 1;
        return bar;
    }
    static BigKOverlays None() { return { false, false, false, false, false, false, false }; }
};

TEST_F(BigKInfoTexts, TheLegendHeadIsColouredByTheBarsDirectionAndItsDateIsEscaped)
{
    KBarRecord bar = Bar(100, 102);
    bar.label = "<03/12>";
    EXPECT_EQ(BigKPriceLegend(bar, nullptr, None()),
        "<center></center>&lt;03/12&gt; O[+100.00] H[+103.00] L[+99.00] C[+102.00] ");
    EXPECT_EQ(BigKPriceLegend(Bar(102, 100), nullptr, None()),
        "<center></center>03/12 O[-102.00] H[-103.00] L[-99.00] C[-100.00] ");
    EXPECT_EQ(BigKPriceLegend(Bar(100, 100), nullptr, None()),
        "<center></center>03/12 O[=100.00] H[=101.00] L[=99.00] C[=100.00] ");
}

TEST_F(BigKInfoTexts, EachOverlayAddsItsItemWithChangeMarks)
{
    KBarRecord previous = Bar(100, 101), bar = Bar(101, 103);
    previous.ma = { 100, 99, 98, 0, 0, 0 };
    bar.ma = { 101, 99, 97.5f, 0, 0, 0 };
    bar.bollUpper1 = 110;
    bar.bollLower1 = 90;
    previous.bollUpper1 = 108;
    previous.bollLower1 = 92;
    bar.sar = 95.5;
    const std::string head = "<center></center>03/12 O[+101.00] H[+104.00] L[+100.00] C[+103.00] ";
    struct Case {
        const char* name;
        BigKOverlays on;
        std::string items;
    };
    const Case cases[] = {
        { "short averages: up, unchanged, down; the missing long ones give nothing",
            { true, true, false, false, false, false, false },
            "{#a00000 MA5 101.00^}{#b00000 MA10 99.00=}{#c00000 MA20 97.50v}" },
        { "an EMA not yet there", { false, false, true, false, false, false, false },
            "<font color=\"#eeeeee\">23EMA\u00A0- </font> " },
        { "the band's middle compares the middles, under the band's name", { false, false, false, true, false, false, false },
            "(#bbbbbb B1 110.00^ 100.00= 90.00v)" },
        { "the SAR", { false, false, false, false, false, false, true }, "<font color=\"#ff8080\">SAR\u00A095.50" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigKPriceLegend(bar, &previous, c.on), head + c.items) << c.name;
    // Without a previous bar every mark is the unchanged one.
    EXPECT_EQ(BigKPriceLegend(bar, nullptr, cases[0].on),
        head + "{#a00000 MA5 101.00=}{#b00000 MA10 99.00=}{#c00000 MA20 97.50=}");
    // The first bar that holds an average has none before it to have risen from: the bar before's
    // 0 is no figure, price and volume averages alike.
    previous.ma = { 100, 99, 0, 0, 0, 0 };
    EXPECT_EQ(BigKPriceLegend(bar, &previous, cases[0].on),
        head + "{#a00000 MA5 101.00^}{#b00000 MA10 99.00=}{#c00000 MA20 97.50=}");
    bar.volumeMa = { 1000, 900, 0, 0, 0, 0 };
    previous.volumeMa = { 1100, 0, 0, 0, 0, 0 };
    EXPECT_EQ(BigKFunctionInfo(0, bar, &previous, cases[0].on, true),
        "vol " + std::to_string(bar.volume) + "{#a00000 MA5 1000.00v}{#b00000 MA10 900.00=}");
}

TEST_F(BigKInfoTexts, FunctionLines)
{
    KBarRecord previous = Bar(100, 101), bar = Bar(101, 103);
    bar.amount = 1234.5;
    bar.volume = 5678;
    bar.volumeMa = { 1000, 0, 0, 0, 0, 0 };
    previous.volumeMa = { 1100, 0, 0, 0, 0, 0 };
    bar.kValue = 80;
    bar.dValue = 70;
    previous.kValue = 75;
    previous.dValue = 70;
    bar.atr14 = 12.345f;
    bar.bias20 = -1.5f;
    bar.ma[2] = 104.5f; // the 20-bar average the bias is measured against
    const BigKOverlays shortOn { true, false, false, false, false, false, false };
    struct Case {
        const char* name;
        int function;
        bool future;
        std::string body;
    };
    const Case cases[] = {
        { "index volume: the amount, then the averages with the unit", 0, false, "amount 1234.50 {#a00000 MA5 1000.00Yv}" },
        { "future volume: contracts, no unit", 0, true, "vol 5678{#a00000 MA5 1000.00v}" },
        { "KD with J = 3K - 2D", 1, false, "KD K\u00A080.00^ D\u00A070.00= J\u00A0100.00^" },
        { "ATR", 8, false, "ATR\u00A0<font color=\"#e8f589\">12.35</font>" },
        { "bias", 9, false, "Bias\u00A0<font color=\"#e84a4a\">-1.50%</font>" },
        { "the trend boxes have no line", 10, false, "" },
        { "no institutional nets on the future", 5, true, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigKFunctionInfo(c.function, bar, &previous, shortOn, c.future), c.body) << c.name;
}

// Before its history is long enough a bar holds no band, no SAR, no oscillator: the legend and the
// function lines show "--" for each such figure (never 0.00 as if the band stood at 0), and the
// first bar that has one is compared with nothing.
TEST_F(BigKInfoTexts, FiguresABarHasNoValueForYetShowNone)
{
    const KBarRecord early = Bar(20000, 20010); // the indicator routines left every figure at 0
    KBarRecord banded = Bar(20010, 20020);
    banded.bollUpper1 = 20100;
    banded.bollLower1 = 19900;
    banded.bandUpper = 20080;
    banded.bandMiddle = 20015;
    banded.bandLower = 19950;
    const std::string earlyHead = "<center></center>03/12 O[+20000.00] H[+20011.00] L[+19999.00] C[+20010.00] ";
    const std::string bandedHead = "<center></center>03/12 O[+20010.00] H[+20021.00] L[+20009.00] C[+20020.00] ";
    struct Case {
        const char* name;
        BigKOverlays on;
        const KBarRecord* bar;
        std::string items;
    };
    const Case legends[] = {
        // Each band under its own name: the legend can show all three at once.
        { "Bollinger band 1", { false, false, false, true, false, false, false }, &early, "(#bbbbbb B1 -- -- --)" },
        { "Bollinger band 2", { false, false, false, false, true, false, false }, &early, "(#bbbbbb B2 -- -- --)" },
        { "the Keltner channel", { false, false, false, false, false, true, false }, &early, "(#cccccc K -- -- --)" },
        { "the SAR", { false, false, false, false, false, false, true }, &early, "<font color=\"#ff8080\">SAR\u00A0--" },
        { "the first band is compared with no band before it", { false, false, false, true, false, false, false }, &banded,
            "(#bbbbbb B1 20100.00= 20000.00= 19900.00=)" },
    };
    for (const Case& c : legends)
        EXPECT_EQ(BigKPriceLegend(*c.bar, &early, c.on), (c.bar == &early ? earlyHead : bandedHead) + c.items) << c.name;
    const struct {
        int function;
        std::string body;
    } lines[] = {
        { 1, "KD K\u00A0-- D\u00A0-- J\u00A0--" },
        { 2, "MACD -- -- --" },
        { 4, "DMI -- -- --" },
        { 8, "ATR\u00A0<font color=\"#e8f589\">--</font>" },
        { 9, "Bias\u00A0<font color=\"#e84a4a\">--</font>" },
    };
    for (const auto& line : lines)
        EXPECT_EQ(BigKFunctionInfo(line.function, early, nullptr, None(), true), line.body) << line.function;
}

TEST_F(BigKInfoTexts, InstitutionalNetsInThousands)
{
    KBarRecord bar = Bar(100, 101);
    bar.foreignNet = -1234.5;
    bar.investmentNet = 0;
    bar.selfEmployNet = 250000;
    EXPECT_EQ(BigKFunctionInfo(5, bar, nullptr, None(), false), "S\u00A0-123.45W ");
    EXPECT_EQ(BigKFunctionInfo(6, bar, nullptr, None(), false), "") << "a net of 0 says nothing";
    EXPECT_EQ(BigKFunctionInfo(7, bar, nullptr, None(), false), "B\u00A02.50Y ");
}

TEST_F(BigKInfoTexts, TheRealtimeLine)
{
    KBarRecord minute;
    minute.label = "10:31";
    minute.close = 20400;
    minute.averagePrice = 20350;
    minute.amount = 3.5;
    struct Case {
        const char* name;
        float close;
        float previousClose;
        std::string line;
    };
    const Case cases[] = {
        { "above the previous close", 20400, 20300,
            "10:31|<font color=\"#e13b3b\">20400.00 +100.00(+0.49%)^</font> |<font color=\"#e13b3b\">20350.00</font>|"
            "<font color=\"#ffffff\">3.50Y</font>" },
        { "on it: white, no mark, no plus", 20300, 20300,
            "10:31|<font color=\"#ffffff\">20300.00 0.00(0.00%)</font> |<font color=\"#e13b3b\">20350.00</font>|"
            "<font color=\"#ffffff\">3.50Y</font>" },
        { "no previous close yet: no change", 20400, 0,
            "10:31|<font color=\"#ffffff\">20400.00 --(--)</font> |<font color=\"#ffffff\">20350.00</font>|"
            "<font color=\"#ffffff\">3.50Y</font>" },
    };
    for (const Case& c : cases) {
        minute.close = c.close;
        EXPECT_EQ(BigKRealtimeInfo(minute, c.previousClose, false), c.line) << c.name;
    }
    minute.volume = 42;
    minute.close = 20200;
    EXPECT_EQ(BigKRealtimeInfo(minute, 20300, true),
        "10:31|<font color=\"#31a931\">20200.00 -100.00(-0.49%)v</font> |<font color=\"#e13b3b\">20350.00</font>|42");
}

// With the shipped texts the change's arrow and the average's caption after it stand a space apart
// ("▲ 均價"), never run together as one word.
TEST_F(BigKInfoTexts, TheRealtimeLinesArrowStandsApartFromTheAverage)
{
    ASSERT_TRUE(LoadShippedTable());
    SetStringLanguage(1);
    KBarRecord minute;
    minute.label = "10:31";
    minute.close = 20400;
    minute.averagePrice = 20350;
    const std::string line = BigKRealtimeInfo(minute, 20300, false);
    EXPECT_NE(line.find("\xE2\x96\xB2</font> \xE5\x9D\x87"), std::string::npos) << line;
}

TEST_F(BigKInfoTexts, TheDayDescriptionWithTheEstimateWhileItIsAboveTheAmount)
{
    BigKDayFigures day;
    day.previousClose = 100;
    day.open = 101;
    day.high = 103;
    day.low = 100;
    day.totalAmount = 250000000;
    day.quoteAmount = 2.5;
    day.estimatedAmount = 2;
    EXPECT_EQ(BigKRealtimeDescription(day, false),
        (std::vector<std::string> { "<b>", "O[+101.00] H[+103.00] L[=100.00] A2.50Y", "</b>" }));
    day.estimatedAmount = 6.25;
    const auto lines = BigKRealtimeDescription(day, false);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "est\u00A0<font color=\"#FFDD00\">:\u00A06.25Y</font>");
    day.sessionVolume = 91234;
    EXPECT_EQ(BigKRealtimeDescription(day, true),
        (std::vector<std::string> { "<b>", "O[+101.00] H[+103.00] L[=100.00] V91234", "</b>" }))
        << "the future's session volume, named a volume, never an estimate line";
}

// A shipped line as the HTML viewer reads it: the entities of a word joiner and a no-break space
// decoded.
std::string AsRead(std::string line)
{
    for (const auto& [entity, character] : { std::pair<std::string, std::string> { "&#x2060;", "\xE2\x81\xA0" }, { "&#xA0;", "\xC2\xA0" } }) {
        for (std::size_t at = line.find(entity); at != std::string::npos; at = line.find(entity, at + character.size()))
            line.replace(at, entity.size(), character);
    }
    return line;
}

// A caption of several characters as a line keeps it whole: a word joiner between each two.
std::string Joined(const std::string& caption)
{
    std::string joined;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (i > 0 && (static_cast<unsigned char>(caption[i]) & 0xC0) != 0x80)
            joined += "\xE2\x81\xA0";
        joined += caption[i];
    }
    return joined;
}

// In the shipped texts of the charts' information lines a caption is bound to its figure and kept
// whole, so that a narrow box wraps the line between two items, never inside "成交值" ("成交" over
// "值 5706.26億"), between it and its amount or between "低" and its price; both languages.
TEST_F(BigKInfoTexts, TheShippedInformationLinesBindEachCaptionToItsFigure)
{
    ASSERT_TRUE(LoadShippedTable());
    const struct {
        int text;
        std::vector<std::string> captions;
    } cases[] = {
        { 121, { "\xE9\x96\x8B", "\xE9\xAB\x98", "\xE4\xBD\x8E", "\xE6\x94\xB6" } },
        { 122, { "\xE6\x88\x90\xE4\xBA\xA4\xE9\x87\x8F" } },
        { 123, { "\xE9\x96\x8B", "\xE9\xAB\x98", "\xE4\xBD\x8E", "\xE6\x88\x90\xE4\xBA\xA4\xE5\x80\xBC" } },
        { 133, { "\xE9\x96\x8B", "\xE9\xAB\x98", "\xE4\xBD\x8E", "\xE6\x88\x90\xE4\xBA\xA4\xE9\x87\x8F" } },
        { 138, { "\xE6\x88\x90\xE4\xBA\xA4\xE5\x80\xBC" } },
    };
    for (const int language : { 1, 2 }) {
        SetStringLanguage(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.text) + " in language " + std::to_string(language));
            const std::string line
                = AsRead(c.text == 138 ? GetString(c.text, 1224.13) : GetString(c.text, "03/12", "19.65", "601.00", "19.60", "70911"));
            for (const std::string& traditional : c.captions) {
                // The simplified texts write 開 as 开; the other captions are the same in both.
                std::string caption = traditional;
                if (language == 2 && caption == "\xE9\x96\x8B")
                    caption = "\xE5\xBC\x80";
                const std::string joined = Joined(caption);
                const std::size_t at = line.find(joined);
                ASSERT_NE(at, std::string::npos) << caption << " whole in " << line;
                for (std::size_t inside = at + 1; inside < at + joined.size(); ++inside) {
                    if ((static_cast<unsigned char>(line[inside]) & 0xC0) != 0x80) {
                        EXPECT_FALSE(MayBreakAt(line, inside)) << caption << " parts inside itself in " << line;
                    }
                }
                EXPECT_FALSE(MayBreakAt(line, at + joined.size())) << caption << " parts from its figure in " << line;
            }
        }
    }
    SetStringLanguage(1);
}

// The line's text as laid out, without its tags.
std::string Untagged(const std::string& line)
{
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '<') {
            const std::size_t end = line.find('>', i);
            if (end == std::string::npos)
                break;
            i = end;
            continue;
        }
        text += line[i];
    }
    return text;
}

// Where the caption stands in the line, its characters possibly joined by word joiners: [start, end).
std::pair<std::size_t, std::size_t> FindCaption(const std::string& line, const std::string& caption, std::size_t from = 0)
{
    static const std::string joiner = "\xE2\x81\xA0";
    for (std::size_t start = line.find(caption.substr(0, 1), from); start != std::string::npos; start = line.find(caption.substr(0, 1), start + 1)) {
        std::size_t at = start;
        std::size_t i = 0;
        while (i < caption.size() && at < line.size()) {
            if (line[at] == caption[i]) {
                ++at;
                ++i;
            } else if (i > 0 && (static_cast<unsigned char>(caption[i]) & 0xC0) != 0x80 && line.compare(at, joiner.size(), joiner) == 0) {
                at += joiner.size();
            } else {
                break;
            }
        }
        if (i == caption.size())
            return { start, at };
    }
    return { std::string::npos, std::string::npos };
}

// No line break inside (start, end]: where the line builder would look for one (after a character of
// several bytes or a space, before a sign or an opening bracket) the text refuses it.
void ExpectBound(const std::string& line, std::size_t start, std::size_t end, const std::string& what)
{
    for (std::size_t q = start + 1; q <= end && q < line.size(); ++q) {
        if ((static_cast<unsigned char>(line[q]) & 0xC0) == 0x80)
            continue;
        const bool afterWide = (static_cast<unsigned char>(line[q - 1]) & 0x80) != 0 || line[q - 1] == ' ';
        const bool beforeSign = std::string_view("\t\r\n(-{[").find(line[q]) != std::string_view::npos;
        if (afterWide || beforeSign) {
            EXPECT_FALSE(MayBreakAt(line, q)) << what << " parts at byte " << q - start << " in " << line;
        }
    }
}

// With the shipped texts every caption of the big-K charts' legend, function lines and day
// description stands bound to the figure after it and whole ("中" never over "22042.45", "22日均"
// never over its average, "乖離" never over "率 1.50%"), in both languages; a figure's lots stay with
// it.
TEST_F(BigKInfoTexts, TheShippedIndicatorLinesBindEachCaptionToItsFigure)
{
    ASSERT_TRUE(LoadShippedTable());
    KBarRecord previous = Bar(22000, 22010), bar = Bar(22010, 22042.45f);
    for (KBarRecord* b : { &previous, &bar }) {
        b->ma = { 22001, 21990, 21980, 21950, 21900, 21800 };
        b->volumeMa = { 3000, 3100, 3200, 3300, 3400, 3500 };
        b->ema23 = 21995;
        b->bollUpper1 = b->bollUpper2 = 22300;
        b->bollLower1 = b->bollLower2 = 21784.9f;
        b->bandUpper = 22250;
        b->bandMiddle = 22042.45f;
        b->bandLower = 21834.9f;
        b->sar = 21700;
        b->kValue = 80;
        b->dValue = 70;
        b->macdFast = 1;
        b->macdSignal = 12.5f;
        b->macdHistogram = -3.25f;
        b->rsiShort = { 61.2f, 1, 1 };
        b->rsiLong = { 55.4f, 1, 1 };
        b->plusDi = 31.5f;
        b->minusDi = 22.25f;
        b->adx = 18;
        b->atr14 = 180.5f;
        b->bias20 = -1.5f;
        b->foreignNet = -2345.67;
        b->amount = 3120.45;
        b->volume = 91234;
    }
    const BigKOverlays all { true, true, true, true, true, true, true };
    for (const int language : { 1, 2 }) {
        SetStringLanguage(language);
        SCOPED_TRACE("language " + std::to_string(language));
        std::vector<std::string> lines = { Untagged(AsRead(BigKPriceLegend(bar, &previous, all))) };
        for (int function = 0; function <= 9; ++function)
            lines.push_back(Untagged(AsRead(BigKFunctionInfo(function, bar, &previous, all, false))));
        lines.push_back(Untagged(AsRead(BigKFunctionInfo(0, bar, &previous, all, true))));
        BigKDayFigures day;
        day.previousClose = 22000;
        day.open = day.high = day.low = 22010;
        day.totalAmount = 3.1e11;
        day.quoteAmount = 3100;
        day.estimatedAmount = 4200;
        for (const std::string& line : BigKRealtimeDescription(day, false))
            lines.push_back(Untagged(AsRead(line)));
        std::string all_lines;
        for (const std::string& line : lines)
            all_lines += line + "\n";
        const std::string trimmed53 = GetString(53).substr(0, GetString(53).find(' '));
        const std::string signal = language == 1 ? "\xE8\xA8\x8A\xE8\x99\x9F" : "\xE4\xBF\xA1\xE5\x8F\xB7"; // 訊號 / 信号
        const std::vector<std::string> captions = { "\xE4\xB8\x8A", "\xE4\xB8\xAD", "\xE4\xB8\x8B", // 上 中 下
            "MA5", "MA240", "23EMA", "SAR", "K", "D", "J", "DIF", signal, "\xE6\x9F\xB1", // 柱
            "RSI" + std::to_string(GetRsiShortPeriod()), "+DI", "-DI", "ADX", "ATR", GetString(296), trimmed53,
            GetString(8228).substr(0, GetString(8228).find(' ')) };
        for (const std::string& caption : captions) {
            bool found = false;
            for (const std::string& line : lines) {
                for (auto [start, end] = FindCaption(line, caption); start != std::string::npos;
                     std::tie(start, end) = FindCaption(line, caption, end)) {
                    // Only a caption that a figure follows (past spaces, tags and colons).
                    std::size_t next = end;
                    while (next < line.size()) {
                        if (line.compare(next, 2, "\xC2\xA0") == 0)
                            next += 2;
                        else if (line[next] == ' ' || line[next] == ':')
                            ++next;
                        else
                            break;
                    }
                    if (next >= line.size() || !(std::isdigit(static_cast<unsigned char>(line[next])) || line[next] == '-'))
                        continue;
                    found = true;
                    ExpectBound(line, start, next, caption);
                }
            }
            EXPECT_TRUE(found) << caption << " with a figure in\n" << all_lines;
        }
    }
    SetStringLanguage(1);
}

} // namespace
