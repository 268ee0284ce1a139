#pragma once
// A point in integer pixels.

struct Point {
    int x { 0 };
    int y { 0 };

    bool operator==(const Point&) const = default;
};
