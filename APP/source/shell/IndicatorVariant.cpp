#include "shell/IndicatorVariant.h"

namespace {

// Product 2 smooths the big-K charts' 23-bar average with 1 / 23 instead of 2 / 24.
float BigKEma23Alpha(int productNumber)
{
    return productNumber == 2 ? 1.0f / 23.0f : 2.0f / 24.0f;
}

} // namespace

IndicatorVariant IndicatorVariant::ProgramWide()
{
    IndicatorVariant variant;
    variant.shortestSeries = 2;
    return variant;
}

IndicatorVariant IndicatorVariant::BigKIndex(int productNumber)
{
    IndicatorVariant variant;
    variant.closeEmas = false;
    variant.volumeSource = VolumeAverageSource::Amount;
    variant.ema23Alpha = BigKEma23Alpha(productNumber);
    variant.costLines = false;
    return variant;
}

IndicatorVariant IndicatorVariant::BigKFuture(int productNumber)
{
    IndicatorVariant variant = BigKIndex(productNumber);
    variant.volumeSource = VolumeAverageSource::TradingUnits;
    variant.lastBarScope = LastBarScope::PriceOscillators;
    return variant;
}

IndicatorVariant IndicatorVariant::KLineTab()
{
    IndicatorVariant variant;
    variant.biasPeriod = 5;
    variant.bandSeed = BandSeed::WriteBackBefore;
    return variant;
}

IndicatorVariant IndicatorVariant::Induction()
{
    IndicatorVariant variant = LMInduction();
    variant.inductionAverages = true;
    return variant;
}

IndicatorVariant IndicatorVariant::LMInduction()
{
    IndicatorVariant variant;
    variant.closeEmas = false;
    variant.biasPeriod = 5;
    variant.rsiSeed = RsiSeed::FullWindow;
    variant.bandSeed = BandSeed::WriteBackBefore;
    return variant;
}

IndicatorVariant IndicatorVariant::WatchListChart()
{
    IndicatorVariant variant;
    variant.closeEmas = false;
    variant.costVolume = CostVolume::LoadedVolume;
    variant.bandSeed = BandSeed::FromPriceWhenUnseeded;
    return variant;
}

IndicatorVariant IndicatorVariant::BrixInduction()
{
    IndicatorVariant variant;
    variant.closeEmas = false;
    variant.biasPeriod = 5;
    variant.bandSeed = BandSeed::WriteBackBefore;
    return variant;
}

IndicatorVariant IndicatorVariant::TavInduction()
{
    IndicatorVariant variant = BrixInduction();
    variant.ema23 = false;
    return variant;
}

IndicatorVariant IndicatorVariant::ConvertibleBond()
{
    IndicatorVariant variant;
    variant.closeEmas = false;
    variant.biasPeriod = 5;
    variant.bandSeed = BandSeed::WriteBackBefore;
    return variant;
}
