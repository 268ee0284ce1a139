// Layout property records: the text form of every type, how bad text leaves values alone, the
// packed form with its image word and its cut-short detection, and the XML child forms of text
// styles and pictures.

#include "Plinth/base/TreeNode.h"
#include "Plinth/ui/PackedLayoutIO.h"
#include "Plinth/ui/PropertyRecord.h"

#include <gtest/gtest.h>

namespace {

// The index is stored as given, without a range check, so a test can pass -1 or 7, which match
// none of the three options.
PropertyChoice Truncation(int selected)
{
    PropertyChoice choice;
    choice.selected = selected;
    choice.options = { "TRUNCATE_NONE", "TRUNCATE_BLANK", "TRUNCATE_ELLIPSIS" };
    return choice;
}

// Reads into a fresh default record, so whatever comes back was carried by the bytes. The AtEnd
// check makes sure the reader takes exactly what the writer put out, which matters once records
// follow each other in one stream. EXPECT is used because ASSERT cannot return from a function
// with a result, so a failed read still hands back the record.
PropertyRecord PackedRoundTrip(const PropertyRecord& record)
{
    PackedWriter out;
    record.WriteBinary(out);
    PackedReader in(out.Bytes());
    PropertyRecord read;
    EXPECT_TRUE(read.ReadBinary(in));
    EXPECT_TRUE(in.AtEnd());
    return read;
}

} // namespace

