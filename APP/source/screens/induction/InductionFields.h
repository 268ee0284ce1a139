#pragma once
// The induction screens' names of the K-line bar record's fields (the mapping is in KBarRecord.h).
#include "shell/KBarRecord.h"

#include <cstdint>

namespace induction {

inline int32_t TotalVolume(const KBarRecord& bar) { return bar.volume; }
inline int32_t MainforceTotal(const KBarRecord& bar) { return bar.chips[1]; }
inline int32_t Foreign(const KBarRecord& bar) { return bar.chips[2]; }
inline int32_t Investment(const KBarRecord& bar) { return bar.chips[3]; }
inline int32_t SelfEmploy(const KBarRecord& bar) { return bar.chips[4]; }
inline int32_t SelfHedging(const KBarRecord& bar) { return bar.chips[5]; }
inline int32_t IndicatorValue6(const KBarRecord& bar) { return bar.screenValue3; }
inline float Sma5(const KBarRecord& bar) { return bar.ma[0]; }
inline float Sma10(const KBarRecord& bar) { return bar.ma[1]; }
inline float Sma20(const KBarRecord& bar) { return bar.ma[2]; }
inline float Dif(const KBarRecord& bar) { return bar.macdSignal + bar.macdHistogram; }
inline float Bias(const KBarRecord& bar) { return bar.bias20; }
// Two fields no data source fills yet; the sub-chart drawers plot them as they stand.
inline float AuxValue(const KBarRecord& bar) { return bar.turnoverRate; }
inline int32_t AuxCount(const KBarRecord& bar) { return bar.screenValue4; }

// The institutional figures' slots in KBarRecord::chips.
enum ChipsSlot : int { MainforceSlot = 1, ForeignSlot = 2, InvestmentSlot = 3, SelfEmploySlot = 4, SelfHedgingSlot = 5 };

} // namespace induction
