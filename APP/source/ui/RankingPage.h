#pragma once
// What the main frame hands the institutional ranking page when a screen opens it on one of its
// pages (0 the chips panel, 1 to 4 the ranking lists).
class RankingPage {
public:
    virtual ~RankingPage() = default;

    virtual void SetPage(int page) = 0;
};
