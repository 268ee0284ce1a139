#pragma once
// Problems found while loading layout files (unknown property keys or control types, pictures
// that cannot be read, damaged files) are reported with the file's name on standard output, or
// handed to an installed hook instead: the archive lint collects them that way.

#include <functional>
#include <string>

using LayoutReportHook = std::function<void(const std::string& file, const std::string& message)>;

// An empty hook restores the report on standard output.
void SetLayoutReportHook(LayoutReportHook hook);
void ReportLayoutProblem(const std::string& file, const std::string& message);
