#pragma once
// How a price stands against its reference (a bar's close against the bar's open): above it is a
// rise, below it a fall; equal, unordered or without a reference it is unchanged. The info lines of
// the K-line screens print a bar's open, high, low and close all in the tone of its close.
enum class PriceTone { Rise, Fall, Even };

PriceTone ToneAgainst(float price, const float* reference);

// The string-table text that prints a price in its tone's colour: 111 red, 112 green, 110 white.
int PriceTextId(PriceTone tone);
