// The message box as screens use it: the buttons of each set, Enter and Escape, the answer that
// reaches the owner only once the box has faded away, the text placed in its slot, duplicate
// questions, a resize while shown, the application's box that shows posted texts, and boxes asked
// for at once, which take turns.
#include "tests/app/screens/ScreenFixture.h"

#include "data/DataHubEvents.h"
#include "Plinth/html/HtmlDocument.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "Plinth/ui/VC_ScrollbarButton.h"
#include "Plinth/ui/VC_ScrollbarDragBar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "screens/dialogs/CMessageBoxUI2.h"
#include "shell/ShellEvents.h"
#include "shell/StringPreset.h"
#include "ui/CustomUI.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A colour as "rrggbb".
std::string Hex(const ColorF& colour)
{
    // Six hex digits and the terminator fit in eight bytes. Adding 0.5 rounds before the cast cuts
    // the fraction off, so a channel stored as a shade under 34/255 still prints as 22, not 21.
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", static_cast<int>(colour.r * 255 + 0.5f), static_cast<int>(colour.g * 255 + 0.5f),
        static_cast<int>(colour.b * 255 + 0.5f));
    return text;
}

// Compares red, green and blue with a tolerance of 3 steps each and ignores the fourth byte.
// Against 0x18 (24) a value of 27 passes and 28 does not.
bool Near(const std::array<std::uint8_t, 4>& pixel, const std::array<int, 3>& rgb)
{
    for (int i = 0; i < 3; ++i) {
        if (std::abs(pixel[static_cast<std::size_t>(i)] - rgb[static_cast<std::size_t>(i)]) > 3)
            return false;
    }
    return true;
}

// A screen that asks through its own box and keeps the answers.
class AskingUI : public CustomUI {
public:
    // With the second layout's box (CMessageBoxUI2) instead of the usual one.
    explicit AskingUI(bool secondBox = false) : m_secondBox(secondBox) { }
    std::string GetClassName() const override { return "AskingUI"; }
    UI* CreateInstance() const override { return new AskingUI(m_secondBox); }
    std::string GetLayoutFileName() const override { return "ui/pendingpageui.xml"; }
    void OnCreate(UICreateContext& context) override
    {
        // The base class sets the screen up first; the box is added after it, as a child of the
        // finished screen.
        CustomUI::OnCreate(context);
        if (!m_secondBox) {
            CMessageBoxUI::CreateFor(*this, context);
        } else if (CMessageBoxUI2* box = CMessageBoxUI2::Create()) {
            // Box() looks the box up through the create context, so adding it as a child is not
            // enough: it must be recorded in messageBox too.
            GetChildren().Add(box);
            context.messageBox = box;
        }
    }
    void OnMessageBoxResult(const MessageBoxRequest& request, int result) override
    {
        // Answers are kept in the order they arrive and never merged, so a test that compares the
        // whole vector also catches an early, repeated or misordered answer.
        answers.push_back({ request.tag, result });
    }
    // Null when the context holds no box. A CMessageBoxUI2 passes this cast as well, which the
    // test of the second layout relies on.
    CMessageBoxUI* Box() { return dynamic_cast<CMessageBoxUI*>(GetCreateContext().messageBox); }

    std::vector<std::pair<std::string, int>> answers;

private:
    bool m_secondBox;
};

class MessageBox : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        asker = new AskingUI();
        ASSERT_TRUE(asker->Open(true));
        // Shown() and the tests dereference Box() without a check, so a missing box has to end the
        // test here, before its body runs.
        ASSERT_NE(asker->Box(), nullptr);
    }
    bool Shown(const char* name) { return ControlOf(*asker->Box(), name)->IsVisible(); }

    AskingUI* asker { nullptr };
};

