"""The market-data centre's K-line, chips, fundamentals, holder and calendar data sets and its batch,
sector and signal endpoints: row widths the client's readers need, the batch bodies, and what the
request log keeps of them."""
import json
import unittest
import urllib.parse

from .harness import Simulator

sim = None


def setUpModule():
    global sim
    sim = Simulator()


def tearDownModule():
    sim.stop()


class MarketApiTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.token = sim.tuk_token()

    def call(self, path, body=None):
        headers = {"Authorization": "Bearer " + self.token}
        if body is not None:
            headers["Content-Type"] = "application/json; charset=UTF-8"
        status, data = sim.request(sim.url("tuk", path), headers=headers, method="POST" if body is not None else "GET",
                                   body=body.encode() if body is not None else None)
        return status, json.loads(data) if data else None

    def test_price_volume_ranges_grow_with_their_days_and_lie_on_the_tick_grid(self):
        status, body = self.call("api/realtime/priceVolumeSum/2330")
        self.assertEqual(status, 200)
        data = body.get("data", body)
        totals = []
        for name in ("pre2Sum", "pre4Sum", "pre9Sum", "pre19Sum", "pre59Sum", "pre119Sum", "pre239Sum"):
            levels = data[name]
            prices = [float(p) for p in levels["price"]]
            self.assertEqual(len(prices), len(levels["volume"]))
            self.assertEqual(prices, sorted(prices, reverse=True), name)
            # 2330 trades between 500 and 1000: whole-unit ticks.
            self.assertTrue(all(abs(p - round(p)) < 1e-9 for p in prices), name)
            totals.append(sum(int(v) for v in levels["volume"]))
        self.assertEqual(totals, sorted(totals))
        self.assertGreater(totals[0], 0)

    def test_data_sets_answer_rows_as_wide_as_their_readers_need(self):
        # (path, the least row width, the column holding a date or period)
        for path, width in (("BU1-10021a/2330/5", 10), ("BU1-10024a/Y9999/2", 10), ("BU25-304988a/TXF/3", 13),
                            ("BU25-304989a/ZTXA/3", 14), ("BU25-304990a/ZTXA/3", 14), ("BU1-10025a/TX/3", 11),
                            ("BU1-10002a/2330/3", 51), ("BU1-10005b", 7), ("BU1-10003a/Y9999/3", 7),
                            ("BU1-10012a/TXF/3", 17), ("BU25-14681a/2330/1", 22), ("BU25-15031a/2330/20", 2),
                            ("BU1-10028a/0050/3", 8), ("BU1-12189a/2330/3", 33), ("BU1-10017a/2330/3", 6),
                            ("BU1-10011a/2330/3", 33), ("BU1-10013a/2330/3", 51), ("BU25-15030a/2330/3", 6),
                            ("BU1-10035a/2330/1", 9), ("BU1-10016a/2330/10", 7), ("BU1-10020a/2330/10", 7),
                            ("D7-14600b/202503", 6), ("BU1-10036a/2330/999", 6), ("BU1-10033a/2330/999", 8),
                            ("BU1-10034a/2330/999", 8)):
            with self.subTest(path):
                status, reply = self.call("api/data/" + path)
                self.assertEqual(status, 200)
                rows = reply["Data"]
                self.assertTrue(rows)
                self.assertTrue(all(len(r) >= width and all(isinstance(v, str) for v in r) for r in rows))
        for path in ("BU1-10021a/NOPE/5", "BU25-304988a/ZTXA/3", "BU1-10003a/OTC99/3", "D7-14600b/March"):
            with self.subTest(path):
                self.assertEqual(self.call("api/data/" + path)[0], 404)

    def test_the_chips_panel_sets_join_by_trading_date(self):
        # The index's day bars, the future's chips and the index's net profile share their days; the
        # retail ratio is a percentage of the retail long and short interest. In session the chips
        # of the day are not out yet: they end with the day before.
        bars = self.call("api/data/BU1-10001a/Y9999/61")[1]["Data"]
        chips = self.call("api/data/BU1-10012a/TXF/60")[1]["Data"]
        profile = self.call("api/data/BU1-10017a/Y9999/61")[1]["Data"]
        days = {r[0] for r in bars}
        self.assertEqual(len(days), 61)
        self.assertEqual(bars[0][0], "20250312")
        self.assertEqual({r[0] for r in bars[1:]}, {r[0] for r in chips})
        self.assertEqual(days, {r[0] for r in profile})
        for row in chips:
            long_, short = int(row[15]), int(row[16])
            self.assertAlmostEqual(float(row[13]), (long_ - short) * 200.0 / (long_ + short), places=1)
            self.assertLess(abs(float(row[13])), 20)
        flows = [self.call("api/data/BU1-10003a/%s/7" % key)[1]["Data"] for key in ("Y9999", "X9999", "Z9999", "GB999")]
        self.assertTrue(all([r[0] for r in rows] == [r[0] for r in flows[0]] for rows in flows))
        self.assertTrue({r[0] for r in flows[0]} <= days)

    def test_the_shareholder_sets_agree_on_their_join_column(self):
        first = self.call("api/data/BU1-10016a/2330/10")[1]["Data"]
        second = self.call("api/data/BU1-10020a/2330/10")[1]["Data"]
        self.assertEqual([r[2] for r in first], [r[2] for r in second])
        self.assertNotEqual([r[4] for r in first], [r[4] for r in second])

    def test_dated_calendar_rows_carry_their_dates_with_separators(self):
        for path, columns in (("BU1-10033a/2330/999", (4, 5)), ("BU1-10034a/2330/999", (6, 7))):
            rows = self.call("api/data/" + path)[1]["Data"]
            latest = rows[0]
            for column in columns:
                self.assertRegex(latest[column], r"^\d{4}/\d\d/\d\d$")

    def test_batch_endpoints_answer_the_known_symbols_of_the_body(self):
        body = json.dumps({"symbols": ["2330", "NOPE", "2317"]})
        for path in ("api/stock/match", "api/stock/sellBuy", "api/stock/quote", "api/stock/best5", "api/stock/mks",
                     "api/strategy/estimate/volume", "api/ostrel/highLow/match"):
            with self.subTest(path):
                status, reply = self.call(path, body)
                self.assertEqual(status, 200)
                self.assertEqual([e["symbol"] for e in reply["data"]], ["2330", "2317"])
                self.assertEqual(self.call(path, "symbols=2330")[0], 400)
        bars = self.call("api/stock/mks", body)[1]["data"][0]["mks"]
        self.assertTrue(bars and all(float(b["low"]) <= float(b["avgPrice"]) * 1.2 for b in bars))
        self.assertEqual(bars[0]["hhmm"], "0901")
        futures = self.call("api/futures/stockFuturesMatch", body)[1]["data"]
        self.assertEqual([f["stockNo"] for f in futures], ["2330", "2317"])
        # The futures list names its futures by their codes.
        by_code = self.call("api/futures/stockFuturesMatch", json.dumps({"codes": ["MUF", "XXF", "GTF"]}))[1]["data"]
        self.assertEqual([f["symbol"][:3] for f in by_code], ["MUF", "GTF"])
        # The spread is the future's price less its stock's, its ratio against the stock's price.
        stocks = {m["symbol"]: float(m["price"]) for m in self.call(
            "api/stock/match", json.dumps({"symbols": [f["stockNo"] for f in by_code]}))[1]["data"]}
        for f in by_code:
            spread = float(f["price"]) - stocks[f["stockNo"]]
            self.assertAlmostEqual(float(f["spread"]), spread, places=2)
            self.assertAlmostEqual(float(f["spreadRatio"]), spread * 100 / stocks[f["stockNo"]], places=2)
        rows = self.call("api/ostrel/highLow/match", body)[1]["data"][0]["datas"]
        self.assertTrue(all(r["type"] in ("H", "L") for r in rows[2:]))

    def test_sector_concept_and_signal_lists(self):
        summary = self.call("api/realtime/mainSectorSummary")[1]["data"]
        self.assertEqual([e["days"] for e in summary], ["3", "5", "10", "20"])
        self.assertTrue(all(len(row) == 5 for e in summary for row in e["summary"]))
        # The members mean what the rankings' mean: a signed net flow with its unit word first.
        self.assertTrue(all(row["成交金額"][-1] in "億萬" for e in summary for row in e["summary"]))
        self.assertTrue(any(row["成交金額"].startswith("-") for e in summary for row in e["summary"]))
        concepts = self.call("api/sc/concept")[1]["datas"]
        name = concepts[0]["name"]
        stocks = self.call("api/sc/conceptSymbol/" + urllib.parse.quote(name))[1]["data"]
        self.assertTrue(stocks and all(s["stock_no"].isdigit() for s in stocks))
        self.assertEqual(self.call("api/sc/conceptSymbol/")[1], {"data": []})
        long, short = (self.call("api/quorvex/" + kind)[1]["symbols"] for kind in ("taiexLong", "taiexShort"))
        self.assertEqual((len(long), len(short)), (10, 10))
        self.assertFalse(set(long) & set(short))
        flows = self.call("api/realtime/warrantMoneyFlowAll")[1]["data"]
        self.assertTrue(flows and all(len(f) == 3 for f in flows))

    def test_the_log_keeps_a_posted_body_and_the_path_as_sent(self):
        sim.control("log", method="DELETE")
        body = json.dumps({"symbols": ["2330"]})
        self.call("api/stock/best5", body)
        self.call("api/sc/conceptSymbol/" + urllib.parse.quote("電動 車"))
        posted, named = sim.control("log?kind=http")[1][-2:]
        self.assertEqual((posted["method"], posted["body"], posted["route"]), ("POST", body, "stock/best5"))
        self.assertEqual(named["raw_path"], "/tuk/tuk2-api/api/sc/conceptSymbol/%E9%9B%BB%E5%8B%95%20%E8%BB%8A")
        self.assertNotIn("body", named)

    def test_an_endpoint_takes_its_faults_by_route_name(self):
        sim.control("fault", {"route": "stock/best5", "body": "malformed", "times": 1})
        status, data = sim.request(sim.url("tuk", "api/stock/best5"), method="POST", body=b'{"symbols":["2330"]}',
                                   headers={"Authorization": "Bearer " + self.token, "Content-Type": "application/json"})
        self.assertEqual(status, 200)
        self.assertRaises(ValueError, json.loads, data)
        self.assertEqual(self.call("api/stock/best5", '{"symbols":["2330"]}')[0], 200)


if __name__ == "__main__":
    unittest.main()
