#include "shell/KeyFrameSet.h"

#include "shell/Vector2Text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Track = KeyFrameSet<Vector2<float>>;

// Keys at 0, 1, 2 and 4 seconds.
Track FourKeys(int mode)
{
    Track track;
    track.SetInterpolationMode(mode);
    track.AddKey({ 2, { 20, -2 } });
    track.AddKey({ 0, { 0, 0 } });
    track.AddKey({ 4, { 10, 4 } });
    track.AddKey({ 1, { 10, 1 } });
    return track;
}

void ExpectVector(const Vector2<float>& actual, float x, float y, const std::string& where)
{
    EXPECT_NEAR(actual.x, x, 1e-5) << where;
    EXPECT_NEAR(actual.y, y, 1e-5) << where;
}

} // namespace

TEST(KeyFrameSet, EmptyAndSingleKeyTracks)
{
    Track track;
    EXPECT_EQ(track.GetInterpolationMode(), 1);
    EXPECT_EQ(track.Evaluate(3), (Vector2<float> { 0, 0 }));
    EXPECT_EQ(track.GetValueText(3), "0 0");
    EXPECT_EQ(track.GetKeyCount(), 0);
    EXPECT_EQ(track.GetLastTime(), 0.0f);

    track.AddKey({ 5, { 1.5f, 2 } });
    for (float t : { -10.0f, 5.0f, 99.0f })
        EXPECT_EQ(track.GetValueText(t), "1.5 2") << t;
}

TEST(KeyFrameSet, EvaluatesEachInterpolationMode)
{
    struct Case {
        int mode;
        float t;
        float x, y;
    };
    const Case cases[] = {
        // Before or at the first key, at or after the last: the end keys, in every mode.
        { 0, -1, 0, 0 }, { 1, 0, 0, 0 }, { 2, -1, 0, 0 }, { 0, 4, 10, 4 }, { 1, 7, 10, 4 }, { 2, 4, 10, 4 },
        // Stepped: a key takes effect just after its own time.
        { 0, 1, 0, 0 }, { 0, 1.001f, 10, 1 }, { 0, 3.9f, 20, -2 },
        // Linear: through every key.
        { 1, 1, 10, 1 }, { 1, 0.5f, 5, 0.5f }, { 1, 3, 15, 1 },
        // Catmull-Rom: through every key; the end intervals use the end key twice. At u = 0.5 the
        // weights are -1/16, 9/16, 9/16, -1/16.
        { 2, 2, 20, -2 }, { 2, 0.5f, 0 * 0.5f + 10 * 0.5625f - 20 * 0.0625f, 1 * 0.5625f + 2 * 0.0625f },
        { 2, 1.5f, -0.0625f * 0 + 0.5625f * 10 + 0.5625f * 20 - 0.0625f * 10, 0.5625f * 1 - 0.5625f * 2 - 0.0625f * 4 },
        { 2, 3, -0.0625f * 10 + 0.5625f * 20 + 0.5625f * 10 - 0.0625f * 10, 0.0625f * -1 + 0.5625f * -2 + 0.5625f * 4 - 0.0625f * 4 },
        // Any mode other than 0 and 1 is Catmull-Rom.
        { 5, 0.5f, 4.375f, 0.6875f },
    };
    for (const Case& c : cases) {
        Track track = FourKeys(c.mode);
        ExpectVector(track.Evaluate(c.t), c.x, c.y, "mode " + std::to_string(c.mode) + " at " + std::to_string(c.t));
    }
}

TEST(KeyFrameSet, TheSearchHintNeverChangesAResult)
{
    for (int mode : { 0, 1, 2 }) {
        Track walked = FourKeys(mode);
        for (float t : { 1.9f, 0.1f, 1.0f, 3.5f, 3.5f, 2.0f, -1.0f, 0.5f }) {
            Track fresh = FourKeys(mode);
            EXPECT_EQ(walked.Evaluate(t), fresh.Evaluate(t)) << "mode " << mode << " at " << t;
        }
    }
}