TEST_F(MessageBox, EachSetShowsItsButtonsAndAnswersEnterAndEscape)
{
    // Each set is listed with its visible buttons and the results of both keys. Escape takes the
    // mildest answer the set has: Cancel if there is one, else No, else OK. The three-button set
    // shows OkButton, not YesButton, for its positive answer, so Enter gives ResultOk there.
    struct Case {
        int set;
        std::vector<const char*> shown;
        int enter;
        int escape;
    } cases[] = {
        { MessageBoxRequest::ButtonsOk, { "OkButton" }, UI::ResultOk, UI::ResultOk },
        { MessageBoxRequest::ButtonsOkCancel, { "OkButton", "CancelButton" }, UI::ResultOk, UI::ResultCancel },
        { MessageBoxRequest::ButtonsYesNo, { "YesButton", "NoButton" }, UI::ResultYes, UI::ResultNo },
        { MessageBoxRequest::ButtonsYesNoCancel, { "OkButton", "CancelButton", "NoButton" }, UI::ResultOk, UI::ResultCancel },
    };
    for (const Case& c : cases) {
        // Pass 0 answers with Enter and pass 1 with Escape, which makes eight questions over the
        // four sets.
        for (int escape = 0; escape < 2; ++escape) {
            asker->answers.clear();
            // Both passes of a set ask the same text under the same tag. The second must still be
            // accepted, because the first has been answered and has left the screen by then; only
            // a question still pending counts as a duplicate.
            ASSERT_TRUE(asker->ShowMessageBox("問題 " + std::to_string(c.set), "q", c.set, 0, true));
            Frames(2);
            for (const char* name : { "OkButton", "CancelButton", "YesButton", "NoButton" }) {
                const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* s) { return std::string(s) == name; }) != c.shown.end();
                EXPECT_EQ(Shown(name), expected) << "set " << c.set << " " << name;
            }
            // Escape arrives as a posted EventGoBack, Enter as key code 13 given straight to the
            // context, so both ways into the box are exercised.
            if (escape)
                Post(EventGoBack);
            else
                context->OnKeyDown(13);
            // Three frames must still lie inside the fade, and the 14 that follow must carry it
            // past its end. A change to the fade time or to the length of a frame upsets both
            // numbers.
            Frames(3);
            // The answer waits for the fade-out (0.2 s).
            EXPECT_TRUE(asker->answers.empty()) << "set " << c.set;
            EXPECT_TRUE(asker->Box()->IsVisible());
            Frames(14);
            ASSERT_EQ(asker->answers.size(), 1u) << "set " << c.set;
            EXPECT_EQ(asker->answers[0].second, escape ? c.escape : c.enter) << "set " << c.set << " escape " << escape;
            EXPECT_FALSE(asker->Box()->IsVisible());
        }
    }
}

TEST_F(MessageBox, TheSecondLayoutsBoxAsksAndAnswersLikeTheFirst)
{
    auto* other = new AskingUI(true);
    ASSERT_TRUE(other->Open(true));
    // Box() hands back the base type; this second cast proves that the box really is the other
    // class, not the usual one under the same interface.
    auto* box = dynamic_cast<CMessageBoxUI2*>(other->Box());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetClassName(), "CMessageBoxUI2");
    EXPECT_EQ(box->GetLayoutFile(), "ui/messageboxui2.xml");
    ASSERT_TRUE(other->ShowMessageBox("問題", "q2", MessageBoxRequest::ButtonsYesNo, 0, true));
    Frames(2);
    EXPECT_TRUE(ControlOf(*box, "YesButton")->IsVisible());
    EXPECT_FALSE(ControlOf(*box, "OkButton")->IsVisible());
    Post(EventGoBack);
    // As many frames as the 3 + 14 of the test above, enough for the box to fade out and deliver
    // its answer.
    Frames(17);
    ASSERT_EQ(other->answers.size(), 1u);
    EXPECT_EQ(other->answers[0], (std::pair<std::string, int> { "q2", UI::ResultNo }));
}

