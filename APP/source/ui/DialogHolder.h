#pragma once
// A dialog that a screen opens now and then: made on first use, loaded hidden and kept among the
// owner's child screens (so it closes with the owner). Screens hold one per dialog kind:
//
//     DialogHolder<TimePickUI> m_timePick { *this };
//     if (TimePickUI* picker = m_timePick.Get()) { picker->SetDates(bars); picker->DoModal(true); }
//     ... OnChildClosed(child, result): if (m_timePick.Is(child) && result == UI::ResultOk) ...
#include "Plinth/ui/UI.h"

template <typename Dialog>
class DialogHolder {
public:
    explicit DialogHolder(UI& owner)
        : m_owner(owner)
    {
    }
    DialogHolder(const DialogHolder&) = delete;
    DialogHolder& operator=(const DialogHolder&) = delete;

    // The dialog, made and loaded on first use; null when its layout cannot be loaded.
    Dialog* Get()
    {
        if (!m_dialog) {
            auto* dialog = new Dialog();
            // A failed open has handed the dialog to its manager for deletion.
            if (!dialog->Open(false))
                return nullptr;
            m_owner.GetChildren().Add(dialog);
            m_dialog = dialog;
        }
        return m_dialog;
    }
    // The dialog if it was made, else null.
    Dialog* Peek() const { return m_dialog; }
    bool Is(const UI* screen) const { return m_dialog && screen == m_dialog; }

private:
    UI& m_owner;
    Dialog* m_dialog { nullptr };
};
