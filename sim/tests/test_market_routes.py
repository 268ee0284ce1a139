"""The market endpoints beyond the login road: they need the bearer token, check their method, agree
with the master list and the quotes of the same seeded market, and take faults by route name."""
import json
import unittest

from .harness import Simulator, WebSocket

sim = None
token = None


def setUpModule():
    global sim, token
    sim = Simulator("--clock-rate", "0")
    token = sim.tuk_token()


def tearDownModule():
    sim.stop()


def get(path, method=None, body=None, auth=True):
    headers = {"Authorization": "Bearer " + token} if auth else {}
    if body is not None:
        headers["Content-Type"] = "application/json"
    status, data = sim.request(sim.url("tuk", path), headers=headers, method=method, body=body)
    return status, json.loads(data) if data[:1] in (b"{", b"[") else data


class MarketRoutesTest(unittest.TestCase):
    def test_token_and_method_are_checked(self):
        self.assertEqual(get("api/realtime/moneyFlow", auth=False)[0], 401)
        self.assertEqual(get("api/realtime/moneyFlow", method="POST", body=b"{}")[0], 405)
        self.assertEqual(get("api/quorvex/sellBuyMinutes")[0], 405)
        self.assertEqual(get("api/quorvex/sellBuyMinutes", method="POST", body=b"{\"dateFrom")[0], 400)
        self.assertEqual(get("api/stock/mk/NOPE")[0], 404)

    def test_the_minutes_net_flow_is_a_share_of_their_turnover_with_the_inflows_sign(self):
        status, reply = get("api/quorvex/sellBuyMinutes", method="POST",
                            body=json.dumps({"dateFrom": "20250310", "dateTo": "20250312", "symbol": "2330"}).encode())
        self.assertEqual(status, 200)
        rows = reply["data"]
        self.assertTrue(rows)
        share_name, inflow_name = "漲跌幅", "資金淨流入"
        shares = [float(row[share_name]) for row in rows]
        for row, share in zip(rows, shares):
            self.assertLessEqual(abs(share), 100.0, row)
            inflow = float(row[inflow_name])
            self.assertGreaterEqual(share * inflow, 0.0, row)
        self.assertGreater(len(set(shares)), 2, "a figure of each minute's own trades")

    def test_sector_members_agree_with_the_master_list(self):
        status, master = get("api/data/BU25-14693b")
        self.assertEqual(status, 200)
        industry = {row[0]: row[3] for row in master["Data"]}
        status, stocks = get("api/realtime/mainSectorStock/" + "%E5%8D%8A%E5%B0%8E%E9%AB%94%E6%A5%AD")
        self.assertEqual(status, 200)
        self.assertIn("2330", [s["symbol"] for s in stocks["data"]])
        for stock in stocks["data"]:
            self.assertEqual(industry[stock["symbol"]], "半導體業")

    def test_every_sector_of_a_summary_names_its_stocks(self):
        import urllib.parse
        for summary, stocks in (("mainSectorSummary", "mainSectorStock"), ("sectorSummary", "sectorStock")):
            status, reply = get("api/realtime/" + summary)
            self.assertEqual(status, 200)
            self.assertEqual(len(reply["data"]), 4)
            for period in reply["data"]:
                self.assertTrue(period["summary"], period["days"])
                for row in period["summary"]:
                    status, members = get("api/realtime/%s/%s" % (stocks, urllib.parse.quote(row["sector"])))
                    self.assertEqual(status, 200)
                    self.assertTrue(members["data"], (summary, period["days"], row["sector"]))

    def test_bands_count_every_stock_once_and_sell_buy_matches_the_quote(self):
        labels_and_counts = get("api/realtime/upDownCount")[1]
        members = get("api/realtime/upDownList")[1]
        self.assertEqual(labels_and_counts[:12], members[:12])
        symbols = [m["symbol"] for band in members[12:] for m in band]
        self.assertEqual(len(symbols), len(set(symbols)))
        self.assertEqual(sum(int(c) for c in labels_and_counts[12:]), len(symbols))
        status, quote = sim.control("quote/2330")
        sell_buy = get("api/stock/sellBuy/2330")[1]
        self.assertEqual(int(sell_buy["total"]), quote["total"])
        self.assertEqual(int(sell_buy["buy"]) + int(sell_buy["sell"]), quote["total"])

    def test_the_brix_power_runs_the_groups_minutes_on_to_the_days_totals(self):
        groups = ("大單", "中單", "小單", "零股", "鉅額")
        status, minutes = get("api/realtime/tav/sellBuyGroup/2330")
        self.assertEqual(status, 200)
        status, running = get("api/realtime/largeTradingPower/2330")
        self.assertEqual(status, 200)
        days = {}
        for group in groups:
            day = [sum(int(row[side]) for row in minutes[group]) for side in ("buy", "sell")]
            rows = running[group]
            # Never falling, minute by minute, and ending at the day's sums of the minutes.
            for before, after in zip(rows, rows[1:]):
                self.assertLess(before["hhmm"], after["hhmm"], group)
                for side in ("buy", "sell"):
                    self.assertLessEqual(int(before[side]), int(after[side]), (group, after))
            self.assertEqual([int(rows[-1]["buy"]), int(rows[-1]["sell"])] if rows else [0, 0], day, group)
            days[group] = day
        self.assertGreater(sum(days["大單"]), 0, "2330 has big trades")
        # The last minute with trades carries every group that has traded so far.
        last = max(row["hhmm"] for group in groups for row in running[group])
        for group in groups:
            if sum(days[group]):
                self.assertEqual(running[group][-1]["hhmm"], last, group)

    def test_the_trend_names_every_minute_and_ends_at_the_counts_of_now(self):
        labels_and_counts = get("api/realtime/upDownCount")[1]
        trend = get("api/realtime/upDownTrendline")[1]
        self.assertEqual(trend[:12], labels_and_counts[:12])
        self.assertEqual(labels_and_counts[:12], ["+8", "+6", "+4", "+2", "+1", "+0",
                                                  "-8", "-6", "-4", "-2", "-1", "-0"])
        minutes = ["%02d%02d" % divmod(9 * 60 + m, 60) for m in range(91)]  # 09:00 to 10:30
        for band, count in zip(trend[12:], labels_and_counts[12:]):
            self.assertEqual([p[0] for p in band], minutes)
            self.assertEqual(band[-1][1], count)
        # Every minute counts a stock once at most (an unchanged one in no band).
        listing = get("api/data/BU25-15023b")[1]["Data"]
        stocks = sum(1 for row in listing if row["isListed"] in ("1", "2") and row["isEtf"] == "0")
        for m in range(91):
            self.assertLessEqual(sum(int(band[m][1]) for band in trend[12:]), stocks)

    def test_sector_rows_and_stock_future_contracts_carry_their_roles(self):
        # The net flow with its unit word, the flow's share of the turnover, the mean change and the
        # mean change in percent, named by texts 60, 68, 152 and 160; the long ranking rises first.
        rows = get("api/realtime/mainSectorLongRanking")[1]["data"]
        self.assertTrue(rows)
        for row in rows:
            self.assertEqual(set(row), {"sector", "成交金額", "漲跌幅", "成交比重", "資金流向"})
            self.assertTrue(row["成交金額"].endswith("億"), row)
            self.assertLess(abs(float(row["資金流向"])), 10.0)
        percents = [float(row["資金流向"]) for row in rows]
        self.assertEqual(percents, sorted(percents, reverse=True))
        # The industry page shows both rankings at once: no sector is in both.
        short = get("api/realtime/mainSectorShortRanking")[1]["data"]
        self.assertFalse({row["sector"] for row in rows} & {row["sector"] for row in short})
        ranking = get("api/quorvex/stockFuturesVolumeRanking")[1]["data"]
        self.assertTrue(ranking)
        for row in ranking:
            self.assertEqual(row["stock"], row["symbol"])
            self.assertRegex(row["stock"], r"^[A-Z]{2,3}C5$")  # March 2025

    def test_a_stocks_news_link_the_simulators_own_pages(self):
        status, body = get("api/v2/news/2330/5")
        self.assertEqual(status, 200)
        rows = body["Data"]
        self.assertEqual(len(rows), 5)
        status, page = sim.request(rows[0][2])
        self.assertEqual(status, 200)
        self.assertIn(rows[0][0], page.decode("utf-8"))
        self.assertEqual(sim.request(rows[0][2].replace(rows[0][0], "N0"))[0], 404)

    def test_a_fault_by_route_name_hits_only_its_route(self):
        sim.control("fault", {"route": "realtime/turnoverRanking", "status": 503, "times": 1})
        self.assertEqual(get("api/realtime/moneyFlow")[0], 200)
        self.assertEqual(get("api/realtime/turnoverRanking")[0], 503)
        self.assertEqual(get("api/realtime/turnoverRanking")[0], 200)


