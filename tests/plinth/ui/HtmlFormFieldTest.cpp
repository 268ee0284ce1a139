// The form fields of an HTML viewer: what the submit button sends (percent-encoded, in document
// order), typing into a text field and a text area and clicking a check box through the Desktop, fields following
// the scrolled text, and fields made again from the source when the text is read again.

#include "Plinth/html/HtmlCheckBox.h"
#include "Plinth/html/HtmlItem.h"
#include "Plinth/html/HtmlSubmitButton.h"
#include "Plinth/html/HtmlTextArea.h"
#include "Plinth/html/HtmlTextField.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/Desktop.h"
#include "Plinth/ui/RichEditLineEditor.h"
#include "tests/plinth/ui/HtmlTestDisplay.h"

#include <gtest/gtest.h>

namespace {

// Runs an HTML viewer inside a real Desktop, so clicks, keys and typed text take the same path as
// a user's, and collects each link the viewer reports in `sent`. A test calls Show to load a
// source text, Find to pick out a field by its type, and Submit to press the button and read what
// came out. Fields belong to the viewer and are replaced whenever a document is applied, so a
// pointer from Find is good until the next Show or ApplyDocument.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewer.SetBounds(10, 20, 400, 150);
        ControlHandlers handlers;
        handlers.userData = this;
        // A submitted form arrives here as a link, just as a clicked anchor would, so the newest
        // submission is at the back.
        handlers.OnLinkClick = [this](VC_Control*, const std::string& link) { sent.push_back(link); };
        viewer.SetHandlers(handlers);
        desktop.AddControl(&viewer);
    }
    // The viewer is declared after the Desktop and so is destroyed before it; taking it out here
    // keeps the Desktop from holding a pointer to a viewer that is gone.
    void TearDown() override { desktop.RemoveControl(&viewer); }

    void Show(const std::string& html)
    {
        viewer.documentText = { html };
        viewer.ApplyDocument(false, 0);
        viewer.Tick();
    }
    template <typename Field>
    Field* Find(int index = 0)
    {
        for (const auto& control : viewer.GetFormControls()) {
            // The index counts down for fields of the wanted type alone, because the cast is
            // tested first: Find<HtmlTextField>(1) passes over other controls and returns the
            // second text field. Too few of them gives null.
            if (auto* field = dynamic_cast<Field*>(control.get()); field && index-- == 0)
                return field;
        }
        return nullptr;
    }
    void ClickOn(const VC_Control& control)
    {
        const int x = control.GetLeft() + control.GetWidth() / 2;
        const int y = control.GetTop() + control.GetHeight() / 2;
        desktop.PointerMove(x, y);
        desktop.PointerDown(0, x, y);
        desktop.PointerUp(0, x, y);
    }
    std::string Submit()
    {
        HtmlSubmitButton* button = Find<HtmlSubmitButton>();
        EXPECT_NE(button, nullptr);
        // An EXPECT does not end the function, and an ASSERT cannot be used in one that returns a
        // value, so a missing button is turned away by hand before it is dereferenced.
        if (!button)
            return {};
        ClickOn(*button);
        // The list is not emptied between clicks, so a click that sends nothing returns the
        // previous link again; "<nothing>" appears only while the list is empty.
        return sent.empty() ? std::string("<nothing>") : sent.back();
    }

    // Declared first, because its constructor makes it the current display before the Desktop and
    // the viewer exist, and it then outlives both.
    MetricDisplay display;
    Desktop desktop;
    VC_HTMLViewer viewer;
    std::vector<std::string> sent;
};

} // namespace

