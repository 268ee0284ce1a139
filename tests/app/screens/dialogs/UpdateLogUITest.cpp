// The release notes: which entries of the update list an edition sees and in what form, what an
// unreadable list gives, the page drawn from its layout with the simulator's list, and a list the hub
// never got asked for again when the page is shown.

#include "data/GameCenter.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/PlatformTime.h"
#include "Plinth/base/ZipFileSystem.h"
#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/LayoutProject.h"
#include "screens/dialogs/UpdateLogUI.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"
#include "tests/app/data/RecordingConnection.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/HeadlessSurface.h"
#include "ui/GameContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// BuildLogLines is called without a screen, so the rows check the text rules alone. A kept entry
// gives a version line and then a content line, each ending in a break, and the whole is framed by
// two "</b>" lines that stand even when nothing is kept.
TEST(UpdateLogLines, AnEditionSeesItsOwnEntriesAndThoseNamingNone)
{
    // App comes as a number, as a numeric string, as a word and not at all. For edition 2 the
    // second, third and fourth entries stay, in list order and not by version: 6.27.3 comes before
    // 6.28.0. An entry without Content still gives its second line, a bare "<br>". The App "two"
    // matches no edition, nor does it count as naming none, so 6.26.0 appears in no row.
    const std::string list = R"([
        {"App": 0, "Version": "6.30.0", "Content": "Edition 0 only"},
        {"App": "2", "Version": "6.29.1", "Content": "新增<b>可轉債</b>"},
        {"Version": "6.27.3", "Content": "Everyone"},
        {"App": 2, "Version": "6.28.0"},
        {"App": "two", "Version": "6.26.0", "Content": "Not a number"}
    ])";
    // Edition -1 keeps only the entry without an App. Empty or unparsable text gives the same two
    // lines as an empty list, so a caller needs no separate error path.
    struct Case {
        const char* name;
        std::string text;
        int edition;
        Lines lines;
    } cases[] = {
        { "edition 2", list, 2,
            { "</b>", "6.29.1<br>", "新增<b>可轉債</b><br>", "6.27.3<br>", "Everyone<br>", "6.28.0<br>", "<br>", "</b>" } },
        { "edition 0", list, 0, { "</b>", "6.30.0<br>", "Edition 0 only<br>", "6.27.3<br>", "Everyone<br>", "</b>" } },
        { "no edition selected", list, -1, { "</b>", "6.27.3<br>", "Everyone<br>", "</b>" } },
        { "not answered yet", "", 2, { "</b>", "</b>" } },
        { "not JSON", "<html>404</html>", 2, { "</b>", "</b>" } },
        { "an empty list", "[]", 2, { "</b>", "</b>" } },
        // The version is plain text shown as written; the description keeps its markup.
        { "a version that reads as markup", R"([{"Version": "7.0<beta> R&amp;D", "Content": "<b>new</b>"}])", 2,
            { "</b>", "7.0&lt;beta&gt; R&amp;amp;D<br>", "<b>new</b><br>", "</b>" } },
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed
    // name tells which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(UpdateLogUI::BuildLogLines(c.text, c.edition), c.lines) << c.name;
}

TEST(UpdateLogScreen, ShowsTheMainEditionsNotesEveryTimeItIsShownWithoutDoubling)
{
    // The file system is set through a raw pointer to this local, so the previous one is kept and
    // put back before the archive goes out of scope.
    ZipFileSystem archive;
    ASSERT_TRUE(archive.Mount("media.zip", "media", nullptr));
    IFileSystem* previous = GetFileSystem();
    SetFileSystem(&archive);
    GetStringTable().Clear();
    LoadStringTable();
    std::string error;
    auto gl = testsupport::HeadlessGL::Create(1280, 720, &error);
    ASSERT_NE(gl, nullptr) << error;
    testsupport::HeadlessSurface surface(*gl);
    // Time now moves only through AdvanceManualMilliseconds, which keeps the drawn frame
    // independent of how fast the machine runs.
    SetManualMilliseconds(1000);
    auto context = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
    context->MakeCurrent();
    context->Init(1280, 720, surface);
    context->SetDataHub(std::make_unique<GameCenter>(context.Get(), nullptr));
    GameCenter& hub = *context->GetDataHub();
    // Two of the three entries below name edition 2. For another edition the list would come down
    // to the one untagged entry, four lines instead of eight.
    hub.SelectProduct(2);
    // The simulator's list.
    hub.updateListText.Set(R"([{"App": 2, "Version": "6.29.1", "Content": "新增可轉債分析頁與盤中即時報價。<br>修正多視窗切換時的顯示問題。"},)"
                           R"({"App": 2, "Version": "6.28.0", "Content": "大盤K線支援夜盤。"},)"
                           R"({"Version": "6.27.3", "Content": "效能改善。"}])");

    auto* screen = new UpdateLogUI();
    ASSERT_TRUE(screen->Open(true));
    LayoutObject* object = screen->GetLayout().FindObject("HTMLViewer");
    ASSERT_NE(object, nullptr);
    auto* viewer = dynamic_cast<VC_HTMLViewer*>(object->GetControl());
    ASSERT_NE(viewer, nullptr);
    // This must be a copy: a reference would compare the viewer's lines with themselves after the
    // second showing. Eight is three entries of two lines plus the two framing lines.
    const Lines shown = viewer->documentText;
    EXPECT_EQ(shown.size(), 8u);
    // Showing again has to replace the text; if it appended, the viewer would hold sixteen lines
    // here.
    screen->SetVisible(false);
    screen->SetVisible(true);
    EXPECT_EQ(viewer->documentText, shown);
    AdvanceManualMilliseconds(16);
    context->RenderFrame();
    EXPECT_TRUE(gl->ReadFrame().SavePng(testsupport::FramePath("update_log")));

    // The UI is released while its context still exists, and the context goes before the clock,
    // the string table and the file system are put back.
    context->ReleaseUi();
    context = nullptr;
    SetMillisecondSource(nullptr);
    GetStringTable().Clear();
    SetFileSystem(previous);
}

