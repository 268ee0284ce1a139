#pragma once
// A screen: one page, dialog or popup whose controls come from a layout file. A screen belongs to
// one UI manager, owns its layout project, may own child screens (its message box among them)
// and may be the child of an owner screen. Loading binds the named roles of its controls;
// showing attaches the controls to the Desktop and hiding takes them off. Screens never delete
// themselves: Close hands a screen to its manager, which deletes it at its next update. Its
// virtual operations are the hooks through which a derived screen takes part.

#include "Plinth/ui/ControlHandlers.h"
#include "Plinth/ui/MessageBoxRequest.h"
#include "Plinth/ui/UIList.h"
#include "Plinth/ui/UiMessage.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LayoutObject;
class LayoutProject;
class MessageBoxUI;
class TreeNode;
class UIManager;
class VC_Control;

// The named roles of a screen's layout objects, filled by OnCreate.
struct UICreateContext {
    LayoutObject* focus { nullptr };
    LayoutObject* anchor { nullptr };
    LayoutObject* dragDrop { nullptr };
    LayoutObject* close { nullptr };
    LayoutObject* ok { nullptr };
    LayoutObject* cancel { nullptr };
    LayoutObject* yes { nullptr };
    LayoutObject* no { nullptr };
    MessageBoxUI* messageBox { nullptr };
};

class UI {
public:
    // Style bits.
    enum : int { StyleActivatable = 1, StyleStayOnTop = 2, StyleStayAtBottom = 4, StyleLoaded = 8 };
    // Alignments: 0 none, 1 left or top, 2 right or bottom, 3 centre; others keep the position.
    enum : int { AlignNone = 0, AlignStart = 1, AlignEnd = 2, AlignCentre = 3 };
    // Dialog results.
    enum : int { ResultNone = 0, ResultOk = 1, ResultCancel = 2, ResultYes = 3, ResultNo = 4 };

    explicit UI(std::string name);
    virtual ~UI();

    UI(const UI&) = delete;
    UI& operator=(const UI&) = delete;

    // Writes the screen (name, layout file, flags, geometry, child screens, bound roles) into an
    // empty node named by its class, or rebuilds a just-created screen from such a node: its
    // packed layout loaded and bound, the screen in its manager. False when the layout file is
    // missing or unreadable; nothing has changed then.
    virtual bool Serialize(TreeNode& node, bool writing);
    // Writes the screen's layout as XML; false only while the screen is closing.
    bool SaveProject(const std::string& path);

    // Loads the layout, binds its roles and brings the screen into its manager; false (and the
    // screen unchanged) when the screen is closing or the file cannot be read.
    bool LoadProject(const std::string& fileName);
    bool LoadProjectBinary(const std::string& fileName);
    virtual void Close();
    // Delivered at once to this screen first; false when not loaded.
    bool SendMessage(int id, std::intptr_t param1, std::intptr_t param2);
    // Delivered at once to every screen of the current manager.
    static bool BroadcastMessage(int id, std::intptr_t param1, std::intptr_t param2);

    virtual std::string GetClassName() const = 0;
    virtual UI* CreateInstance() const = 0;
    virtual bool HasDialogButtons() const;

    void SetVisible(bool show);
    void SetEnabled(bool enable);
    void SetActive(bool activate);
    void DoModal(bool disableOwners);
    bool IsActive() const;
    bool HasStyle(int bits) const { return (m_style & bits) != 0; }
    // Bits 2 and 4 exclude each other when set alone.
    void SetStyle(int bits, bool on);
    int GetStyle() const { return m_style; }
    void AttachControls(bool attach);

    void GetPosition(int& x, int& y) const;
    void MoveTo(int x, int y);
    void SetAnchorPoint(int x, int y);
    void GetAnchorPoint(int& x, int& y) const;
    void SetClientSize(int width, int height);
    void GetClientSize(int& width, int& height) const;
    void SetAlignment(int horizontal, int vertical);
    void GetAlignment(int& horizontal, int& vertical) const;
    void BringToFront(UI* reference);
    void SendToBack(UI* reference);

    bool ContainsControl(const VC_Control* control) const;
    UI* GetRoot();
    UI* FindChild(const std::string& name);
    UI* FindDescendant(const std::string& name);
    bool DoModalChild(const std::string& name);
    void SetName(std::string name) { m_name = std::move(name); }

    // Queues a question and shows it when the box is free; false when the screen has no box or
    // the same question is already waiting or shown.
    bool ShowMessageBox(const std::string& text, const std::string& tag, int buttonSet, int parameter, bool disableOwners);

    const std::string& GetName() const { return m_name; }
    const std::string& GetLayoutFile() const { return m_layoutFile; }
    LayoutProject& GetLayout() { return *m_layout; }
    UIList& GetChildren() { return m_children; }
    UI* GetOwner() const { return m_owner; }
    UIManager* GetManager() const { return m_manager; }
    UICreateContext& GetCreateContext() { return m_context; }
    bool IsVisible() const { return m_visible; }
    bool IsEnabled() const { return m_enabled; }
    bool IsModal() const { return m_modal; }
    bool IsLoaded() const { return m_loaded; }
    bool IsClosing() const { return m_closing; }
    int GetModalResult() const { return m_modalResult; }
    void SetModalResult(int result) { m_modalResult = result; }
    int GetCategory() const { return m_category; }
    void SetCategory(int bits) { m_category = bits; }