TEST(PropertyRecord, TextFormsOfTheSimpleTypes)
{
    struct Case {
        PropertyRecord record;
        const char* text;
    };
    // No case calls FormatText: the constructors alone must leave the text ready. Colours are
    // hexadecimal without leading zeros, with red in the lowest byte and alpha in the highest, so
    // opaque red is ff0000ff. Components are cut, not rounded: 0.5 * 255 = 127.5 becomes 127,
    // which is 7f. A choice with an index outside its options has empty text.
    const Case cases[] = {
        { { "Left", -42 }, "-42" },
        // The single-precision nudge shows below 0.5 and is absorbed above it.
        { { "F", 0.1f }, "0.100001" },
        { { "F", 0.25f }, "0.250001" },
        { { "F", 0.5f }, "0.500000" },
        { { "F", 1.0f }, "1.000000" },
        { { "F", 100.0f }, "100.000000" },
        { { "F", -0.1f }, "-0.100000" },
        { { "B", true }, "true" },
        { { "B", false }, "false" },
        { { "S", "two words" }, "two words" },
        { { "L", std::vector<std::string> { "ab\n", "cd\n" } }, "ab\ncd\n" },
        { { "C", Truncation(1) }, "TRUNCATE_BLANK" },
        { { "C", Truncation(-1) }, "" },
        { { "C", Truncation(7) }, "" },
        { { "Color", ColorF(1, 0, 0, 1) }, "ff0000ff" },
        { { "Color", ColorF(0, 0, 0, 0) }, "0" },
        { { "Color", ColorF(0.5f, 0, 0, 0) }, "7f" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.record.text, c.text) << c.record.key;
}

TEST(PropertyRecord, ParsingKeepsTheValueWhenTheTextDoesNotFit)
{
    struct Case {
        int type;
        const char* start;
        const char* text;
        const char* expected;
    };
    // Numbers take what they can from the front, so " 12 apples" gives 12, and keep the old value
    // when there is nothing to take. Bools differ: a first word other than exactly "true" sets
    // false, and just the empty text leaves the value alone. Colours accept capital digits but are
    // written back in small ones.
    const Case cases[] = {
        { PropertyRecord::TypeInt, "5", "five", "5" },
        { PropertyRecord::TypeInt, "5", " 12 apples", "12" },
        { PropertyRecord::TypeFloat, "2.5", "x", "2.500000" },
        { PropertyRecord::TypeBool, "true", "True", "false" },
        { PropertyRecord::TypeBool, "true", "1", "false" },
        { PropertyRecord::TypeBool, "true", "yes", "false" },
        { PropertyRecord::TypeBool, "false", "  true more", "true" },
        { PropertyRecord::TypeBool, "true", "", "true" },
        { PropertyRecord::TypeColor, "ff", "zz", "ff" },
        { PropertyRecord::TypeColor, "ff", "FF0000FF", "ff0000ff" },
    };
    for (const Case& c : cases) {
        // The start value is itself parsed from text by this constructor. The raw text is then put
        // in by hand, and ParseText must both update the value and rewrite the text from it, which
        // is why comparing the text is enough: "five" turns back into "5".
        PropertyRecord record("K", c.start, c.type);
        record.text = c.text;
        record.ParseText();
        EXPECT_EQ(record.text, c.expected) << c.type << " '" << c.text << "'";
    }
}

TEST(PropertyRecord, StringListsSplitAtLineFeedsAndDropCarriageReturns)
{
    // Each entry keeps its own line feed, so joining the entries gives the text back. The carriage
    // return is lost for good: the rewritten text has none.
    PropertyRecord list("Items", "ab\r\ncd\n", PropertyRecord::TypeStringList);
    EXPECT_EQ(list.stringList, (std::vector<std::string> { "ab\n", "cd\n" }));
    EXPECT_EQ(list.text, "ab\ncd\n");

    // A blank line is an entry of its own, holding just its line feed, and a last piece without a
    // line feed is kept as it is.
    list.text = "a\n\nb";
    list.ParseText();
    EXPECT_EQ(list.stringList, (std::vector<std::string> { "a\n", "\n", "b" }));
    // Empty text means no entries, not one empty entry.
    list.text.clear();
    list.ParseText();
    EXPECT_TRUE(list.stringList.empty());
}

TEST(PropertyRecord, ChoicesMatchOptionNamesExactly)
{
    PropertyRecord choice("TruncateType", Truncation(0));
    choice.text = "TRUNCATE_BLANK";
    choice.ParseText();
    EXPECT_EQ(choice.choice.selected, 1);
    // Unlike a number that does not parse, an unknown name drops the earlier selection: the index
    // goes from 1 to -1 and the text becomes empty.
    choice.text = "truncate_blank";
    choice.ParseText();
    EXPECT_EQ(choice.choice.selected, -1);
    EXPECT_EQ(choice.text, "");
}

TEST(PropertyRecord, TextStylesCarryTheirNameWithPercentSignsForBlanks)
{
    TextStyle style;
    style.fontName = "Noto Sans";
    style.size = 14;
    style.bold = true;
    PropertyRecord record("Font", style);
    // The fields are name, size, text colour, shadow colour and flags, split by blanks. A blank
    // inside the name would shift the fields after it, hence the percent sign. Bold alone makes
    // the flags 1.
    EXPECT_EQ(record.text, "Noto%Sans 14 ffffffff ff000000 1");

    // Starts from a default style, so the name, size and bold checked below can come only from the
    // text.
    PropertyRecord parsed("Font", TextStyle {});
    parsed.text = record.text;
    parsed.ParseText();
    EXPECT_EQ(parsed.textStyle.fontName, "Noto Sans");
    EXPECT_EQ(parsed.textStyle.size, 14);
    EXPECT_TRUE(parsed.textStyle.bold);
    EXPECT_EQ(parsed.text, record.text);

    // A name without numbers is no style.
    parsed.text = "Arial";
    parsed.ParseText();
    EXPECT_EQ(parsed.textStyle.fontName, "Noto Sans");
}

TEST(PropertyRecord, ImagesTravelThroughTheirTextInsideTheProgram)
{
    ImageProperty image;
    image.u = 0.25f;
    image.width = 0.5f;
    image.stretch = true;
    image.flip = 2;
    image.rotation = 12.5f;
    image.color = { 1, 0, 0, 0.5f };
    PropertyRecord source("Glyph", image);
    PropertyRecord copy("Glyph", ImageProperty {});
    copy.text = source.text;
    // The values pass through decimal text here, so small fractions come back with the nudge,
    // while 12.5 is large enough to absorb it. The alpha 0.5 is cut to 127, which gives the 7F in
    // the packed colour.
    copy.ParseText();
    EXPECT_FLOAT_EQ(copy.image.u, 0.250001f); // six decimals after the nudge
    EXPECT_TRUE(copy.image.stretch);
    EXPECT_FALSE(copy.image.additive);
    EXPECT_EQ(copy.image.flip, 2);
    EXPECT_FLOAT_EQ(copy.image.rotation, 12.5f);
    EXPECT_EQ(ColorF::ToPackedRGBA(copy.image.color), 0x7F0000FFu);

    copy.text = "0 0 1 1 0 ffffffff 0 0"; // eight of nine values
    // One value short, the text is refused as a whole, and stretch stays true from the parse
    // before.
    copy.ParseText();
    EXPECT_TRUE(copy.image.stretch);
}

TEST(PropertyRecord, PackedFormKeepsValuesAndTypeNineTravelsAsAString)
{
    PropertyRecord style("Font", TextStyle {});
    style.textStyle.fontName = "Noto Sans CJK TC";
    style.textStyle.italic = true;
    style.textStyle.vAlign = TextStyle::VAlignBottom;
    // The fields were changed after the constructor had made the text. Without this call
    // style.text would still describe the default style, and the comparison in the loop relies on
    // it.
    style.FormatText();
    const PropertyRecord records[] = {
        { "I", -7 },
        { "F", 0.1f },
        { "B", true },
        { "S", "漲跌" },
        { "L", std::vector<std::string> { "a\n", "b" } },
        { "C", Truncation(2) },
        { "Color", ColorF(0.2f, 0.4f, 0.6f, 0.8f) },
        style,
    };
    for (const PropertyRecord& record : records) {
        const PropertyRecord read = PackedRoundTrip(record);
        EXPECT_EQ(read.key, record.key);
        EXPECT_EQ(read.type, record.type);
        EXPECT_EQ(read.text, record.text) << record.key;
    }
    // The float itself is packed, not its text: 0.100001 would be too far from 0.1f for this
    // comparison.
    EXPECT_FLOAT_EQ(PackedRoundTrip({ "F", 0.1f }).floatValue, 0.1f);
    // The option names travel with the index, since the reading record starts with no options of
    // its own.
    EXPECT_EQ(PackedRoundTrip({ "C", Truncation(2) }).choice.options.size(), 3u);

    // The value survives but the type does not: a file name comes back as a plain string, so code
    // that reads packed records cannot tell the two apart by type.
    const PropertyRecord sound("UpSoundName", "click.wav", PropertyRecord::TypeFileName);
    const PropertyRecord read = PackedRoundTrip(sound);
    EXPECT_EQ(read.type, PropertyRecord::TypeString);
    EXPECT_EQ(read.stringValue, "click.wav");
}

TEST(PropertyRecord, PackedBoolsReadTrueFromAnyNonZeroWord)
{
    PackedWriter out;
    PropertyRecord("B", true).WriteBinary(out);
    std::string bytes = out.Bytes();
    // The value is the last four bytes, lowest byte first. The length 4 is passed because the
    // literal contains zero bytes, at which a plain conversion would stop.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x01\0\0\0", 4));
    // Changes the third byte of the word, which then reads 0x00070001 and is neither 0 nor 1.
    bytes[bytes.size() - 2] = '\x07';
    PackedReader in(bytes);
    PropertyRecord read;
    ASSERT_TRUE(read.ReadBinary(in));
    EXPECT_TRUE(read.boolValue);
}

TEST(PropertyRecord, PackedImagesKeepAlphaFlipAndWholeDegreesButNotTheColour)
{
    struct Case {
        float rotation;
        float expected;
    };
    // The fraction is cut first and whole turns are removed after that, keeping the sign: -725.5
    // becomes -725, and two turns less is -5. In the same way 450 leaves 90, and -90 is not turned
    // into 270.
    const Case cases[] = { { -90.0f, -90.0f }, { 450.0f, 90.0f }, { 12.7f, 12.0f }, { -725.5f, -5.0f } };
    for (const Case& c : cases) {
        ImageProperty image;
        image.color = { 0.2f, 0.4f, 0.6f, 0.5f };
        image.u = 0.125f;
        image.flip = 3;
        image.additive = true;
        image.rotation = c.rotation;
        const PropertyRecord read = PackedRoundTrip({ "Glyph", image });
        EXPECT_FLOAT_EQ(read.image.rotation, c.expected);
        // Red, green and blue come back as white whatever was written. Alpha has 8 bits, so 0.5
        // returns as 127/255.
        EXPECT_EQ(read.image.color, ColorF(1, 1, 1, 127 / 255.0f));
        EXPECT_EQ(read.image.flip, 3);
        EXPECT_TRUE(read.image.additive);
        EXPECT_FALSE(read.image.stretch);
        EXPECT_FLOAT_EQ(read.image.u, 0.125f);
    }
}

TEST(PropertyRecord, ACutShortRecordFailsWhereverTheBytesEnd)
{
    PropertyRecord style("Font", TextStyle {});
    style.textStyle.fontName = "Arial";
    PackedWriter out;
    PropertyRecord("L", std::vector<std::string> { "one", "two" }).WriteBinary(out);
    style.WriteBinary(out);
    const std::string& bytes = out.Bytes();
    // Tries each length from nothing to one byte short of the whole. A cut may fall in the list or
    // in the style after it, so one of the two reads has to fail; && skips the second once the
    // first has failed.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        PackedReader in(std::string_view(bytes).substr(0, cut));
        PropertyRecord first, second;
        const bool ok = first.ReadBinary(in) && second.ReadBinary(in);
        EXPECT_FALSE(ok) << "cut at " << cut;
    }
    // A list that claims more strings than the bytes could hold.
    PackedWriter liar;
    liar.WriteBinaryString("L");
    liar.WriteInt32(PropertyRecord::TypeStringList);
    // The bytes end right after this count, so the read has to report failure instead of returning
    // a list.
    liar.WriteInt32(1000000);
    PackedReader in(liar.Bytes());
    PropertyRecord record;
    EXPECT_FALSE(record.ReadBinary(in));
}

