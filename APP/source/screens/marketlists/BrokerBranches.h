#pragma once
// The broker branches of the broker table as the broker page and its search dialog list them: a
// branch is shown and sent to the server as its branch text, the code, one blank and the name.
#include <string>
#include <vector>

class BrokerPreset;

namespace broker_branches {

inline constexpr int kCategoryCount = 6;
inline constexpr std::size_t kCodeLength = 4;

std::string BranchText(const BrokerPreset& branch);
// The code of a branch text: its first four characters, the whole text when shorter.
std::string CodeOfBranchText(const std::string& text);
// The branches of a category (0 to 5), in table order; none for another number.
std::vector<const BrokerPreset*> BranchesOfCategory(int category);
// The branch texts a search text finds in the whole table, in table order: a text beginning with a
// digit finds the codes that begin with it, any other text the names that contain it (letter case
// ignored when asked).
std::vector<std::string> SearchBranches(const std::string& text, bool ignoreCase);
// The name of the branch of that code, or null when the table lacks it.
const BrokerPreset* FindBranch(const std::string& code);

} // namespace broker_branches
