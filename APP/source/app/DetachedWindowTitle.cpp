/*
 * Builds a caption from string 9900 + kind, so kind 9 uses string 9909, and finds the kind again
 * by comparing the caption's first word with those strings.
 */
#include "app/DetachedWindowTitle.h"

#include "data/StockPreset.h"
#include "shell/PresetDB.h"
#include "shell/StringPreset.h"

namespace {

constexpr int kFirstTitleText = 9900;

} // namespace

std::string DetachedWindowTitle(int pageKind, const std::string& pageName)
{
    std::string title = GetString(kFirstTitleText + pageKind) + " ";
    if (pageKind == 0) {
        if (auto* stock = dynamic_cast<StockPreset*>(GetStockTable().FindByKey(pageName)))
            title += stock->StockNo + stock->Name;
    }
    return title;
}

int DetachedPageKindOfTitle(const std::string& title)
{
    // Without a blank, find gives npos and the whole caption is compared.
    const std::string prefix = title.substr(0, title.find(' '));
    for (int kind = 0; kind < DetachedPageKindCount; ++kind) {
        if (GetString(kFirstTitleText + kind) == prefix)
            return kind;
    }
    return 0;
}