// The update screen's fetch of the list failed (or was never made: offline, a refused version check):
// the log asks for it when shown, once while the answer is out, and shows it when it comes; a
// failed answer leaves the next showing to ask again.
TEST(UpdateLogScreen, AListTheHubDoesNotHoldIsAskedForWhenShownAndShownWhenItComes)
{
    ZipFileSystem archive;
    ASSERT_TRUE(archive.Mount("media.zip", "media", nullptr));
    IFileSystem* previous = GetFileSystem();
    SetFileSystem(&archive);
    GetStringTable().Clear();
    LoadStringTable();
    std::string error;
    auto gl = testsupport::HeadlessGL::Create(1280, 720, &error);
    ASSERT_NE(gl, nullptr) << error;
    testsupport::HeadlessSurface surface(*gl);
    SetManualMilliseconds(1000);
    // Declared before the context because the hub is given its address and must not outlive it.
    RecordingConnection connection;
    auto context = RefPtr<GameContext>::Adopt(new GameContext(1920, 1024));
    context->MakeCurrent();
    context->Init(1280, 720, surface);
    context->SetDataHub(std::make_unique<GameCenter>(context.Get(), &connection));
    GameCenter& hub = *context->GetDataHub();
    hub.SelectProduct(2);
    // The requests for the list sent since the last look (the hub's own ticks send others).
    const auto listRequests = [&connection] {
        // Each call empties the connection's queue and drops requests for other files, so a result
        // covers just the time since the previous call.
        std::vector<RefPtr<HTTPRequest>> asked;
        while (RefPtr<HTTPRequest> request = connection.Next()) {
            if (request->GetUrl().ends_with("updatelist.txt"))
                asked.push_back(request);
        }
        return asked;
    };
    const auto frame = [&] {
        AdvanceManualMilliseconds(16);
        context->RenderFrame();
    };

    auto* screen = new UpdateLogUI();
    ASSERT_TRUE(screen->Open(true));
    auto* viewer = dynamic_cast<VC_HTMLViewer*>(screen->GetLayout().FindObject("HTMLViewer")->GetControl());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->documentText, (Lines { "</b>", "</b>" }));
    // No frame has run yet, so the request must come from opening the screen itself.
    std::vector<RefPtr<HTTPRequest>> asked = listRequests();
    ASSERT_EQ(asked.size(), 1u) << "the list the hub lacks is asked for";
    RefPtr<HTTPRequest> first = asked.front();
    screen->SetVisible(false);
    screen->SetVisible(true);
    EXPECT_TRUE(listRequests().empty()) << "asked once while the answer is out";

    // The body of the failed answer must not reach the page, which keeps its two framing lines.
    connection.Answer(*first, "not found", 404);
    frame();
    EXPECT_EQ(viewer->documentText, (Lines { "</b>", "</b>" }));
    screen->SetVisible(false);
    screen->SetVisible(true);
    // The count covers the failure, the frame after it and the new showing together: exactly one
    // request, so the failure does not set off an extra one.
    asked = listRequests();
    ASSERT_EQ(asked.size(), 1u) << "a failed answer is asked for again at the next showing";

    // The page is not hidden and shown here, so the lines have to arrive through the answer and
    // the frame after it.
    connection.Answer(*asked.front(), R"([{"App": 2, "Version": "6.29.1", "Content": "Notes"}])");
    frame();
    EXPECT_EQ(viewer->documentText, (Lines { "</b>", "6.29.1<br>", "Notes<br>", "</b>" }));
    screen->SetVisible(false);
    screen->SetVisible(true);
    EXPECT_TRUE(listRequests().empty()) << "a list the hub holds is not asked for again";

    context->ReleaseUi();
    context = nullptr;
    SetMillisecondSource(nullptr);
    GetStringTable().Clear();
    SetFileSystem(previous);
}

} // namespace
