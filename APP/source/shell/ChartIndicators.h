#pragma once
// The indicator passes of the chart screens. Every recursive indicator keeps its state in the bar it
// belongs to, so the newest bar can be recomputed alone, as often as live data moves it, from the bar
// before it. The steps and periods are shared (EmaStep, WilderStep and the period getters of
// BarIndicators.h); what differs between the families is their IndicatorVariant:
//
//   - the stock detail and technical views, the dashboard units and every other caller of
//     ComputeBarIndicators and UpdateLastBarIndicators (BarIndicators.h): the ProgramWide()
//     variant; the intraday charts' indicator sub-chart drawers read bars computed by it;
//   - the big-K charts: ComputeAllIndicators runs ComputeChartIndicators(bars,
//     IndicatorVariant::BigKIndex(product)) on the index screens and BigKFuture(product) on the
//     index-future screens (day and after-hours), product being the main window's product number
//     read at each call; RecomputeLastBarIndicators runs RecomputeLastChartBar with the same;
//   - the K-line tab: ComputeAllBarIndicators and ComputeLastBarIndicators with KLineTab();
//   - the induction screens: ComputeIndicators and RecomputeLastBar with Induction() (the stock, mini,
//     market index and index-future screens) or LMInduction() (the LM screen);
//   - the watch-list chart view: ComputeIndicators and RecomputeLastBar with WatchListChart().
//
// Indicators with too short a history hold 0. Every division is guarded: a flat window, a zero
// average or a weight sum of nothing gives 0, and a zero true range leaves the directional values
// (plusDi, minusDi, adx) as they are.
#include "shell/BarSpan.h"
#include "shell/IndicatorVariant.h"

// Computes every indicator of every bar, oldest first. A series shorter than the variant's shortest
// is left as it is.
void ComputeChartIndicators(BarSpan bars, const IndicatorVariant& variant);

// Recomputes the newest bar after a live update of its prices (or after one was appended), taking
// every state from the bar before it; the earlier bars must hold computed values. A series at the
// variant's shortest length is computed whole, as its earlier bars never were. Under the
// PriceOscillators scope only those indicators are recomputed and the rest keep what they hold.
void RecomputeLastChartBar(BarSpan bars, const IndicatorVariant& variant);
