// The XML description of a UI manager's screens: what a screen, a list, the manager and its
// groups write, and how reading creates the screens again by class name from their packed layouts.

#include "Plinth/base/FolderStack.h"
#include "Plinth/base/IFileSystem.h"
#include "Plinth/base/TreeNode.h"
#include "Plinth/ui/LayoutObject.h"
#include "Plinth/ui/UIGroup.h"
#include "Plinth/ui/VC_Control.h"
#include "tests/plinth/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using uitest::UiFixture;
using uitest::XmlLayout;
using uitest::XmlObject;

namespace {

// A frame with five buttons along its bottom.
std::string DialogLayout(int left, int top, int width, int height)
{
    const auto at = [](int v) { return std::to_string(v); };
    // The frame comes first and gives the dialog its size, which a test below finds again as the
    // client size of 600 by 300.
    std::vector<std::string> objects { XmlObject("Frame", 2, { { "Left", at(left) }, { "Top", at(top) }, { "Width", at(width) }, { "Height", at(height) } }) };
    const char* names[] = { "OkButton", "CancelButton", "YesButton", "NoButton", "CloseButton" };
    // Buttons are 100 wide at steps of 110. For a frame at 100, 100 of 600 by 300 they start at
    // 110, 220, 330, 440 and 550, and the last ends at 650, inside the right edge at 700. Their
    // top is 100 + 300 - 50 = 350.
    for (int i = 0; i < 5; ++i) {
        objects.push_back(XmlObject(names[i], 0,
            { { "Left", at(left + 10 + i * 110) }, { "Top", at(top + height - 50) }, { "Width", "100" }, { "Height", "40" } }));
    }
    return XmlLayout(objects);
}

// A screen whose roles come only from its saved description.
class SavedScreen : public UI {
public:
    explicit SavedScreen(std::string name = "Saved") : UI(std::move(name)) { }
    // This string becomes the element name in the XML and is the key by which reading finds the
    // class, so it has to match the names used in the test documents.
    std::string GetClassName() const override { return "SavedScreen"; }
    // Gives reading a new, still empty screen of the same class; its name and layout come from the
    // description.
    UI* CreateInstance() const override { return new SavedScreen(); }
};

// A second class with its own name, so that the tests can tell mixed children apart. It derives
// from MessageBoxUI to fill the message box role of a create context.
class SavedBox : public MessageBoxUI {
public:
    std::string GetClassName() const override { return "SavedBox"; }
    UI* CreateInstance() const override { return new SavedBox(); }
};

// Each test starts with a packed dialog.dat in its own folder and no screens in the manager.
class ScreenPersistenceTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // Layout files are named relative to the description, so the tests work in their folder.
        PushCurrentFolder();
        GetFileSystem()->SetCurrentFolder(folder.Path().c_str());
        Write("dialog.xml", DialogLayout(100, 100, 600, 300));
        auto* packer = new SavedScreen(); // the manager deletes closed screens
        ASSERT_TRUE(packer->LoadProject("dialog.xml"));
        packer->SetVisible(true); // the packed form holds the controls on the Desktop
        ASSERT_TRUE(packer->GetLayout().SaveBinary("dialog.dat"));
        packer->Close();
        // Close leaves the screen to be deleted by the next update. Without this call the packer
        // would still be listed when the tests count or write the manager's screens.
        manager->Update(0.0f);
    }
    // Undoes SetUp in reverse: groups and working folder go first, while the manager and the
    // folder of the base fixture still exist.
    void TearDown() override
    {
        manager->ClearGroups(true);
        PopCurrentFolder();
        UiFixture::TearDown();
    }

    // Returns a named screen with its layout loaded but not yet shown. The caller does not add it
    // to the manager or delete it: screens made here turn up in the manager's list by themselves.
    // A failed load is reported, and the screen is still returned.
    template <typename Screen = SavedScreen>
    Screen* Loaded(const std::string& name)
    {
        auto* screen = new Screen();
        screen->SetName(name);
        EXPECT_TRUE(screen->LoadProjectBinary("dialog.dat"));
        return screen;
    }

    static std::string Text(TreeNode& node, const char* name)
    {
        TreeNode* child = node.FindChild(name);
        return child ? child->value : "<none>";
    }
    // Keeps the order of the children and any repeats, since the tests compare the order of
    // writing too.
    static std::vector<std::string> Names(const TreeNode& node)
    {
        std::vector<std::string> names;
        for (const TreeNode& child : node.children)
            names.push_back(child.name);
        return names;
    }
};

} // namespace

