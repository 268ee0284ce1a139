#pragma once
// The sub-chart functions of the convertible-bond chart tabs. The signal edition's tab numbers its
// sixteen functions 0 to 15, the analysis tab its fifteen 0 to 14 (the chip values A and B only on
// the first, the derived chip value only on the second); the upper sub-chart draws all but the
// analysis tab's last, the lower one all from function 2 on.
enum class CBFunction {
    BondCandles,
    Volume,
    Mainforce,
    IndicatorValue,
    Foreign,
    Investment,
    Dealers,
    ChipsA,
    ChipsB,
    Kdj,
    Macd,
    Rsi,
    Dmi,
    Bias,
    TrendBreak,
    BondVolume,
    DerivedChips,
    None,
};

// The function of `index` on the tab; None outside its functions.
CBFunction CBFunctionOf(bool induction, int index);
int CBFunctionCount(bool induction);
bool CBUpperAccepts(bool induction, int index);
bool CBLowerAccepts(bool induction, int index);