TEST(PropertyRecord, XmlFormsOfStylesAndImagesUseChildElements)
{
    TextStyle style;
    style.fontName = "Noto Sans CJK TC";
    style.size = 22;
    style.textColor = { 0.9f, 0.9f, 0.93f, 1 };
    style.hAlign = TextStyle::AlignRight;
    PropertyRecord font("Font", style);
    TreeNode element;
    font.WriteXml(element);
    ASSERT_EQ(element.children.size(), 5u);
    // 0.93 * 255 = 237.15 is cut to ed and 0.9 * 255 to e5. Blue stands before green and red
    // because red is the lowest byte.
    EXPECT_EQ(element.FindChild("Color")->value, "ffede5e5");
    EXPECT_EQ(element.FindChild("ShadowColor")->value, "ff000000");
    EXPECT_EQ(element.FindChild("Flags")->value, "10");
    PropertyRecord readFont("Font", TextStyle {});
    readFont.ReadXml(element);
    EXPECT_EQ(readFont.text, font.text);

    // Missing children take the defaults, not the previous values.
    TreeNode sparse;
    sparse.GetOrAddChild("Name")->value = "Arial";
    readFont.ReadXml(sparse);
    // The size 22 and the tinted colour read just before are gone, replaced by 12 and white.
    EXPECT_EQ(readFont.text, "Arial 12 ffffffff ff000000 0");

    ImageProperty image;
    image.u = 0.25f;
    image.stretch = true;
    image.color = { 1, 1, 1, 0.5f };
    image.flip = 1;
    image.rotation = 90;
    PropertyRecord glyph("Glyph", image);
    TreeNode imageElement;
    glyph.WriteXml(imageElement);
    // The XML numbers are written without the nudge that the text form gives to small fractions.
    EXPECT_EQ(imageElement.FindChild("UV")->value, "0.25 0 1 1");
    EXPECT_EQ(imageElement.FindChild("Stretch")->value, "1");
    // Here the colour is a decimal number, unlike the hexadecimal one of a text style: 2147483647
    // is 0x7FFFFFFF, white with alpha 127.
    EXPECT_EQ(imageElement.FindChild("Color")->value, "2147483647");
    EXPECT_EQ(imageElement.FindChild("Rotation")->value, "90");
    PropertyRecord readGlyph("Glyph", ImageProperty {});
    readGlyph.ReadXml(imageElement);
    EXPECT_EQ(readGlyph.text, glyph.text);

    // Transparency is read before Color, so a present Color decides the alpha.
    TreeNode faded;
    // Transparency counts the other way from alpha: 51 / 255 = 0.2, which leaves an alpha of 0.8.
    faded.GetOrAddChild("Transparency")->value = "51";
    readGlyph.ReadXml(faded);
    EXPECT_FLOAT_EQ(readGlyph.image.color.a, 0.8f);
    EXPECT_FALSE(readGlyph.image.stretch);
    // 4278190080 is 0xFF000000, so its alpha of 255 replaces the 0.8 that Transparency gives.
    faded.GetOrAddChild("Color")->value = "4278190080";
    readGlyph.ReadXml(faded);
    EXPECT_FLOAT_EQ(readGlyph.image.color.a, 1.0f);
}