TEST_F(MessageBox, OneButtonIsCentredOnTheDividerAndPairsKeepTheirPlaces)
{
    CMessageBoxUI& box = *asker->Box();
    VC_Control* ok = ControlOf(box, "OkButton");
    VC_Control* divider = ControlOf(box, "SeperatorPanel2");
    // Read before any question is asked, so this is the place the layout gives the button when it
    // stands in a pair.
    const int pairedLeft = ok->GetLeft();
    asker->ShowMessageBox("單一按鈕", "one", MessageBoxRequest::ButtonsOk, 0, true);
    Frames(2);
    // The button's middle falls on the divider's left edge: with a divider at 300 and a button 120
    // wide, its left is 300 - 60 = 240. The divider still gives the position although it is
    // hidden.
    EXPECT_EQ(ok->GetLeft(), divider->GetLeft() - ok->GetWidth() / 2);
    EXPECT_FALSE(divider->IsVisible());
    Post(EventConfirm);
    Frames(20);
    // The move for a single button has to be undone when the box goes; otherwise the next pair
    // would start from the centred place and OK could run into Cancel.
    EXPECT_EQ(ok->GetLeft(), pairedLeft) << "back in place once hidden";
    asker->ShowMessageBox("兩個按鈕", "two", MessageBoxRequest::ButtonsOkCancel, 0, true);
    Frames(2);
    EXPECT_EQ(ok->GetLeft(), pairedLeft);
    EXPECT_LT(ok->GetLeft() + ok->GetWidth(), ControlOf(box, "CancelButton")->GetLeft());
}

TEST_F(MessageBox, ShortTextsSitInTheMiddleOfTheSlotAndLongOnesGrowTheBoard)
{
    CMessageBoxUI& box = *asker->Box();
    VC_Control* board = box.GetBoardPanel();
    VC_HTMLViewer* viewer = box.GetTextViewer();
    VC_Control* title = ControlOf(box, "TitleLabel");
    VC_Control* divider = ControlOf(box, "SeperatorPanel1");
    VC_Control* ok = ControlOf(box, "OkButton");
    ASSERT_TRUE(title && divider && ok);
    // Copied before the first question, as left, top, right and bottom. Every later growth of the
    // board is measured against this rectangle, so it must not be read again while a text is
    // shown.
    const Rect laidBoard { board->GetLeft(), board->GetTop(), board->GetLeft() + board->GetWidth(), board->GetTop() + board->GetHeight() };
    // The slot's edges are relative to the board, so the board's top is added to compare them with
    // the viewer, which is measured like the board itself.
    const int slotTop = board->GetTop() + box.GetTextSlotTop();
    const int slotBottom = board->GetTop() + box.GetTextSlotBottom();
    const auto shortText = [&] {
        asker->ShowMessageBox("一行", "short", MessageBoxRequest::ButtonsOk, 0, true);
        Frames(2);
        const int middle = (slotTop + slotBottom) / 2;
        // Two pixels of play allow for the halves lost in the integer divisions.
        EXPECT_NEAR(viewer->GetTop() + viewer->GetHeight() / 2, middle, 2);
        EXPECT_GT(viewer->GetTop(), slotTop);
        EXPECT_EQ(board->GetTop(), laidBoard.top);
        EXPECT_EQ(board->GetTop() + board->GetHeight(), laidBoard.bottom);
        // The question is answered and faded out before the lambda returns, so the next one starts
        // from a hidden box.
        Post(EventConfirm);
        Frames(20);
    };
    shortText();

    // Twelve lines, and more than the window holds: the board grows around the text, up and down
    // alike, the title above it and the buttons below; what the window cannot hold scrolls.
    for (const int lines : { 12, 80 }) {
        SCOPED_TRACE(lines);
        std::string tall;
        // Each pass adds one line ended by a break, so the height of the text follows directly
        // from the count.
        for (int i = 0; i < lines; ++i)
            tall += "第 " + std::to_string(i) + " 行<br>";
        asker->ShowMessageBox(tall, "tall", MessageBoxRequest::ButtonsOk, 0, true);
        Frames(2);
        // Taller than the slot as laid out, which proves that the board really had to grow before
        // the order of its parts is checked below.
        EXPECT_GT(viewer->GetHeight(), slotBottom - slotTop);
        EXPECT_GE(viewer->GetTop(), title->GetTop() + title->GetHeight());
        EXPECT_LE(viewer->GetTop() + viewer->GetHeight(), divider->GetTop());
        EXPECT_LT(divider->GetTop(), ok->GetTop());
        EXPECT_LE(ok->GetTop() + ok->GetHeight(), board->GetTop() + board->GetHeight());
        EXPECT_GE(title->GetTop(), board->GetTop());
        // Equal growth is asked only of the text that fits. For 12 lines, a top edge 40 pixels
        // higher must go with a bottom edge 40 pixels lower, give or take one. With 80 lines the
        // window's height sets the limit.
        if (lines == 12) {
            EXPECT_NEAR(laidBoard.top - board->GetTop(), board->GetTop() + board->GetHeight() - laidBoard.bottom, 1);
        }
        EXPECT_GE(board->GetTop(), 0);
        EXPECT_LE(board->GetTop() + board->GetHeight(), ControlOf(box, "BasePanel")->GetHeight());
        // Checks both directions at once: 12 lines must fit without scrolling, and 80 must leave
        // more content than the viewer is high.
        EXPECT_EQ(viewer->contentHeight > viewer->GetHeight(), lines == 80) << "scrolls only past the window";
        Frames(10); // the box's fade-in, before its picture
        const testsupport::RgbaImage picture = Save("messagebox_tall_text_" + std::to_string(lines));
        // The title band keeps its own height however far the board grows: it ends above the text's
        // first line (the board's ground, #181b23, below it).
        const int x = board->GetLeft() + board->GetWidth() / 40;
        // Walks down a column near the board's left edge, 12 pixels in on a board 480 wide, from
        // the middle of the title to the first pixel of the ground colour. The board's bottom
        // bounds the walk, so a colour that never turns up ends it there and fails the check that
        // follows.
        int bandEnd = title->GetTop() + title->GetHeight() / 2;
        while (bandEnd < board->GetTop() + board->GetHeight() && !Near(picture.At(x, bandEnd), { 0x18, 0x1b, 0x23 }))
            ++bandEnd;
        EXPECT_LE(bandEnd, viewer->GetTop() + 1) << "the band's end, by the text's top " << viewer->GetTop();
        // Guards the walk itself: if the ground colour already lay at the title's middle, the band
        // would seem to end at once and the check above would pass without having measured
        // anything.
        EXPECT_GT(bandEnd, title->GetTop() + title->GetHeight() / 2);
        // The scroll bar of the long text wears the dialogs' colours, not the engine's grey.
        const VC_Scrollbar& bar = viewer->GetVScrollBar();
        EXPECT_EQ(bar.IsVisible(), lines == 80);
        if (lines == 80) {
            EXPECT_EQ(Hex(bar.GetColor()), "222632");
            EXPECT_EQ(Hex(bar.GetDragBar().GetColor()), "5c6270");
            EXPECT_EQ(Hex(bar.GetMinusButton().GetColor()), "222632");
            EXPECT_EQ(Hex(bar.GetPlusButton().GetColor()), "222632");
        }
        Post(EventConfirm);
        Frames(20);
    }
    // A short text after them has the board as laid out.
    shortText();
}

