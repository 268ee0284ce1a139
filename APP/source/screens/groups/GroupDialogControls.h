#pragma once
// The controls the two-list group dialogs share (the group editor and the batch add): the group
// list and the stock list, each with its row templates, the name input with its add button, OK,
// Cancel and the lists' scroll bars. Null where the layout lacks one.
class CustomUI;
class VC_Button;
class VC_Control;
class VC_Edit;
class VC_Label;
class VC_Scrollbar;

struct GroupDialogControls {
    VC_Control* bgPanel { nullptr };
    VC_Control* groupListPanel { nullptr };
    VC_Control* groupBasePanel { nullptr };
    VC_Control* groupMovePanel { nullptr };
    VC_Button* detailButton { nullptr };
    VC_Control* groupLinePanel { nullptr };
    VC_Label* groupNameLabel { nullptr };
    VC_Control* stockListPanel { nullptr };
    VC_Control* stockBasePanel { nullptr };
    VC_Label* stockNameLabel { nullptr };
    VC_Control* stockMovePanel { nullptr };
    VC_Control* stockDelPanel { nullptr };
    VC_Control* stockLinePanel { nullptr };
    VC_Edit* nameEdit { nullptr };
    VC_Control* addButton { nullptr };
    VC_Control* okButton { nullptr };
    VC_Control* cancelButton { nullptr };
    VC_Scrollbar* groupScrollBar { nullptr }; // "ScrollBar"
    VC_Scrollbar* stockScrollBar { nullptr }; // "ScrollBar1"

    // Binds them and hides the row templates with the layout's board and down labels; the group
    // list's bar drives the dialog's scroll control and the wheel scrolls both lists.
    void Bind(CustomUI& dialog);
};