if __name__ == "__main__":
    unittest.main()


class IndexMinuteHistoryTest(unittest.TestCase):
    def test_an_index_minute_history_carries_each_minutes_amount(self):
        status, bars = get("api/stock/mkHistory/5/001")
        self.assertEqual(status, 200)
        self.assertTrue(bars)
        for bar in bars:
            self.assertEqual(len(bar["date"] + bar["hhmm"]), 12)
            self.assertGreater(float(bar["price"]), 0)
            self.assertNotIn("foreign", bar)
        # The minutes' amounts add up to the order of the day's amount the index quote shows
        # (hundreds of millions a day, not thousands).
        self.assertGreater(sum(float(bar["price"]) for bar in bars), 1e8)
        status, stock = get("api/stock/mkHistory/5/2330")
        self.assertEqual(status, 200)
        self.assertIn("foreign", stock[0])
        self.assertEqual(get("api/stock/mkHistory/5/NOPE")[0], 404)

    def test_the_days_minute_amounts_add_up_to_the_index_streams_running_amount(self):
        status, bars = get("api/stock/mkHistory/1/001")
        self.assertEqual(status, 200)
        today = bars[-1]["date"]
        summed = sum(float(bar["price"]) for bar in bars if bar["date"] == today)
        ws = WebSocket(sim, "stock")
        self.addCleanup(ws.close)
        command, _, _ = ws.connect(token)
        self.assertEqual(command, "CONNECTED")
        ws.send_frame("SUBSCRIBE", [("id", "sub-2"), ("destination", "/topic/taiex")])
        command, _, body = ws.next_frame()
        self.assertEqual(command, "MESSAGE")
        running = float(json.loads(json.loads(body)["content"])["data"].split(",")[3])
        self.assertAlmostEqual(summed / running, 1.0, places=6)

    def test_an_indexs_institutional_rows_carry_net_amounts(self):
        status, rows = get("api/data/BU1-10002a/001/5")
        self.assertEqual(status, 200)
        self.assertEqual(len(rows["Data"]), 5)
        for row in rows["Data"]:
            amounts = [float(row[c]) for c in (8, 15, 22)]
            self.assertTrue(any(abs(a) > 100 for a in amounts), row)
