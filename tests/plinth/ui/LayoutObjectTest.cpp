// Layout objects: the control factory and its tables, the records a fresh object starts with,
// how packed records merge into them (the old fraction-of-design sizes, type changes), and the
// XML object element.

#include "Plinth/base/TreeNode.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/PackedLayoutIO.h"
#include "Plinth/ui/VC_BitPanel.h"
#include "Plinth/ui/VC_Label.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using uitest::UiFixture;

TEST(ControlFactory, TypeNumbersSelectTheirClasses)
{
    struct Case {
        int type;
        const char* typeName;
        const char* className;
        bool built;
    };
    const Case cases[] = {
        { 0, "Button", "VC_Button", true },
        { 1, "BitButton", "VC_BitButton", true },
        { 2, "Panel", "VC_Panel", true },
        { 3, "BitPanel", "VC_BitPanel", true },
        { 4, "CheckBox", "VC_CheckBox", true },
        { 5, "BitCheckBox", "VC_BitCheckBox", true },
        { 6, "ScrollBar", "VC_Scrollbar", true },
        { 7, "TrackBar", "VC_Trackbar", true },
        { 8, "ListBox", "VC_Listbox", true },
        { 10, "Label", "VC_Label", true },
        { 11, "Edit", "VC_Edit", true },
        { 15, "BitLabel", "VC_BitLabel", true },
        { 18, "Animation", "VC_Animation", true },
        { 19, "", "", false },
        { -1, "", "", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetControlTypeName(c.type), c.typeName);
        EXPECT_EQ(GetControlClassName(c.type), c.className);
        // No project is passed: an object can build its control and records on its own.
        LayoutObject object(nullptr, c.type, "x");
        EXPECT_EQ(object.GetControl() != nullptr, c.built) << c.type;
        if (!c.built) {
            // A type outside the table leaves an object without control or records, so the checks
            // on the first two records must be skipped.
            EXPECT_TRUE(object.GetProperties().empty());
            continue;
        }
        ASSERT_GE(object.GetProperties().size(), 2u);
        // ClassType and Name come first, in this order; later tests read the class name by index
        // 0.
        EXPECT_EQ(object.GetProperties()[0].key, "ClassType");
        EXPECT_EQ(object.GetProperties()[0].stringValue, c.className);
        EXPECT_EQ(object.GetProperties()[1].key, "Name");
        EXPECT_EQ(object.GetProperties()[1].stringValue, "x");
    }
}

TEST(LayoutObject, LookUpFindsTheFirstOfTwoRecordsWithOneKey)
{
    LayoutObject object(nullptr, ControlPanel, "p");
    const int first = object.FindProperty("Left");
    // Adding doesn't look for an existing key, so there are now two "Left" records, and both the
    // lookup and Read settle on the earlier one. Keys are case-sensitive, hence -1 for "left".
    object.AddProperty({ "Left", 99 });
    EXPECT_EQ(object.FindProperty("Left"), first);
    EXPECT_EQ(object.FindProperty("left"), -1);
    // Starts at a value the record doesn't hold, so the 0 below shows that Read has written it.
    int left = -1;
    object.Read("Left", left);
    EXPECT_EQ(left, 0);
}

namespace {

// A packed object record for a label holding the given file records.
std::string PackedObject(const std::vector<PropertyRecord>& records)
{
    // The order is name, type, record count, then the records, as ReadBinary takes them. The type
    // is ControlLabel even for the memo test below, where the object still keeps its memo records
    // after reading.
    PackedWriter out;
    out.WriteBinaryString("caption");
    out.WriteInt32(ControlLabel);
    out.WriteInt32(static_cast<std::int32_t>(records.size()));
    for (const PropertyRecord& record : records)
        record.WriteBinary(out);
    return out.Bytes();
}

} // namespace

TEST(LayoutObject, PackedFloatsInIntRecordsAreFractionsOfTheOldDesign)
{
    // The old design is 800 × 600: Left is 0.25 × 800 = 200, Top 0.5 × 600 = 300, Width 80 and
    // Height 60. The padding is measured against the height, as 0.0125 × 800 would give 10.
    const std::string bytes = PackedObject({ { "Left", 0.25f }, { "Top", 0.5f }, { "Width", 0.1f }, { "Height", 0.1f },
        { "FitCaptionPadding", 0.0125f }, { "Unknown", 3 } });
    LayoutObject object(nullptr, ControlLabel, "");
    PackedReader in(bytes);
    std::vector<std::string> unknown;
    ASSERT_TRUE(object.ReadBinary(in, &unknown));
    const VC_Control* label = object.GetControl();
    EXPECT_EQ(label->GetLeft(), 200);
    EXPECT_EQ(label->GetTop(), 300);
    EXPECT_EQ(label->GetWidth(), 80);
    EXPECT_EQ(label->GetHeight(), 60);
    EXPECT_EQ(static_cast<const VC_Label*>(label)->GetFitCaptionPadding(), 7); // 7.4999 truncated
    // An unknown key is listed but doesn't make the read fail, and the records before it are still
    // applied.
    EXPECT_EQ(unknown, std::vector<std::string> { "Unknown" });
    EXPECT_EQ(object.GetName(), "caption");
    // The record is rewritten with the converted pixels too, so record and control agree.
    EXPECT_EQ(object.GetProperty(object.FindProperty("Left"))->text, "200");
}