TEST_F(FormTest, SubmitSendsTheFieldsInDocumentOrder)
{
    // A hidden field is sent, but the submit button is not, even with a name. A page feed between
    // fields leaves an empty entry, hence the double "&". Names and values are both encoded, byte
    // by byte for Chinese text, and a form without fields still sends "?".
    struct Case {
        const char* html;
        const char* sent;
    } cases[] = {
        { "<input type=text name=q value=abc><input type=hidden name=id value=7><input type=submit name=go value=Go>", "?q=abc&id=7" },
        { "<input type=checkbox name=c value=1><input type=submit>", "?c=1" },
        { "<input name=a value=1><pf><input name=b value=2><input type=submit>", "?a=1&&b=2" },
        { "<input name=\"full name\" value=\"\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB 2330\"><input type=submit>",
            "?full%20name=%E5%8F%B0%E7%A9%8D%E9%9B%BB%202330" },
        { "<input name=a value=x=y&z><input type=submit>", "?a=x%3Dy%26z" },
        { "<textarea name=t>two words</textarea><input type=submit>", "?t=two%20words" },
        { "<input type=submit>", "?" },
    };
    for (const Case& c : cases) {
        Show(c.html);
        HtmlSubmitButton* button = Find<HtmlSubmitButton>();
        ASSERT_NE(button, nullptr) << c.html;
        EXPECT_EQ(button->SubmitText(), c.sent) << c.html;
    }
    // The click sends it through the viewer's link handler.
    Show(cases[0].html);
    EXPECT_EQ(Submit(), cases[0].sent);
    // Asking for SubmitText in the loop above sent nothing, so the one entry comes from this
    // click.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(FormTest, TypedTextAndClickedBoxesAreSent)
{
    Show("<input name=q value=abc><input type=checkbox name=c value=1><input type=submit value=Send>");
    HtmlTextField* field = Find<HtmlTextField>();
    HtmlCheckBox* box = Find<HtmlCheckBox>();
    ASSERT_TRUE(field && box);
    EXPECT_EQ(field->GetText(), "abc");
    EXPECT_EQ(Find<HtmlSubmitButton>()->GetCaption(), "Send");

    ClickOn(*field);
    EXPECT_EQ(desktop.GetFocusedControl(), field);
    // The click may put the caret anywhere in the text; End moves it behind "abc" so that the
    // typed text is appended.
    desktop.KeyDown(VC_TextInput::KeyEnd);
    desktop.KeyUp(VC_TextInput::KeyEnd);
    desktop.TextInput(" x&y");
    // The item keeps "name=value" as plain text; the encoding is applied when the link is built,
    // which turns " x&y" into "%20x%26y".
    EXPECT_EQ(field->GetItem().text, "q=abc x&y");
    EXPECT_EQ(Submit(), "?q=abc%20x%26y&c=1");

    ClickOn(*box);
    EXPECT_TRUE(box->IsChecked());
    // Until it is clicked a box sends the value of its source, here 1; after a click it sends on
    // or off.
    EXPECT_EQ(Submit(), "?q=abc%20x%26y&c=on");
    ClickOn(*box);
    EXPECT_EQ(Submit(), "?q=abc%20x%26y&c=off");

    // Reading the text again makes the fields again from the source, and the Desktop lets go of
    // the ones that went.
    ClickOn(*Find<HtmlTextField>());
    // From here on `field` and `box` point to controls that were replaced, so the fields are
    // looked up again.
    viewer.ApplyDocument(false, 0);
    EXPECT_EQ(desktop.GetFocusedControl(), nullptr);
    // The typed text and the clicks are lost with the old fields, so the values of the source are
    // back.
    EXPECT_EQ(Submit(), "?q=abc&c=1");
}

TEST_F(FormTest, TextAreaEditsAreSentAsItsJoinedLines)
{
    Show("<textarea name=t rows=3 cols=20>two words</textarea><input type=submit>");
    HtmlTextArea* area = Find<HtmlTextArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetLines().Lines(), std::vector<std::string>({ "two words" }));
    EXPECT_EQ(area->GetWidth(), area->GetItem().width - 4);

    ClickOn(*area);
    // The focus goes to the editor inside the area, not to the area itself.
    EXPECT_EQ(desktop.GetFocusedControl(), &area->GetEditor());
    for (int key : { VC_TextInput::KeyEnd, VC_TextInput::KeyEnter }) {
        desktop.KeyDown(key);
        desktop.KeyUp(key);
    }
    desktop.TextInput("x&y");
    // A line ended by Enter keeps its "\n", so joining the lines needs no separator, and the break
    // is sent as %0A.
    EXPECT_EQ(area->GetLines().Lines(), std::vector<std::string>({ "two words\n", "x&y" }));
    EXPECT_EQ(area->GetItem().text, "t=two words\nx&y");
    EXPECT_EQ(Submit(), "?t=two%20words%0Ax%26y");

    // Reading the text again makes the area again, and the Desktop lets go of its editor.
    ClickOn(*Find<HtmlTextArea>());
    EXPECT_EQ(desktop.GetFocusedControl(), &Find<HtmlTextArea>()->GetEditor());
    viewer.ApplyDocument(false, 0);
    EXPECT_EQ(desktop.GetFocusedControl(), nullptr);
    EXPECT_EQ(Submit(), "?t=two%20words");
}

TEST_F(FormTest, FieldsFollowTheScrolledText)
{
    std::string html;
    // Twelve lines of 16 pixels put the field about 192 pixels down, past the viewer's height of
    // 150, so it starts out of sight and the bar has room to move.
    for (int i = 0; i < 12; ++i)
        html += "line<br>";
    html += "<input name=q value=v>";
    for (bool byLine : { true, false }) {
        viewer.SetScrollByLine(byLine);
        Show(html);
        HtmlTextField* field = Find<HtmlTextField>();
        ASSERT_NE(field, nullptr);
        // Show replaces the document in each pass, so the field and its item are fetched anew and
        // not kept across passes.
        const HtmlItem& item = field->GetItem();
        // The bar counts lines in one mode and pixels in the other: position 3 is 3 x 16 = 48
        // pixels, position 40 is 40 pixels.
        viewer.GetVScrollBar().SetPosition(byLine ? 3 : 40);
        viewer.Tick();
        const int scrolled = byLine ? 48 : 40;
        EXPECT_EQ(field->GetTop(), viewer.GetTop() + item.y - scrolled + 4) << byLine;
        EXPECT_EQ(field->GetLeft(), viewer.GetLeft() + item.x + 6) << byLine;
        EXPECT_EQ(field->GetWidth(), item.width - 4);
        EXPECT_EQ(field->GetHeight(), item.height - 4);
        viewer.GetVScrollBar().SetPosition(0);
        viewer.Tick();
        // Below the viewer's bottom edge it takes no pointer.
        EXPECT_GT(field->GetTop(), viewer.GetTop() + viewer.GetHeight());
        EXPECT_NE(desktop.ControlAt(field->GetLeft() + 2, field->GetTop() + 2), field);
        EXPECT_EQ(desktop.ControlAt(field->GetLeft() + 2, viewer.GetTop() + 10), &viewer);
    }
}