// The notice of an order that could not be confirmed keeps its words whole at every window: "下單"
// broke over two lines at 1280x720.
TEST_F(MessageBox, TheUnconfirmedOrderNoticeKeepsItsWordsWholeAtEveryWindow)
{
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 1600, 900 }, std::pair { 1920, 1080 },
             std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // SetUp has already opened a window at the fixture's own size. It is given up for one of
        // the size under test, and the asking screen has to be opened anew in it before anything
        // uses asker.
        Release();
        Host(width, height);
        asker = new AskingUI();
        ASSERT_TRUE(asker->Open(true));
        ASSERT_NE(asker->Box(), nullptr);
        asker->ShowMessageBox(GetString(1191, "Y0012"), "unconfirmed", MessageBoxRequest::ButtonsOk, 0, true);
        Frames(2);
        HtmlDocument* document = asker->Box()->GetTextViewer()->GetDocument();
        ASSERT_NE(document, nullptr);
        std::vector<std::string> lines;
        // Rebuilds each line as it was laid out by joining the texts of its items. Lines without
        // text are left out.
        for (const auto& line : document->lines) {
            std::string text;
            for (const HtmlItem& item : line->items)
                text += item.text;
            if (!text.empty())
                lines.push_back(text);
        }
        ASSERT_GE(lines.size(), 1u);
        // A bar closes each line, so a word split over two lines has a bar inside it and the
        // search fails: 下|單 no longer contains the whole word.
        std::string joined;
        for (const std::string& line : lines)
            joined += line + "|";
        // The words are written with U+2060, the word joiner, between their characters, which
        // forbids a line break there. The search therefore also needs the joiners to survive in
        // the laid-out text.
        for (const char* word : { "下\u2060單", "委\u2060託\u2060書\u2060號" })
            EXPECT_NE(joined.find(word), std::string::npos) << word << " broken in " << joined;
        Post(EventConfirm);
        Frames(20);
    }
}

