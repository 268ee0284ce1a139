// The marks of the photo editor: strokes, arrow heads, rectangles, bounds, moving and scaling.
#include "screens/frame/EditPhotoBox.h"
#include "screens/frame/EditPhotoItem.h"

#include <gtest/gtest.h>

#include <vector>

void PrintTo(const PhotoPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace {

std::vector<PhotoPoint> Points(std::initializer_list<PhotoPoint> list) { return list; }

struct Bounds {
    int left, top, right, bottom;
    bool operator==(const Bounds&) const = default;
};

Bounds BoundsOf(const EditPhotoItem& item) { return { item.left, item.top, item.right, item.bottom }; }

void PrintTo(const Bounds& b, std::ostream* os) { *os << "(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")"; }

// A straight line or an arrow as the editor draws it: down, a drag, up.
EditPhotoItem Line(int x1, int y1, int x2, int y2, int arrowSize, int width = 4)
{
    EditPhotoItem item(1.0f, 0.0f, 0.0f, 1.0f, width);
    item.Begin(x1, y1);
    item.AddPoint(x1, y1, true); // the end point to move
    item.AddPoint((x1 + x2) / 2, (y1 + y2) / 2 + 7, false);
    item.AddPoint(x2, y2, false);
    item.End(x2, y2, arrowSize);
    item.UpdateBounds();
    return item;
}

} // namespace

TEST(EditPhotoItem, FreehandSkipsPointsWithinTwoPixels)
{
    EditPhotoItem pen(1.0f, 0.0f, 0.0f, 1.0f, 3);
    pen.Begin(100, 100);
    EXPECT_EQ(pen.state, EditPhotoItem::StateBegun);
    // The first move always counts, however short.
    EXPECT_TRUE(pen.AddPoint(101, 101, true));
    EXPECT_EQ(pen.state, EditPhotoItem::StateDrawing);
    struct Move {
        int x, y;
        bool added;
    };
    const Move moves[] = {
        { 103, 103, false }, // two in both directions
        { 99, 99, false },
        { 104, 101, true }, // three across
        { 104, 98, true }, // three down
        { 106, 96, false },
    };
    size_t count = pen.points.size();
    for (const Move& move : moves) {
        SCOPED_TRACE(testing::Message() << move.x << "," << move.y);
        EXPECT_EQ(pen.AddPoint(move.x, move.y, true), move.added);
        count += move.added ? 1 : 0;
        EXPECT_EQ(pen.points.size(), count);
    }
    EXPECT_EQ(pen.points.back(), (PhotoPoint { 104, 98 }));
    EXPECT_EQ(pen.lastX, 104);
    EXPECT_EQ(pen.previousX, 104);
    EXPECT_EQ(pen.previousY, 101);
}

TEST(EditPhotoItem, AStraightLineKeepsItsEndsAndAnArrowGainsTwoBarbs)
{
    EXPECT_EQ(Line(100, 100, 300, 100, 0).points, Points({ { 100, 100 }, { 300, 100 } }));
    // The first barb is truncated to whole pixels, the second keeps the half-pixel offset.
    EXPECT_EQ(Line(100, 100, 300, 100, 20).points,
        Points({ { 100, 100 }, { 300, 100 }, { 280, 110 }, { 300, 100 }, { 280.5f, 90.5f } }));
    // Pointing straight down: the head opens upward, as wide as it is long.
    EXPECT_EQ(Line(50, 10, 50, 110, 10).points,
        Points({ { 50, 10 }, { 50, 110 }, { 45, 100 }, { 50, 110 }, { 55.5f, 100.5f } }));

    // A zero-length arrow and a one-point stroke get no head.
    EXPECT_EQ(Line(40, 40, 40, 40, 20).points, Points({ { 40, 40 }, { 40, 40 } }));
    EditPhotoItem dot(0.0f, 0.0f, 0.0f, 1.0f, 2);
    dot.Begin(5, 5);
    dot.End(5, 5, 20);
    EXPECT_EQ(dot.points, Points({ { 5, 5 } }));
    EXPECT_EQ(dot.state, EditPhotoItem::StateFinished);
}

TEST(EditPhotoItem, BoundsAreThePointsGrownByTheWidth)
{
    EditPhotoItem item(0.0f, 0.0f, 1.0f, 1.0f, 4);
    item.Begin(10, 10);
    item.AddPoint(20, 30, true);
    item.UpdateBounds();
    EXPECT_EQ(BoundsOf(item), (Bounds { 6, 6, 24, 34 }));
    // Strictly inside only.
    EXPECT_TRUE(item.HitTest(7, 7));
    EXPECT_FALSE(item.HitTest(6, 20));
    EXPECT_FALSE(item.HitTest(15, 34));

    item.Move(5, -6);
    EXPECT_EQ(item.points, Points({ { 15, 4 }, { 25, 24 } }));
    EXPECT_EQ(BoundsOf(item), (Bounds { 11, 0, 29, 28 }));
    item.Scale(2.0f, 0.5f);
    EXPECT_EQ(item.points, Points({ { 30, 2 }, { 50, 12 } }));
    EXPECT_EQ(BoundsOf(item), (Bounds { 26, -2, 54, 16 }));

    // A text has no points: it moves and scales its bounds.
    EditPhotoItem text(1.0f, 1.0f, 1.0f, 1.0f, 1);
    text.text = "漲停";
    text.left = 100, text.top = 50, text.right = 160, text.bottom = 80;
    text.UpdateBounds();
    EXPECT_EQ(BoundsOf(text), (Bounds { 100, 50, 160, 80 }));
    text.Move(-10, 10);
    text.Scale(1.5f, 2.0f);
    EXPECT_EQ(BoundsOf(text), (Bounds { 135, 120, 225, 180 }));
    EXPECT_TRUE(text.points.empty());
}

TEST(EditPhotoBox, ARectangleBecomesAClosedStrokeWhicheverWayItWasDragged)
{
    struct Case {
        float fromX, fromY, toX, toY;
        int ox, oy;
    };
    // Dragged up-left, down-right, and from a panel away from the origin.
    const Case cases[] = {
        { 50, 50, 10, 20, 0, 0 },
        { 10, 20, 50, 50, 0, 0 },
        { 60, 70, 20, 40, 10, 20 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromX << "," << c.fromY << " to " << c.toX << "," << c.toY);
        EditPhotoBox box(c.fromX, c.fromY, 4, 4, 4, ColorF(1.0f, 0.8f, 0.0f, 1.0f));
        box.ResizeTo(c.toX, c.toY);
        std::unique_ptr<EditPhotoItem> stroke = box.ToRectangleStroke(c.ox, c.oy);
        EXPECT_EQ(stroke->points, Points({ { 10, 20 }, { 50, 20 }, { 50, 50 }, { 10, 50 }, { 10, 18 } }));
        EXPECT_EQ(stroke->width, 4);
        EXPECT_FLOAT_EQ(stroke->colour.g, 0.8f);
        EXPECT_EQ(BoundsOf(*stroke), (Bounds { 6, 14, 54, 54 }));
    }
}

TEST(EditPhotoBox, NormalizeHitAndScaleAboutTheCentre)
{
    EditPhotoBox box(50, 50, 4, 4, 2, ColorF(1.0f, 1.0f, 1.0f, 1.0f));
    box.ResizeTo(10, 20);
    EXPECT_FALSE(box.HitTest(30, 30)); // negative sizes hit nothing until normalized
    box.Normalize();
    EXPECT_FLOAT_EQ(box.x, 10);
    EXPECT_FLOAT_EQ(box.y, 20);
    EXPECT_FLOAT_EQ(box.width, 40);
    EXPECT_FLOAT_EQ(box.height, 30);
    EXPECT_EQ(box.absWidth, 40);
    EXPECT_EQ(box.absHeight, 30);
    EXPECT_TRUE(box.HitTest(10, 20));
    EXPECT_FALSE(box.HitTest(50, 30));
    EXPECT_FALSE(box.HitTest(30, 50));

    box.Scale(0.0f); // ignored
    EXPECT_FLOAT_EQ(box.width, 40);
    box.Scale(2.0f);
    EXPECT_FLOAT_EQ(box.width, 80);
    EXPECT_FLOAT_EQ(box.height, 60);
    EXPECT_FLOAT_EQ(box.x, -10);
    EXPECT_FLOAT_EQ(box.y, 5);
    // Scaling starts again from the normalized size each time, as a pinch does.
    box.Scale(0.5f);
    EXPECT_FLOAT_EQ(box.width, 20);
    EXPECT_FLOAT_EQ(box.x, 20);
    EXPECT_FLOAT_EQ(box.y, 27.5f);
    box.Move(5, -5);
    EXPECT_FLOAT_EQ(box.x, 25);
    EXPECT_FLOAT_EQ(box.y, 22.5f);
}
