#pragma once
// The dashboard's chart tile of an exchange index (kind 3001 the exchange's weighted index, 3004 the
// OTC index): the index stream's quote and the day's history lines, drawn 09:00 to 13:30 over a
// range of whole percents of the previous close.
#include "screens/dashboard/ViewChartUI.h"

enum class ChartUnitAxis;

class ViewExpChartUI : public ViewChartUI {
public:
    std::string GetClassName() const override { return "ViewExpChartUI"; }
    UI* CreateInstance() const override { return new ViewExpChartUI; }

    void LoadBars() override;
    void RefreshCaption() override;
    void ComputeRange() override { }
    void DrawChart(VC_Control* panel) override;
    // The kind (a string id: the name; id + 2 the stream destination); subscribing starts again.
    virtual void SetIndexKind(int kind);

    int GetIndexKind() const { return indexKind; }
    const std::string& GetDestination() const { return destination; }
    double GetReferencePrice() const { return referencePrice; }

protected:
    void Update(float seconds) override;
    void OnEvent(const UiMessage& message, bool& handled) override;

    // The caption from the index record's quote (also run by LoadBars); false when it has none.
    bool ShowIndexCaption();
    // The time axis the chart is drawn on: the index's session.
    virtual ChartUnitAxis Axis() const;

    int indexKind { 0 };
    std::string destination;
    double referencePrice { 0 };

private:
    // The figures of the caption as last read from the index record, which goes with its
    // connection: an outage keeps them, in the old look.
    struct IndexFigures {
        bool read { false };
        double price { 0 };
        double change { 0 };
        double percent { 0 };
        double value { 0 };
    };
    IndexFigures shownFigures;
};
