#pragma once
// One condition of a combined strategy: its kind (0 long, 1 short, 2 and 3 common), the string id
// of its text and its condition code. A stored code the chooser lacks is {0, 0, 0}.
struct SelectedCondition {
    int kind { 0 };
    int conditionId { 0 };
    int code { 0 };
};