TEST_F(ScreenPersistenceTest, AScreenWritesItsStateInOrder)
{
    SavedScreen* screen = Loaded("Quote");
    screen->MoveTo(-10, 20);
    // Alignment may move the screen away from the -10, 20 just set, so the expected position is
    // asked from the screen afterwards.
    screen->SetAlignment(3, 1);
    TreeNode node;
    // The flag true means writing into the node; the reading tests pass false.
    ASSERT_TRUE(screen->Serialize(node, true));
    EXPECT_EQ(node.name, "SavedScreen");
    EXPECT_EQ(Names(node), (std::vector<std::string> { "Name", "PrjFile", "IsVisible", "IsEnabled", "Position", "AnchorPoint",
                               "ClientSize", "HAlign", "VAlign", "CreateContext" }));
    int x = 0, y = 0;
    screen->GetPosition(x, y);
    EXPECT_EQ(Text(node, "Name"), "Quote");
    EXPECT_EQ(Text(node, "PrjFile"), "dialog.dat");
    EXPECT_EQ(Text(node, "IsVisible"), "0");
    EXPECT_EQ(Text(node, "IsEnabled"), "1");
    EXPECT_EQ(Text(node, "Position"), std::to_string(x) + " " + std::to_string(y));
    EXPECT_EQ(Text(node, "ClientSize"), "600 300");
    EXPECT_EQ(Text(node, "HAlign"), "3");
    EXPECT_EQ(Text(node, "VAlign"), "1");
    // With no roles bound the element is still written, only without children.
    EXPECT_TRUE(node.FindChild("CreateContext")->children.empty());

    // A position left of the window keeps its sign.
    screen->SetAlignment(0, 0);
    screen->MoveTo(-10, 20);
    TreeNode moved;
    screen->Serialize(moved, true);
    EXPECT_EQ(Text(moved, "Position"), "-10 20");
}

TEST_F(ScreenPersistenceTest, ChildrenAndBoundRolesAreWritten)
{
    SavedScreen* owner = Loaded("Owner");
    SavedScreen* first = Loaded("First");
    auto* box = Loaded<SavedBox>("Box");
    owner->GetChildren().Add(first);
    owner->GetChildren().Add(box);
    // An object role is saved as the object's name in the layout and a screen role as the screen's
    // name. Both are looked up again when reading, so these names have to be unique enough to
    // find.
    owner->GetCreateContext().ok = owner->GetLayout().FindObject("OkButton");
    owner->GetCreateContext().messageBox = box;

    TreeNode node;
    ASSERT_TRUE(owner->Serialize(node, true));
    TreeNode* child = node.FindChild("Child");
    ASSERT_NE(child, nullptr);
    // The children sit in a UIList of their own, the same form the manager uses, with one element
    // per screen named after its class.
    ASSERT_EQ(Names(*child), (std::vector<std::string> { "UIList" }));
    EXPECT_EQ(Names(*child->FindChild("UIList")), (std::vector<std::string> { "SavedScreen", "SavedBox" }));
    TreeNode* context = node.FindChild("CreateContext");
    EXPECT_EQ(Names(*context), (std::vector<std::string> { "Ok", "MessageBox" }));
    EXPECT_EQ(Text(*context, "Ok"), "OkButton");
    EXPECT_EQ(Text(*context, "MessageBox"), "Box");

    TreeNode childless;
    first->Serialize(childless, true);
    // A screen without children writes no Child element at all, unlike the empty CreateContext.
    EXPECT_EQ(childless.FindChild("Child"), nullptr);
}

