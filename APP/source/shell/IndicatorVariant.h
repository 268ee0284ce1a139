#pragma once
// The house variants of the chart indicators. Every chart family runs the same indicator steps
// (ChartIndicators.h) with the same periods, but the families differ on purpose in a few seeds,
// factors and inputs; a variant names those differences, and each family takes its own:
//
//   family                                   variant                  last-bar pass
//   ComputeBarIndicators' callers: the stock ProgramWide()            every indicator
//     detail and technical views, the
//     dashboard units, the intraday charts'
//     sub-chart drawers (which read them)
//   big-K index charts (MarketBigKUI ...)    BigKIndex(product)       every indicator
//   big-K index-future charts                BigKFuture(product)      averages, RSI, KD, MACD,
//     (MarketFutureBigKUI, after-hours)                                Bollinger only
//   K-line tab (AnalyseKUI, AnalyseFullKUI)  KLineTab()               every indicator
//   induction screens (AnalyseInductionUI,   Induction()              every indicator
//     its mini variant, MarketInductionUI,
//     MarketTxfInductionUI)
//   LM induction (AnalyseLMInductionUI)      LMInduction()            every indicator
//   Brix induction (AnalyseBrixInduction-    BrixInduction()          every indicator
//     UI and its mini variant)
//   Tav induction                            TavInduction()           every indicator
//   watch-list chart view (ViewKamaUI)       WatchListChart()         every indicator
//   convertible-bond chart tabs (AnalyseCB-  ConvertibleBond()        every indicator
//     UI, AnalyseCBInductionUI, their minis)
//
// Where they differ:
//   - ema23: not on the Tav induction screens, which leave it as it is;
//   - the close EMAs of periods 5 to 240 (ema): program-wide and the K-line tab only;
//   - the volume averages: of the volume in trading units, except the big-K index charts, which
//     average the traded amount (the index-future bars' contract volume is never in shares);
//   - bias20: against the 20-bar average program-wide and on the big-K charts, against the 5-bar
//     average on the K-line tab, the induction screens and the convertible-bond tabs;
//   - ema23's factor: 2 / 24, except the big-K charts under product 2, which use 1 / 23;
//   - the RSI seed: the n - 1 changes before bar n divided by n, except the induction screens, which
//     seed from the n changes up to bar n;
//   - the cost lines: not on the big-K charts; the watch-list chart view prices a bar's shares by
//     its loaded volume (volumeCopy), which a live quote does not move, the others by volume;
//   - the start of the channel's middle line (see BandSeed): bar 1's own typical price everywhere,
//     also written back into bar 0's state on the K-line tab and the induction, Brix, Tav and
//     convertible-bond screens (a middle line run up from 0 would stand far under the price for
//     the first twenty bars and pull the price axis down with it);
//   - sma8 and sma22: the induction screens only (not LM);
//   - the shortest series computed: two bars program-wide (a single bar is left as it is), one
//     elsewhere.
// The SAR reversal mark (sarFlipped) is assigned on every step that writes the SAR, in every
// variant, so a live bar whose reversal is taken back by a later tick loses its mark.

enum class VolumeAverageSource {
    TradingUnits, // volume, divided by 1000 when volumeInShares
    Amount,       // the traded amount
};

enum class RsiSeed {
    PriorChanges, // the n - 1 changes into bars 1 .. n - 1, each sum divided by n
    FullWindow,   // the n changes into bars 1 .. n, each sum divided by n
};

// How the channel's middle line (an EMA of the typical price) starts on bar 1, whose previous state
// is still 0.
enum class BandSeed {
    FromFirstPrice,  // bar 1 starts from its own typical price; bar 0's state is left at 0
    WriteBackBefore, // bar 0's state becomes bar 1's typical price first, so bar 1's middle is it
    FromPriceWhenUnseeded, // any bar after a bar whose state is not positive starts from its own
                           // typical price; nothing is written back
};

enum class CostVolume {
    Volume,       // the bar's volume
    LoadedVolume, // volumeCopy: the volume the bar was loaded with
};

enum class LastBarScope {
    Everything,
    PriceOscillators, // close and volume averages, both RSIs, K and D, MACD, both Bollinger bands
};

struct IndicatorVariant {
    bool closeEmas { true };
    VolumeAverageSource volumeSource { VolumeAverageSource::TradingUnits };
    int biasPeriod { 20 }; // 20 or 5: one of the close averages
    bool ema23 { true };
    float ema23Alpha { 2.0f / 24.0f };
    RsiSeed rsiSeed { RsiSeed::PriorChanges };
    bool costLines { true };
    CostVolume costVolume { CostVolume::Volume };
    BandSeed bandSeed { BandSeed::FromFirstPrice };
    bool inductionAverages { false }; // sma8 and sma22
    LastBarScope lastBarScope { LastBarScope::Everything };
    int shortestSeries { 1 };

    static IndicatorVariant ProgramWide();
    // productNumber is the main window's edition (GameCenter's product number), read at each call.
    static IndicatorVariant BigKIndex(int productNumber);
    static IndicatorVariant BigKFuture(int productNumber);
    static IndicatorVariant KLineTab();
    static IndicatorVariant Induction();
    static IndicatorVariant LMInduction();
    static IndicatorVariant WatchListChart();
    static IndicatorVariant BrixInduction();
    static IndicatorVariant TavInduction();
    static IndicatorVariant ConvertibleBond();
};