TEST_F(MessageBox, ASecondIdenticalQuestionIsDroppedAndArrowsStayWithTheBox)
{
    EXPECT_TRUE(asker->ShowMessageBox("同一問題", "same", MessageBoxRequest::ButtonsOkCancel, 0, true));
    // Same text and same tag while the first is still pending: the call returns false and adds
    // nothing to the queue.
    EXPECT_FALSE(asker->ShowMessageBox("同一問題", "same", MessageBoxRequest::ButtonsOkCancel, 0, true));
    Frames(2);
    // Key codes 38 and 40 are the up and down arrows. The box reports them as handled, so they go
    // no further; 65, the letter A, is not taken.
    for (int key : { 38, 40 })
        EXPECT_TRUE(context->SendUiMessage(EventKeyDown, key, 0)) << key;
    EXPECT_FALSE(context->SendUiMessage(EventKeyDown, 65, 0));
    Post(EventGoBack);
    Frames(20);
    ASSERT_EQ(asker->answers.size(), 1u);
    EXPECT_EQ(asker->answers[0], (std::pair<std::string, int> { "same", UI::ResultCancel }));
    // Runs on well past the fade to show that the answer is not delivered a second time.
    Frames(20);
    EXPECT_EQ(asker->answers.size(), 1u);
}

TEST_F(MessageBox, QueuedQuestionsAreShownOneAtATimeInOrderEachAfterTheAnswerBefore)
{
    EXPECT_TRUE(asker->ShowMessageBox("第一問", "first", MessageBoxRequest::ButtonsYesNo, 0, true));
    EXPECT_TRUE(asker->ShowMessageBox("第二問", "second", MessageBoxRequest::ButtonsOkCancel, 0, true));
    EXPECT_TRUE(asker->ShowMessageBox("第三問", "third", MessageBoxRequest::ButtonsYesNoCancel, 0, true));
    // The same text under another tag is another question.
    EXPECT_TRUE(asker->ShowMessageBox("第三問", "fourth", MessageBoxRequest::ButtonsOk, 0, true));
    Frames(2);
    // The steps follow the order of asking, and Enter and Escape alternate so that each answer can
    // be told from its neighbour's.
    const struct {
        const char* tag;
        int key; // 0: Escape
        int result;
        std::vector<const char*> shown;
    } steps[] = {
        { "first", 0, UI::ResultNo, { "YesButton", "NoButton" } },
        { "second", 13, UI::ResultOk, { "OkButton", "CancelButton" } },
        { "third", 0, UI::ResultCancel, { "OkButton", "CancelButton", "NoButton" } },
        { "fourth", 13, UI::ResultOk, { "OkButton" } },
    };
    std::vector<std::pair<std::string, int>> expected;
    for (const auto& step : steps) {
        ASSERT_TRUE(asker->Box()->IsVisible()) << step.tag;
        // The request must be the one whose turn it is, not the one asked last, although all four
        // were accepted before the first frame ran.
        EXPECT_EQ(asker->Box()->GetRequest().tag, step.tag);
        for (const char* name : { "OkButton", "CancelButton", "YesButton", "NoButton" }) {
            const bool wanted = std::find_if(step.shown.begin(), step.shown.end(),
                                    [name](const char* shown) { return std::string(shown) == name; })
                != step.shown.end();
            EXPECT_EQ(Shown(name), wanted) << step.tag << " " << name;
        }
        // At this point expected holds only the answers of earlier steps, so an answer given
        // before its question was closed would show as an extra entry.
        EXPECT_EQ(asker->answers, expected) << "no answer before the box has gone";
        if (step.key)
            context->SendUiMessage(EventKeyDown, step.key, 0);
        else
            Post(EventGoBack);
        // Long enough for the fade-out, the answer and the next question's appearance, which the
        // next pass expects to find on screen.
        Frames(20);
        expected.push_back({ step.tag, step.result });
        EXPECT_EQ(asker->answers, expected) << step.tag;
    }
    EXPECT_FALSE(asker->Box()->IsVisible());
}