TEST_F(ScreenPersistenceTest, TheManagerWritesTopScreensAndGroups)
{
    SavedScreen* top = Loaded("a");
    SavedScreen* inner = Loaded("b");
    // Becoming a child takes the screen out of the top level of the description: the manager's
    // list has one entry, and b is found inside a.
    top->GetChildren().Add(inner);
    auto* group = new UIGroup(UIGroup::ShowTogether | UIGroup::Exclusive, "pair");
    manager->AddGroup(group);
    group->Add(top);
    // Groups are flat: a child screen is listed by name next to its own parent.
    group->Add(inner);

    TreeNode node;
    ASSERT_TRUE(manager->Serialize(node, true));
    EXPECT_EQ(node.name, "UIManager");
    EXPECT_EQ(Names(node), (std::vector<std::string> { "UIList", "Groups" }));
    TreeNode& list = *node.FindChild("UIList");
    ASSERT_EQ(list.children.size(), 1u);
    EXPECT_EQ(Text(list.children[0], "Name"), "a");
    EXPECT_EQ(Text(*list.children[0].FindChild("Child")->FindChild("UIList")->FindChild("SavedScreen"), "Name"), "b");
    TreeNode& groupNode = node.FindChild("Groups")->children.at(0);
    EXPECT_EQ(groupNode.name, "Group");
    EXPECT_EQ(Names(groupNode), (std::vector<std::string> { "Name", "Behaviors", "UI", "UI" }));
    EXPECT_EQ(Text(groupNode, "Behaviors"), "5");
    EXPECT_EQ(groupNode.children[2].value, "a");
    EXPECT_EQ(groupNode.children[3].value, "b");
}

TEST_F(ScreenPersistenceTest, ReadingRebuildsScreensByClassName)
{
    // Reading can build only classes with a registered sample, so both have to be known before the
    // file is loaded.
    RegisterUiClass(std::make_unique<SavedScreen>());
    RegisterUiClass(std::make_unique<SavedBox>());
    SavedScreen* top = Loaded("Quote");
    top->SetVisible(true);
    top->MoveTo(40, 50);
    SavedScreen* disabled = Loaded("Hidden");
    disabled->SetEnabled(false);
    auto* box = Loaded<SavedBox>("Box");
    top->GetChildren().Add(box);
    top->GetCreateContext().messageBox = box;
    top->GetCreateContext().focus = top->GetLayout().FindObject("OkButton");
    auto* group = new UIGroup(UIGroup::HideTogether, "both");
    manager->AddGroup(group);
    group->Add(top);
    group->Add(disabled);
    ASSERT_TRUE(manager->SaveToFile("screens.xml"));
    // The groups are dropped after saving, so the group found below must have come from the file.
    manager->ClearGroups(true);

    ASSERT_TRUE(manager->LoadFromFile("screens.xml"));
    manager->Update(0.0f); // the screens the reading closed are deleted
    // Quote, Hidden and Box: the child counts as well, and the three screens from before the
    // reading are gone.
    ASSERT_EQ(manager->GetCount(), 3);
    auto* quote = dynamic_cast<SavedScreen*>(manager->FindByName("Quote"));
    ASSERT_NE(quote, nullptr);
    EXPECT_NE(quote, top);
    EXPECT_TRUE(quote->IsLoaded());
    EXPECT_EQ(quote->GetLayoutFile(), "dialog.dat");
    EXPECT_TRUE(quote->IsVisible());
    // Looks two pixels inside the button's corner. A control found there shows that the visible
    // screen really has its controls on the desktop and is not just flagged as shown.
    EXPECT_NE(desktop().ControlAt(quote->GetLayout().FindObject("OkButton")->GetControl()->GetLeft() + 2,
                  quote->GetLayout().FindObject("OkButton")->GetControl()->GetTop() + 2),
        nullptr);
    int x = 0, y = 0;
    quote->GetPosition(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(40, 50));
    EXPECT_EQ(quote->GetCreateContext().focus, quote->GetLayout().FindObject("OkButton"));
    ASSERT_NE(quote->GetCreateContext().messageBox, nullptr);
    // The box is both a child and a role. After reading, the role must lead to the new box that
    // belongs to the new screen.
    EXPECT_EQ(quote->GetCreateContext().messageBox->GetOwner(), quote);
    UI* hidden = manager->FindByName("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_FALSE(hidden->IsEnabled());
    UIGroup* both = manager->FindGroup("both");
    ASSERT_NE(both, nullptr);
    EXPECT_TRUE(both->HasBehavior(UIGroup::HideTogether));
    EXPECT_EQ(both->GetCount(), 2);
}

TEST_F(ScreenPersistenceTest, ReadingSkipsWhatItCannotBuild)
{
    RegisterUiClass(std::make_unique<SavedScreen>());
    // Present only to be replaced: the first case expects no screens afterwards, although it
    // builds none itself.
    Loaded("Old");
    struct Case {
        const char* xml;
        // What Serialize returns. Screens that cannot be built do not make the reading fail; a
        // manager element without a UIList does.
        bool result;
        // Screens left after the reading. In the last case the bad position and the unknown role
        // names are passed over and the screen is still built, so one remains.
        int screens;
    } cases[] = {
        { "<UIManager><UIList><Unknown><PrjFile>dialog.dat</PrjFile></Unknown></UIList></UIManager>", true, 0 },
        { "<UIManager><UIList><SavedScreen><Name>x</Name></SavedScreen></UIList></UIManager>", true, 0 },
        { "<UIManager><UIList><SavedScreen><PrjFile>missing.dat</PrjFile></SavedScreen></UIList></UIManager>", true, 0 },
        { "<UIManager><UIList><SavedScreen><PrjFile>/etc/passwd</PrjFile></SavedScreen></UIList></UIManager>", true, 0 },
        { "<UIManager></UIManager>", false, 0 },
        { "<UIManager><UIList><SavedScreen><PrjFile>dialog.dat</PrjFile><Position>oops</Position>"
          "<CreateContext><Ok>NoSuchObject</Ok><MessageBox>nobody</MessageBox></CreateContext></SavedScreen></UIList></UIManager>",
            true, 1 },
    };
    for (const Case& c : cases) {
        TreeNode node;
        ASSERT_TRUE(node.ParseXml(c.xml)) << c.xml;
        EXPECT_EQ(manager->Serialize(node, false), c.result) << c.xml;
        // Closed screens are counted until this update removes them.
        manager->Update(0.0f);
        EXPECT_EQ(manager->GetCount(), c.screens) << c.xml;
    }
    // The screen built by the last case. Names that matched nothing leave its roles null.
    UI* read = manager->GetAt(0);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCreateContext().ok, nullptr);
    EXPECT_EQ(read->GetCreateContext().messageBox, nullptr);
}