TEST(KeyFrameSet, AddingAndRemovingKeysKeepsThemInOrder)
{
    Track track = FourKeys(1);
    EXPECT_EQ(track.GetKeyCount(), 4);
    EXPECT_EQ(track.GetLastTime(), 4.0f);
    float time = -1;
    EXPECT_EQ(track.GetKeyText(2, time), "20 -2");
    EXPECT_EQ(time, 2.0f);

    track.AddKey({ 2, { 7, 7 } }); // the same time replaces the key
    EXPECT_EQ(track.GetKeyCount(), 4);
    EXPECT_EQ(track.GetKeyText(2, time), "7 7");

    EXPECT_FALSE(track.RemoveKey(3));
    EXPECT_EQ(track.GetKeyCount(), 4);
    EXPECT_TRUE(track.RemoveKey(1));
    EXPECT_EQ(track.GetKeyCount(), 3);
    EXPECT_EQ(track.GetKeyText(1, time), "7 7");
    EXPECT_EQ(time, 2.0f);
    ExpectVector(track.Evaluate(1), 3.5f, 3.5f, "after the removal");

    // An index outside the keys reads nothing.
    time = -1;
    EXPECT_EQ(track.GetKeyText(3, time), "");
    EXPECT_EQ(time, 0.0f);
    EXPECT_EQ(track.GetKeyText(-1, time), "");

    track.Clear();
    EXPECT_EQ(track.GetKeyCount(), 0);
    EXPECT_EQ(track.Evaluate(1), (Vector2<float> { 0, 0 }));
}

TEST(KeyFrameSet, KeysFromTextAndValuesAsText)
{
    struct Case {
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        { "1.5 2", "1.5 2" },
        { "  -3e2\t4 rest", "-300 4" },
        { "3", "3 0" },         // a missing component is 0
        { "3 abc", "3 0" },
        { "abc", "0 0" },
        { "", "0 0" },
        { "1234567 0.000001", "1.23457e+06 1e-06" },
    };
    for (const Case& c : cases) {
        Track track;
        track.SetKeyFromText(1, c.text);
        EXPECT_EQ(track.GetValueText(1), c.value) << '"' << c.text << '"';
    }
}

TEST(KeyFrameSet, CloneCopiesModeAndKeys)
{
    Track source = FourKeys(0);
    std::unique_ptr<BaseKeyFrameSet> clone = source.Clone();
    EXPECT_EQ(clone->GetKeyCount(), 4);
    EXPECT_EQ(clone->GetValueText(1.5f), "10 1"); // stepped, as the source
    clone->SetKeyFromText(1.5f, "9 9");
    clone->RemoveKey(4);
    EXPECT_EQ(source.GetKeyCount(), 4);
    EXPECT_EQ(source.GetValueText(1.5f), "10 1");

    Track empty;
    empty.SetInterpolationMode(2);
    std::unique_ptr<BaseKeyFrameSet> emptyClone = empty.Clone();
    EXPECT_EQ(emptyClone->GetKeyCount(), 0);
    EXPECT_EQ(static_cast<Track&>(*emptyClone).GetInterpolationMode(), 2);
}

TEST(Vector2Text, ReadsAndWritesPairs)
{
    struct Case {
        const char* text;
        Vector2<float> value;
        const char* rest;
    };
    const Case cases[] = {
        { "1 2", { 1, 2 }, "" },
        { " 1.5  -2,next", { 1.5f, -2 }, ",next" },
        { "7", { 7, 5 }, "" },      // y missing: it keeps its value
        { "7 x", { 7, 0 }, "" },    // y not a number: 0
        { "x 8", { 0, 5 }, "" },
        { "", { 5, 5 }, "" },
    };
    for (const Case& c : cases) {
        Vector2<float> value { 5, 5 };
        EXPECT_EQ(ExtractVector2f(c.text, value), c.rest) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(AppendVector2fWithSpace("", { 1.5f, 2 }), "1.5 2");
    EXPECT_EQ(AppendVector2fWithSpace("a", { 0, -1 }), "a 0 -1");

    std::stringstream stream;
    stream << Vector2<float> { 0.25f, 8 };
    EXPECT_EQ(stream.str(), "0.25 8");
    Vector2<float> read;
    stream >> read;
    EXPECT_EQ(read, (Vector2<float> { 0.25f, 8 }));
}