TEST_F(MessageBox, AResizeWhileShownRescalesTheBoardFromTheLayout)
{
    asker->ShowMessageBox("調整大小", "resize", MessageBoxRequest::ButtonsOk, 0, true);
    Frames(10);
    VC_Control* board = asker->Box()->GetBoardPanel();
    EXPECT_EQ(board->GetWidth(), 480); // 720 design pixels at two thirds
    context->Resize(1920, 1080, true);
    // No frame runs between the resize and this check, so Resize itself must have rescaled the
    // board: 720 * 1280 / 1920 = 480 before, and the full 720 at 1920.
    EXPECT_EQ(board->GetWidth(), 720);
    // Shown again from transparent.
    EXPECT_LT(board->GetCanvas().alpha, 0.01f);
    Frames(10);
    EXPECT_GT(board->GetCanvas().alpha, 0.99f);
}

TEST_F(MessageBox, TheApplicationsBoxShowsPostedTextsAndOwnedBoxesDoNot)
{
    // Made without an owning screen. This is the box that takes posted texts, while the asking
    // screen's box must stay hidden.
    CMessageBoxUI* appBox = CMessageBoxUI::Create();
    ASSERT_NE(appBox, nullptr);
    Post(EventShowMessage, 0, 0, "伺服器暫時無法連線，請稍後再試。");
    Frames(2);
    EXPECT_TRUE(appBox->IsVisible());
    EXPECT_EQ(appBox->GetRequest().text, "伺服器暫時無法連線，請稍後再試。");
    EXPECT_FALSE(asker->Box()->IsVisible());
    Frames(10);
    Save("messagebox_application");
    Post(EventConfirm);
    Frames(20);
    EXPECT_FALSE(appBox->IsVisible());
    // The box has just been hidden again, so if an empty text opened it, that would be seen here.
    Post(EventShowMessage, 0, 0, "");
    Frames(2);
    EXPECT_FALSE(appBox->IsVisible()) << "no text, no box";
}