TEST_F(ScreenPersistenceTest, AGroupReadsItsMembersByName)
{
    Loaded("a");
    // The group lives on the stack, so it has to leave the manager before the test ends; TearDown
    // clears the manager's groups.
    UIGroup group(0, "");
    manager->AddGroup(&group);
    TreeNode node;
    ASSERT_TRUE(node.ParseXml("<Group><Name>g</Name><Behaviors>6</Behaviors><UI>a</UI><UI>zzz</UI><UI>a</UI></Group>"));
    EXPECT_TRUE(group.Serialize(node, false));
    EXPECT_EQ(group.GetName(), "g");
    EXPECT_EQ(group.GetBehaviors(), 6);
    // Three members are listed but one is kept: zzz names no screen, and the second a is already
    // in the group.
    EXPECT_EQ(group.GetCount(), 1);
    manager->RemoveGroup(&group);
}

TEST_F(ScreenPersistenceTest, ScreensSaveTheirLayouts)
{
    SavedScreen* screen = Loaded("Quote");
    screen->SetVisible(true);
    EXPECT_TRUE(screen->SaveProject("copy.xml"));
    auto* reader = new SavedScreen();
    EXPECT_TRUE(reader->LoadProject("copy.xml"));
    EXPECT_NE(reader->GetLayout().FindObject("OkButton"), nullptr);
    reader->Close();
    screen->Close();
    // A closed screen refuses to save, even though the object exists until the next update.
    EXPECT_FALSE(screen->SaveProject("closing.xml"));
    manager->Update(0.0f);
}