    virtual void OnCreate(UICreateContext& context) { (void)context; }
    virtual void OnClose() { }
    virtual void Update(float seconds) { (void)seconds; }
    virtual void OnActivate(bool active) { (void)active; }
    virtual void OnShow(bool shown) { (void)shown; }
    virtual void OnEnable(bool enabled) { (void)enabled; }
    virtual void OnMoved(int oldX, int oldY, int newX, int newY) { (void)oldX, (void)oldY, (void)newX, (void)newY; }
    // Clearing show drops the request.
    virtual void OnMessageBoxShow(const MessageBoxRequest& request, bool& show) { (void)request, (void)show; }
    virtual void OnMessageBoxResult(const MessageBoxRequest& request, int result) { (void)request, (void)result; }
    // Reports a message-box answer and shows the next question; overrides must call it.
    virtual void OnChildClosed(UI* child, int result);
    virtual void OnEvent(const UiMessage& message, bool& handled) { (void)message, (void)handled; }
    // A raw window message the host forwarded (UIManager::HandleWindowMessage), after the Desktop had it.
    virtual void OnWindowMessage(int message, std::intptr_t first, std::intptr_t second, bool& handled)
    {
        (void)message, (void)first, (void)second, (void)handled;
    }
    virtual void OnResize(int width, int height);
    virtual void OnDialogButton(VC_Control* control);
    virtual void OnDrag(VC_Control* control, int dx, int dy);
    virtual void OnSiblingShown(UI* sibling, bool& veto) { (void)sibling, (void)veto; }
    virtual MessageBoxUI* CreateMessageBox() { return nullptr; }
    // The panel whose see-through colour dims the window under this screen (a dialog's backdrop);
    // null when it dims nothing.
    virtual const VC_Control* BackdropPanel() const { return nullptr; }
    // Whether another shown screen's backdrop stands in front of this one's: the window is dimmed
    // once, by the frontmost.
    bool BackdropCoveredByAnother() const;

protected:
    // Every change of the screen's visibility, after OnShow, including the hiding of a visible
    // screen that is closed or loaded again. For a base class that must see each change whatever
    // its subclasses do with OnShow; such a base marks its override final.
    virtual void OnVisibilityChanged(bool visible) { (void)visible; }
    // Called from OnCreate when the layout lacks what the screen cannot do without: the load then
    // fails (the screen is not added to its manager) and the reason is reported on stderr.
    void RefuseCreate(std::string reason) { m_createRefusal = std::move(reason); }

private:
    friend class UIList;
    friend class UIManager;

    bool FinishLoad(bool resize);
    // A shown modal child screen other than the given one, or null.
    UI* ModalChildOtherThan(const UI* except);
    // A new layout's starting state: children closed, not loaded, style 9, no roles, the anchor
    // point and client size of the layout's bounding box.
    void ResetForLoad();
    bool ReadScreen(TreeNode& node);
    void Bind();
    void Place();
    // At least 50 pixels of the screen stay inside a client area of w by h.
    void KeepInside(int w, int h, int& x, int& y) const;
    void ShowRequest(const MessageBoxRequest& request, bool disableOwners);

    UI* m_owner { nullptr };
    UIManager* m_manager { nullptr };
    std::unique_ptr<LayoutProject> m_layout;
    UIList m_children { this };
    UICreateContext m_context;
    bool m_visible { false };
    bool m_enabled { false };
    bool m_modal { false };
    int m_anchorX { 0 };
    int m_anchorY { 0 };
    int m_clientWidth { 0 };
    int m_clientHeight { 0 };
    int m_style { 0 };
    int m_horizontalAlignment { AlignNone };
    int m_verticalAlignment { AlignNone };
    int m_modalResult { ResultNone };
    std::string m_name;
    std::string m_layoutFile;
    int m_category { 0 };
    std::deque<MessageBoxRequest> m_requests;
    // Each top-level control's state before the screen was disabled, and its count of SetEnabled
    // calls just after.
    struct SavedEnabled {
        bool enabled;
        unsigned changes;
    };
    std::vector<SavedEnabled> m_savedEnabled;
    // The focused control when this screen went modal; compared, never followed, until the owner
    // is known to hold it.
    VC_Control* m_focusBeforeModal { nullptr };
    bool m_loaded { false };
    bool m_closing { false };
    bool m_firstUpdatePending { false };
    std::string m_createRefusal;
    // The dialog buttons' own click handlers (Close, Ok, Cancel, Yes, No), kept when the screen
    // takes the buttons over.
    std::array<std::function<void(VC_Control*)>, 5> m_savedButtonHandlers;
};

// The class registry that creates screens by class name for saved screen descriptions. It owns
// its prototypes; a prototype of a registered class name replaces the earlier one.
void RegisterUiClass(std::unique_ptr<UI> prototype);
UI* CreateUiByClassName(const std::string& className);
void ClearUiRegistry();
