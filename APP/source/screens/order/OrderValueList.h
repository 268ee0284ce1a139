#pragma once
// The label/value list of the order dialogs: a two-column list box whose even items are the
// layout's labels, drawn right-aligned against their column's right edge, and whose odd items are
// the values the dialog writes (item 2k+1 is value k).
#include <string>
#include <vector>

class VC_Listbox;

// The item of the order's number in the change and cancel dialogs' lists, after the amount: the
// number the notices about an order's outcome name it by, which tells orders alike in all else
// apart.
constexpr int kOrderNumberItem = 11;

// Installs the drawing of the labels; nothing for a null list.
void InstallValueListDraw(VC_Listbox* list);
// Writes the values into the odd items while both last; the other items keep their texts.
void FillValueList(VC_Listbox* list, const std::vector<std::string>& values);
// Writes one item when the list has it.
void SetValueItem(VC_Listbox* list, int item, const std::string& text);