TEST(LayoutObject, APackedFractionThatIsNoNumberLeavesTheObjectsValue)
{
    const std::string bytes = PackedObject({ { "Left", std::numeric_limits<float>::quiet_NaN() },
        { "Width", std::numeric_limits<float>::infinity() } });
    LayoutObject object(nullptr, ControlLabel, "");
    object.GetControl()->SetLeft(30);
    // SetLeft changes the control alone. ResetProperties brings the records in line with it, so 30
    // is the value that the merge has to keep.
    object.ResetProperties();
    PackedReader in(bytes);
    ASSERT_TRUE(object.ReadBinary(in));
    // A NaN has no meaningful position and converting it to int is undefined in C++, so the old
    // value stays. Infinity has a direction and can be held at the limit.
    EXPECT_EQ(object.GetControl()->GetLeft(), 30);
    EXPECT_EQ(object.GetProperty(object.FindProperty("Left"))->text, "30");
    EXPECT_EQ(object.GetControl()->GetWidth(), LayoutObject::MaxLayoutExtent) << "an endless fraction is held at the largest size";
}

// A damaged file's position or size (the most negative int, a huge fraction) would overflow the
// controls' own sums of left and width; every reader holds it to the layout range, and a legal
// value passes unchanged.
TEST(LayoutObject, PositionsAndSizesFromAFileAreHeldToTheLayoutRange)
{
    constexpr int most = LayoutObject::MaxLayoutExtent;
    const int lowest = std::numeric_limits<int>::min();
    // The cases mix plain integers and fractions. -3.0e38 × 800 is beyond the range of a float and
    // 1.0e9 × 600 beyond that of an int, so the limit must apply before the conversion to int.
    // 1920 lies within the range and passes unchanged.
    const std::string packed = PackedObject({ { "Left", lowest }, { "Top", 1920 }, { "Width", -3.0e38f }, { "Height", 1.0e9f },
        { "VScrollBar.Width", lowest }, { "LineHeight", 2147483647 }, { "GroupId", lowest } });
    LayoutObject memo(nullptr, ControlMemo, "");
    PackedReader in(packed);
    ASSERT_TRUE(memo.ReadBinary(in));
    const VC_Control* control = memo.GetControl();
    EXPECT_EQ(control->GetLeft(), -most);
    EXPECT_EQ(control->GetTop(), 1920);
    // The range is symmetrical for sizes as well: a negative width is held at the lower limit and
    // not raised to zero.
    EXPECT_EQ(control->GetWidth(), -most);
    EXPECT_EQ(control->GetHeight(), most);
    int value = 0;
    // The limit also covers a dotted key of a part within the control, and the stored record must
    // show the same number as the value read. GroupId, an integer record like these, shows that
    // the choice goes by key and not by type.
    ASSERT_TRUE(memo.Read("VScrollBar.Width", value));
    EXPECT_EQ(value, -most);
    EXPECT_EQ(memo.GetProperty(memo.FindProperty("VScrollBar.Width"))->text, std::to_string(-most));
    ASSERT_TRUE(memo.Read("LineHeight", value));
    EXPECT_EQ(value, most);
    ASSERT_TRUE(memo.Read("GroupId", value));
    EXPECT_EQ(value, lowest) << "a group number is no position or size";

    TreeNode node;
    ASSERT_TRUE(node.ParseXml("<Object><Name>n</Name><Type>10</Type><Property><Left>-2147483648</Left>"
                              "<Width>2147483647</Width><Top>-40</Top></Property></Object>"));
    // The XML reader has to apply the same limits as the packed one. -40 shows that an ordinary
    // negative position is kept.
    LayoutObject label(nullptr, ControlLabel, "n");
    label.ReadXml(node);
    EXPECT_EQ(label.GetControl()->GetLeft(), -most);
    EXPECT_EQ(label.GetControl()->GetWidth(), most);
    EXPECT_EQ(label.GetControl()->GetTop(), -40);
}

