#pragma once
// The watch-list group dialogs under an owner page, with the member's groups in the window's hub:
// "A" (g1: 2330, 2370), "B" (g2: 2317) and "C" (g3: 2330, 7332, and a number the stock table lacks),
// stored out of order by their sort values 2, 1, 3.
#include "tests/app/screens/dialogs/DialogFixture.h"

#include "data/StockGroupRecord.h"
#include "net/HTTPRequest.h"
#include "Plinth/ui/VC_Edit.h"

#include <string>
#include <vector>

class GroupDialogsFixture : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        hub().LoadStockGroupsFromPoolJson(
            R"({"pool":[{"name":"B","id":"g2","stockList":[{"stock_no":"2317"}],"sort":"2"},)"
            R"({"name":"A","id":"g1","stockList":[{"stock_no":"2330"},{"stock_no":"2370"}],"sort":"1"},)"
            R"({"name":"C","id":"g3","stockList":[{"stock_no":"2330"},{"stock_no":"7332"},{"stock_no":"0000x"}],"sort":"3"}]})");
    }

    // The group array of the one save sent since the last call, or "<n saves>".
    std::string SentArray()
    {
        std::vector<RefPtr<HTTPRequest>> saves;
        for (const RefPtr<HTTPRequest>& request : connection.sent) {
            std::string code;
            if (request->FindParam("txid", code) && code == "NRV_O_27")
                saves.push_back(request);
        }
        connection.sent.clear();
        return saves.size() == 1 ? RecordingConnection::Arg(*saves.front(), "jsonData") : "<" + std::to_string(saves.size()) + " saves>";
    }
    // The text typed into an input: focused by a click, then typed as the keyboard does.
    void TypeInto(UI& screen, const std::string& edit, const std::string& text)
    {
        Click(ControlOf(screen, edit));
        Type(text);
    }
    // A group list of n groups named G1..Gn with the given stocks each.
    void LoadGroups(int count, const std::vector<std::string>& stocks = {})
    {
        std::string pool = R"({"pool":[)";
        for (int i = 1; i <= count; ++i) {
            std::string list;
            for (const std::string& stock : stocks)
                list += (list.empty() ? "" : ",") + std::string(R"({"stock_no":")") + stock + "\"}";
            pool += (i > 1 ? "," : "") + std::string(R"({"name":"G)") + std::to_string(i) + R"(","id":"i)" + std::to_string(i)
                + R"(","stockList":[)" + list + R"(],"sort":")" + std::to_string(i) + "\"}";
        }
        hub().LoadStockGroupsFromPoolJson(pool + "]}");
    }
    // The first n stock numbers of the stock table that are listed.
    static std::vector<std::string> ListedStocks(int n);
};
