#include "ui/PriceTone.h"

namespace {

constexpr int kEvenPriceText = 110;
constexpr int kRisingPriceText = 111;
constexpr int kFallingPriceText = 112;

} // namespace

PriceTone ToneAgainst(float price, const float* reference)
{
    if (!reference)
        return PriceTone::Even;
    if (price > *reference)
        return PriceTone::Rise;
    if (price < *reference)
        return PriceTone::Fall;
    return PriceTone::Even;
}

int PriceTextId(PriceTone tone)
{
    switch (tone) {
    case PriceTone::Rise:
        return kRisingPriceText;
    case PriceTone::Fall:
        return kFallingPriceText;
    case PriceTone::Even:
        break;
    }
    return kEvenPriceText;
}