TEST(LayoutObject, APackedRecordOfAnotherTypeReplacesTheObjectsRecord)
{
    const std::string bytes = PackedObject({ { "Caption", ColorF(1, 0, 0, 1) } });
    LayoutObject object(nullptr, ControlLabel, "");
    static_cast<VC_Label*>(object.GetControl())->SetCaption("before");
    // Puts "before" into the caption's text record, so that the colour from the file meets a
    // filled record and not an empty one.
    object.ResetProperties();
    PackedReader in(bytes);
    ASSERT_TRUE(object.ReadBinary(in));
    EXPECT_EQ(object.GetProperty(object.FindProperty("Caption"))->type, PropertyRecord::TypeColor);
    // The colour record has taken the place of the text one and offers no text, so the control's
    // caption ends up empty; "before" doesn't survive.
    EXPECT_EQ(static_cast<VC_Label*>(object.GetControl())->GetCaption(), "");
}

TEST(LayoutObject, XmlOfAFreshLabelWritesItsSimpleRecordsButNoDefaultFont)
{
    LayoutObject object(nullptr, ControlLabel, "title");
    TreeNode node;
    object.WriteXml(node);
    EXPECT_EQ(node.name, "Object");
    EXPECT_EQ(node.FindChild("Name")->value, "title");
    EXPECT_EQ(node.FindChild("Type")->value, "10");
    TreeNode* properties = node.FindChild("Property");
    ASSERT_NE(properties, nullptr);
    // What is left out is the default font, the class name, which the Type element already covers,
    // and empty text. Zero and boolean values are written even when nothing has changed them, and
    // TruncateType is written as a name and not as a number.
    EXPECT_EQ(properties->FindChild("Font"), nullptr);
    EXPECT_EQ(properties->FindChild("ClassType"), nullptr);
    EXPECT_EQ(properties->FindChild("Caption"), nullptr); // empty text
    EXPECT_EQ(properties->FindChild("Left")->value, "0");
    EXPECT_EQ(properties->FindChild("Visible")->value, "true");
    EXPECT_EQ(properties->FindChild("TruncateType")->value, "TRUNCATE_NONE");

    TextStyle font;
    font.size = 28;
    // The font is set on the control without a ResetProperties, and WriteXml still has to pick it
    // up.
    static_cast<VC_Label*>(object.GetControl())->SetFont(font);
    // A new node keeps the elements of the first write out of the second result.
    TreeNode changed;
    object.WriteXml(changed);
    ASSERT_NE(changed.FindChild("Property")->FindChild("Font"), nullptr);
    EXPECT_EQ(changed.FindChild("Property")->FindChild("Font")->FindChild("Size")->value, "28");
}

TEST(LayoutObject, XmlReadingIgnoresClassTypeAndListsUnknownKeys)
{
    TreeNode node;
    ASSERT_TRUE(node.ParseXml("<Object><Name>n</Name><Type>10</Type><Property><ClassType>VC_Memo</ClassType>"
                              "<Caption>漲幅</Caption><Colour>1</Colour><Left>12</Left></Property></Object>"));
    LayoutObject object(nullptr, ControlLabel, "n");
    std::vector<std::string> unknown;
    object.ReadXml(node, &unknown);
    // The ClassType in the file would name a memo, but the object stays the label it was built as.
    // The key counts as known, so it is missing from the unknown list.
    EXPECT_EQ(object.GetProperties()[0].stringValue, "VC_Label");
    EXPECT_EQ(unknown, std::vector<std::string> { "Colour" });
    EXPECT_EQ(static_cast<VC_Label*>(object.GetControl())->GetCaption(), "漲幅");
    // Left comes after the unknown Colour, so an unknown key doesn't end the reading.
    EXPECT_EQ(object.GetControl()->GetLeft(), 12);
}

TEST_F(UiFixture, ObjectsWrappingTheDesktopsPanelsLeaveThemAlive)
{
    LayoutProject project(&desktop());
    {
        LayoutObject wrapper(&project, desktop().GetRootPanel(), ControlBitPanel, "Desktop");
        // This constructor takes an existing control and doesn't own it, unlike the one that
        // builds a control from a type number. If the destructor deleted the panel, the desktop
        // would be left with a dangling root.
        EXPECT_EQ(wrapper.GetControl(), desktop().GetRootPanel());
        EXPECT_EQ(wrapper.GetProperties()[0].stringValue, "VC_BitPanel");
    }
    EXPECT_TRUE(desktop().Contains(desktop().GetRootPanel()));
    EXPECT_EQ(desktop().GetRootPanel()->GetWidth(), 800);
}