TEST(PropertyRecord, AColourAboveOneSpillsIntoTheNextByteOfItsText)
{
    // 2.0 * 255 = 510 = 0x1FE: red keeps FE and the extra 1 lands in the green byte. Components
    // are not clamped before packing.
    EXPECT_EQ(PackColorTruncated({ 2.0f, 0, 0, 0 }), 0x1FEu);
    EXPECT_EQ(UnpackColor(0x80FF0000u), ColorF(0, 0, 1, 128 / 255.0f));
}

// Components far outside 0 to 1 wrap into the low 32 bits, as small ones spill, instead of
// overflowing: a packed colour record (empty key, type 6) whose components are near 10^22.
TEST(PropertyRecord, HugeAndNegativeColourComponentsWrapIntoTheWord)
{
    const unsigned char record[] = { 0x00, 0x06, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00, 0x65, 0x50, 0x61, 0x6e, 0x65, 0x6c,
        0x00, 0x65, 0x50, 0x61, 0x6e, 0x65, 0x6c };
    // The length is given because the record starts with a zero byte; a view made from the pointer
    // alone would be empty.
    PackedReader in(std::string_view(reinterpret_cast<const char*>(record), sizeof record));
    PropertyRecord read;
    ASSERT_TRUE(read.ReadBinary(in));
    EXPECT_EQ(read.type, PropertyRecord::TypeColor);
    EXPECT_EQ(read.text, "bb468000");
    // Red becomes -1, which as a 32-bit word sets all four bytes.
    EXPECT_EQ(PackColorTruncated({ -1 / 255.0f, 0, 0, 0 }), 0xFFFFFFFFu);
    // Alpha becomes -255, and only its low 8 bits fit into the top byte: -255 + 256 = 1.
    EXPECT_EQ(PackColorTruncated({ 0, 0, 0, -1.0f }), 0x01000000u);
    // Floats this large are whole multiples of 2 to the 32nd, so wrapping leaves the same
    // remainder for both sizes.
    EXPECT_EQ(PackColorTruncated({ 1e30f, 1e30f, 1e30f, 1e30f }), PackColorTruncated({ 1e20f, 1e20f, 1e20f, 1e20f }));
}
