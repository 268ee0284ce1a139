#pragma once
// The pictures of the Tav induction page: the cowbear marks over and under the candles, and the
// state strip of five stars and five gold pictures. Each strip picture shows one frame of its
// template's picture of three frames side by side: a positive value, a negative one and an empty
// place; gold counts in halves, an odd count ending in half a picture.
#include <set>
#include <string>
#include <vector>

struct TavStripPicture {
    bool gold { false };
    int x { 0 };      // from the strip's left edge
    int width { 0 };
    float sourceX { 0 };
    float sourceWidth { 0 };
};

// The strip for a star and a gold value (signed: below 0 the negative frame), its pictures in
// drawing order: the five empty stars, the stars, the five empty gold places, the gold.
std::vector<TavStripPicture> LayoutTavStateStrip(int stars, int gold, int starWidth, int goldWidth);

// The side of a cowbear mark over bars `barWidth` apart.
int CowbearMarkSize(float barWidth);

// The dates of the cowbear K-line marks of kind "1" and of kind "2", from their keys (the kind
// followed by the date); other kinds and empty keys are left out.
struct CowbearDates {
    std::set<std::string> kind1;
    std::set<std::string> kind2;
    void Add(const std::string& key);
    void Clear();
};
