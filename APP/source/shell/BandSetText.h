#pragma once
// A chart legend's set of one band's figures: the band's name, then its upper, middle and lower
// figures ("布林1σ 上 … 中 … 下 …"), in the band's colour and standing whole on one line. The name is
// bound inside and to its figures, so that a legend that wraps does so before the set, never inside
// the name ("布林" / "2σ") nor between the name and its figures.
#include <string>

enum class ChartBand { Bollinger1, Bollinger2, Keltner };

std::string BandSetText(const std::string& colour, ChartBand band, const std::string& upper, const std::string& middle,
    const std::string& lower);
