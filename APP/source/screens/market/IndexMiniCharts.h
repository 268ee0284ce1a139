#pragma once
// The three index mini charts with their quote lines (the exchange index, the OTC index and the
// index future) as the index mini-chart screen and the market overview both show them: the
// controls of the screen's layout, the charts' data, the four stream subscriptions that feed them
// and the draw handlers. The two screens differ in two rules only, given as the style: where the
// middle line lies, and whether the index future's range widens when the day's high and low lie
// equally far from the reference.
#include "screens/market/MiniChartData.h"
#include "ui/StreamLook.h"

#include <array>
#include <string>
#include <vector>

class ChartPainter;
class CustomUI;
class ScreenSubscriptions;
class SubscribedFuture;
class VC_Control;
class VC_HTMLViewer;

struct MiniChartStyle {
    // The middle line at the exact half of the panel (else the integer half).
    bool exactMiddle { false };
    // The index future's range is widened also around equal deviations.
    bool widenEqualFutureRange { false };
};

class IndexMiniCharts {
public:
    enum Chart : int { Tse = 0, Otc = 1, Txf = 2 };

    explicit IndexMiniCharts(MiniChartStyle style);

    // Binds the screen's "TSEChartPanel", "TWOChartPanel", "TXFChartPanel", their viewers
    // ("TSEViewer", "TWOViewer", "TXFViewer"), the separators "SeperatePanel0" and "SeperatePanel1"
    // and the hidden stamps "TwseLabel", "TimeLabel" and "EmptyLabel", and draws the charts after
    // their panels paint.
    void Bind(CustomUI& screen);

    // Takes the streams whose ids are empty and shows what their records already hold.
    void Subscribe(ScreenSubscriptions& subscriptions);
    void ForgetIndexIds();
    void ForgetFutureIds();
    const std::string& TseId() const { return m_tseId; }
    const std::string& OtcId() const { return m_otcId; }
    const std::string& TxfQuoteId() const { return m_txfQuoteId; }
    const std::string& TxfKBarId() const { return m_txfKBarId; }

    // The quote line and chart of the index the id names; false for any other id.
    bool ShowIndexQuote(const std::string& id);
    // The index future's quote line and its chart's scale; false while its stream has no trade.
    bool ShowTxfQuote();
    // The three quote lines again in their streams' look (CustomUI::OnStreamLookTurned); an index
    // line whose record went with its connection keeps its last figures.
    void ShowQuotesAgain();
    void RefreshIndexChart(Chart chart);
    // The index future's line from its bars, and the scale from its quote.
    void RefreshTxfChart();
    void ClearPoints();
    // The quote lines and charts as a page opened afresh shows them before its first quotes (the
    // daily reset: the finished session's figures go with their streams).
    void ClearQuotes();

    // Stretches the base panel down to the bottom given (the page background's), then stacks the
    // three bands (viewer, chart, room for the hour captions) from its top, each chart a third of
    // the base panel less its viewer and caption row, and spreads the value labels over the new
    // height.
    void StackBands(VC_Control& basePanel, int bottom);

    void Draw(Chart chart);

    MiniChartData& Data(Chart chart) { return m_charts[static_cast<std::size_t>(chart)]; }
    VC_Control* ChartPanel(Chart chart) const { return m_panels[static_cast<std::size_t>(chart)]; }
    VC_HTMLViewer* Viewer(Chart chart) const { return m_viewers[static_cast<std::size_t>(chart)]; }
    const std::string& IndexDestination(Chart chart) const;
    const std::string& TxfQuoteDestination() const { return m_txfQuoteDestination; }
    const std::string& TxfKBarDestination() const { return m_txfKBarDestination; }
    void SetPainter(ChartPainter& painter) { m_painter = &painter; }

private:
    void ApplyQuote(Chart chart, const std::vector<std::string>& document);
    // The index future's range and value labels from its quote: its reference and the day's high
    // and low. Its line stays as its bars last drew it.
    void SetTxfScale(const SubscribedFuture& quote);
    // The index's line from the figures last read of its record.
    void ShowIndexLine(Chart chart);
    bool OldLook(const StreamSource& source) const;

    // The figures of an index's line as last read from its record.
    struct IndexFigures {
        bool read { false };
        double price { 0 };
        double change { 0 };
        double percent { 0 };
        double amount { 0 };
    };

    MiniChartStyle m_style;
    CustomUI* m_screen { nullptr };
    ChartPainter* m_painter { nullptr };
    std::array<MiniChartData, 3> m_charts;
    std::array<VC_Control*, 3> m_panels {};
    std::array<VC_HTMLViewer*, 3> m_viewers {};
    std::array<std::vector<std::string>, 3> m_blankDocuments;
    VC_Control* m_firstSeparator { nullptr };
    VC_Control* m_secondSeparator { nullptr };
    VC_Control* m_valueLabel { nullptr };
    VC_Control* m_timeLabel { nullptr };
    VC_Control* m_emptyLabel { nullptr };
    std::string m_tseDestination;
    std::string m_otcDestination;
    std::string m_txfQuoteDestination;
    std::string m_txfKBarDestination;
    std::string m_tseId;
    std::string m_otcId;
    std::string m_txfQuoteId;
    std::string m_txfKBarId;
    std::array<IndexFigures, 2> m_indexFigures {};
};