TEST_F(MessageBox, BoxesAskedForAtOnceTakeTurnsAndNoneReplacesAnother)
{
    CMessageBoxUI* appBox = CMessageBoxUI::Create();
    ASSERT_NE(appBox, nullptr);
    auto* other = new AskingUI();
    ASSERT_TRUE(other->Open(true));
    Frames(2);
    // The two lambdas below look only at these three boxes, so a further box in this test would
    // have to be added here to be watched.
    const std::vector<CMessageBoxUI*> boxes { appBox, asker->Box(), other->Box() };
    // The box on screen; the test fails when two are.
    const auto up = [&boxes]() -> CMessageBoxUI* {
        CMessageBoxUI* shown = nullptr;
        for (CMessageBoxUI* box : boxes) {
            if (!box->IsVisible())
                continue;
            // The message after the check is built only on failure, that is when shown is not
            // null, so reading its request is fine even though shown starts as null.
            EXPECT_EQ(shown, nullptr) << "two boxes at once: " << shown->GetRequest().text << " and " << box->GetRequest().text;
            shown = box;
        }
        return shown;
    };
    // Runs frames, checking each, until the box shown (if any) has gone and a box is shown again;
    // null when none comes.
    const auto next = [&](CMessageBoxUI* before) -> CMessageBoxUI* {
        // Stays true once set. The same box may show two texts in a row, so a frame without it has
        // to be seen before it counts as the next one; with no box before, the first to appear
        // will do.
        bool gone = before == nullptr;
        // Ninety frames bound the wait, so a box that never comes ends in null instead of a hang.
        // Since up() runs in each of them, an overlap of a single frame is caught.
        for (int frame = 0; frame < 90; ++frame) {
            Frames(1);
            CMessageBoxUI* shown = up();
            gone = gone || shown != before;
            if (gone && shown)
                return shown;
        }
        return nullptr;
    };
    struct Ask {
        AskingUI* screen; // null: a text posted to the window's box
        const char* text;
        bool frameAfter; // delivered before the next ask
    };
    struct Case {
        const char* what;
        std::vector<Ask> asks;
    };
    const Case cases[] = {
        { "two posted texts in one frame", { { nullptr, "設定無法儲存", false }, { nullptr, "無法記住密碼", false } } },
        { "a question, then a posted text", { { asker, "要登出嗎", false }, { nullptr, "伺服器暫時無法連線", false } } },
        { "a posted text, then a question", { { nullptr, "伺服器暫時無法連線", true }, { asker, "要登出嗎", false } } },
        { "two screens' questions", { { asker, "刪除這一檔嗎", false }, { other, "群組已滿", false } } },
        { "a question, two posted texts and another screen's question",
            { { other, "群組已滿", true }, { nullptr, "設定無法儲存", false }, { nullptr, "無法記住密碼", true },
                { asker, "要登出嗎", false } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asker->answers.clear();
        other->answers.clear();
        std::vector<std::pair<std::string, int>> askerExpects;
        std::vector<std::pair<std::string, int>> otherExpects;
        for (const Ask& ask : c.asks) {
            if (ask.screen) {
                // The text doubles as the tag, so the answers name their questions. A posted text
                // has no asking screen and adds nothing to the expected answers.
                ASSERT_TRUE(ask.screen->ShowMessageBox(ask.text, ask.text, MessageBoxRequest::ButtonsOk, 0, true));
                (ask.screen == asker ? askerExpects : otherExpects).push_back({ ask.text, UI::ResultOk });
            } else {
                Post(EventShowMessage, 0, 0, ask.text);
            }
            if (ask.frameAfter)
                Frames(1);
        }
        // A box may already be up when an ask was followed by a frame; calling next() then could
        // miss it.
        CMessageBoxUI* shown = up();
        if (!shown)
            shown = next(nullptr);
        for (std::size_t i = 0; i < c.asks.size(); ++i) {
            ASSERT_NE(shown, nullptr) << "box " << i << " never came: " << c.asks[i].text;
            EXPECT_EQ(shown->GetRequest().text, c.asks[i].text);
            // The viewer's document is in three pieces with the question's text in the middle. The
            // size is asserted first so that index 1 exists.
            ASSERT_EQ(shown->GetTextViewer()->documentText.size(), 3u);
            EXPECT_EQ(shown->GetTextViewer()->documentText[1], c.asks[i].text) << "the text on screen";
            const CMessageBoxUI* own = c.asks[i].screen ? c.asks[i].screen->Box() : appBox;
            EXPECT_EQ(shown, own) << "the asking screen's own box, or the window's for a posted text";
            Frames(10);
            // Pictures are taken only in the last case, of its first two boxes: the question and
            // the posted text that follows it.
            if (&c == &cases[std::size(cases) - 1] && i < 2)
                Save(i == 0 ? "messagebox_turns_question" : "messagebox_turns_notice_after");
            // After ten more frames the same box must still be up; the ones waiting may not push
            // it off before it is answered.
            ASSERT_EQ(up(), shown);
            Post(EventConfirm);
            shown = next(shown);
        }
        // The last next() ran through all its frames without finding a box, so nothing was shown
        // twice or left in the queue.
        EXPECT_EQ(shown, nullptr) << "nothing more";
        EXPECT_EQ(asker->answers, askerExpects) << "each answer reaches the screen that asked";
        EXPECT_EQ(other->answers, otherExpects);
    }

    // A text posted again while it is up or waiting is shown once.
    for (int i = 0; i < 3; ++i)
        Post(EventShowMessage, 0, 0, "伺服器暫時無法連線");
    // Posted texts wait for a frame to be delivered while this question takes its turn at once, so
    // it comes first although three posts precede it. The six equal posts then make one box, which
    // gives two texts in all.
    asker->ShowMessageBox("要登出嗎", "logout", MessageBoxRequest::ButtonsOk, 0, true);
    for (int i = 0; i < 3; ++i)
        Post(EventShowMessage, 0, 0, "伺服器暫時無法連線");
    Frames(2);
    std::vector<std::string> texts;
    // The limit of ten texts ends the loop even if repeats kept coming, and the comparison below
    // then reports them.
    for (CMessageBoxUI* shown = up(); shown && texts.size() < 10; shown = next(shown)) {
        texts.push_back(shown->GetRequest().text);
        Frames(10);
        Post(EventConfirm);
    }
    EXPECT_EQ(texts, (std::vector<std::string> { "要登出嗎", "伺服器暫時無法連線" }));
}

} // namespace
