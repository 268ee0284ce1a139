"""One market, one set of figures: every data set a page shows is fetched from a running simulator and
held against the others that show the same thing. Each invariant names what a trader would see
contradict itself if it failed (one table row an invariant, checked one by one as subtests)."""
import json
import unittest
import urllib.parse

from .harness import Simulator
from .test_strategy import device, seal

sim = None
token = None
member_token = None
STOCK = "2330"


def setUpModule():
    global sim, token, member_token
    sim = Simulator("--clock-rate", "0")
    token = sim.tuk_token()
    member_token = sim.login()["memberToken"]


def tearDownModule():
    sim.stop()


def tuk(path, body=None):
    headers = {"Authorization": "Bearer " + token}
    if body is not None:
        headers["Content-Type"] = "application/json"
    # A market-wide sum is made on its first request: give it time on a busy machine.
    status, data = sim.request(sim.url("tuk", path), headers=headers, body=body, timeout=60,
                               method="POST" if body is not None or path.startswith("api/broker/") else "GET")
    assert status == 200, (path, status, data[:200])
    return json.loads(data)


def data(code, *args):
    return tuk("api/data/" + "/".join((code,) + tuple(str(a) for a in args)))["Data"]


def kestrin(txid, *params):
    """A Kestrin transaction; a parameter is (name, value) or (name, value, checksum flag)."""
    values = device() + [("memberToken", member_token, 1)] + [p if len(p) == 3 else p + (1,) for p in params]
    status, body = sim.request(sim.url("kestrin", "dataTransNoAes.do"), form={"txid": txid, "data": seal(txid, values)},
                               timeout=60)
    assert status == 200, body
    return json.loads(json.loads(body)["response_data"])


class Market:
    """What the invariants need, fetched once: the listing, every stock's institutional rows of the
    last five days, today's matches and the valuations."""

    def __init__(self):
        listing = data("BU25-15023b")
        self.twse = [r["stockNo"] for r in listing if r["isListed"] == "1"]
        self.stocks = [r["stockNo"] for r in listing if r["isListed"] in ("1", "2") and r["isEtf"] == "0"]
        self.corporate = {no: data("BU1-10002a", no, 5) for no in set(self.twse) | set(self.stocks)}
        symbols = sorted(self.corporate)
        self.matches = {m["symbol"]: m for m in tuk("api/stock/match", json.dumps({"symbols": symbols}).encode())["data"]}
        self.valuations = {r["stockNo"]: r for r in data("BU1-10009b")}

    def net(self, no, group, days=1):
        """A stock's net lots of one group (0 foreign, 1 trusts, 2 dealers, 3 the three) over its last days."""
        columns = (5, 12, 19)
        picked = columns if group == 3 else (columns[group],)
        return sum(int(row[c]) for row in self.corporate[no][:days] for c in picked)


_market = None


def market():
    global _market
    if _market is None:
        _market = Market()
    return _market


def close(a, b, tolerance):
    return abs(float(a) - float(b)) <= tolerance


def same_sign(a, b):
    """Two shown figures do not contradict: not one rising and the other falling."""
    return float(a) * float(b) >= 0


# ----- 1. the three institutions -----
def three_institutions_add_up(t):
    table = {row[0]: row for row in data("BU1-10005b")}
    for column in (3, 4, 5):
        t.assertTrue(close(table["GB999"][column], sum(float(table[k][column]) for k in ("Y9999", "X9999", "Z9999")), 0.05),
                     (column, [table[k][column] for k in table]))
    histories = {k: {row[0]: row for row in data("BU1-10003a", k, 7)} for k in ("Y9999", "X9999", "Z9999", "GB999")}
    t.assertEqual(len(histories["GB999"]), 7)
    for day, total in histories["GB999"].items():
        t.assertTrue(close(total[5], sum(float(histories[k][day][5]) for k in ("Y9999", "X9999", "Z9999")), 0.05), day)
    today = max(histories["GB999"])
    for key in ("Y9999", "X9999", "Z9999", "GB999"):
        t.assertEqual(histories[key][today][3:6], table[key][3:6], key)


def market_table_is_the_listed_stocks_sum(t):
    m = market()
    table = {row[0]: row for row in data("BU1-10005b")}
    index = data("BU1-10002a", "001", 1)[0]
    for group, (key, lots_column, amount_column) in enumerate((("Y9999", 5, 8), ("X9999", 12, 15), ("Z9999", 19, 22))):
        lots = sum(m.net(no, group) for no in m.twse)
        t.assertEqual(int(index[lots_column]), lots, key)
        millions = sum(m.net(no, group) * float(m.matches[no]["price"]) * 1000 / 1e6 for no in m.twse)
        t.assertTrue(close(table[key][5], millions, 0.01 * len(m.twse) + 1), (key, table[key][5], millions))
        t.assertTrue(close(index[amount_column], float(table[key][5]) * 1000, 10), (key, index[amount_column]))


def total_ranking_follows_the_three(t):
    m = market()
    rows = data("BU1-10004b")
    cells = {}
    for symbol, rank, _, lots, side, period, group in rows:
        cells.setdefault((group, side, period), []).append((int(rank), symbol, int(lots)))
    for (group, side, period), entries in cells.items():
        if period not in ("1", "5"):
            continue
        days = int(period)
        index = "qfdt".index(group)
        values = {no: m.net(no, index, days) for no in m.stocks}
        ranked = sorted(values.items(), key=lambda kv: (-kv[1], kv[0]) if side == "B" else (kv[1], kv[0]))[:5]
        shown = [(symbol, lots) for _, symbol, lots in sorted(entries)]
        t.assertEqual([lots for _, lots in shown], [v for _, v in ranked], (group, side, period))
        for symbol, lots in shown:
            t.assertEqual(values[symbol], lots, (group, side, period, symbol))


def net_buy_sell_lists_rank_by_the_investors_net(t):
    m = market()
    for code, column in (("TUKS-10024b", 5), ("TUKS-10025b", 12)):
        rows = tuk("api/strategy/" + code)["Data"]
        for side in "BS":
            picked = [r for r in rows if r[3] == side]
            t.assertTrue(picked, (code, side))
            nets = [int(r[4]) for r in picked]
            t.assertEqual(nets, sorted(nets, reverse=side == "B"), (code, side))
            t.assertTrue(all(n > 0 if side == "B" else n < 0 for n in nets), (code, side, nets))
            for r in picked:
                t.assertEqual(int(r[6]), int(r[4]), (code, r))
                t.assertEqual(int(r[4]), int(m.corporate[r[2]][0][column]), (code, r))
                t.assertEqual(int(r[7]), int(m.matches[r[2]]["total"]), (code, r))


# ----- 2. sectors -----
def sector_change_and_percent_are_one_computation(t):
    m = market()
    t60, t152, t160 = "成交金額", "成交比重", "資金流向"
    for path in ("mainSectorLongRanking", "mainSectorShortRanking", "sectorLongRanking", "sectorShortRanking"):
        main = path.startswith("main")
        for row in tuk("api/realtime/" + path)["data"]:
            change, percent = float(row[t152]), float(row[t160])
            t.assertTrue(same_sign(change, percent), (path, row))
            members = tuk("api/realtime/%s/%s" % ("mainSectorStock" if main else "sectorStock",
                                                  urllib.parse.quote(row["sector"])))["data"]
            quotes = [m.matches[s["symbol"]] for s in members]
            points = sum(float(q["price"]) - float(q["reference"]) for q in quotes)
            references = sum(float(q["reference"]) for q in quotes)
            t.assertTrue(close(change, points / len(quotes), 0.006), (path, row["sector"], change))
            t.assertTrue(close(percent, points * 100 / references, 0.006), (path, row["sector"], percent))
    for summary in ("mainSectorSummary", "sectorSummary"):
        for period in tuk("api/realtime/" + summary)["data"]:
            for row in period["summary"]:
                change, percent = float(row[t152]), float(row[t160])
                t.assertTrue(same_sign(change, percent), (summary, period["days"], row))
                t.assertFalse(row[t152].startswith("-0.00") or row[t160].startswith("-0.00"), row)


# ----- 3. gene and screening rows -----
def gene_rows_carry_the_company_models_valuation(t):
    m = market()
    for no in ("2330", "2317", "2303", "2882"):
        valuation = m.valuations[no]
        gene = kestrin("VX_O_95", ("stockNo", no))["stocks"][0]
        diagnosis = kestrin("VX_O_86", ("stockNo", no))
        for row in (gene, diagnosis):
            t.assertTrue(close(row["EPS"], valuation["eps"], 0.006), (no, row["EPS"], valuation))
            t.assertTrue(close(row["PER"], valuation["per"], 0.006), (no, row["PER"], valuation))
            t.assertTrue(close(row["dividendYield"], valuation["yield"], 0.006), (no, row["dividendYield"], valuation))
        # The diagnosis places the P/E among the stock's own levels, not among fixed ones.
        levels = [float(diagnosis["PE%d" % k]) for k in range(1, 6)]
        t.assertEqual(levels, sorted(levels), no)
        if float(valuation["per"]) > 0:
            t.assertTrue(levels[0] * 0.5 <= float(valuation["per"]) <= levels[-1] * 2, (no, levels, valuation))
        price = float(m.matches[no]["price"])
        eps = float(valuation["eps"])
        per = price / eps if eps > 0 else 0
        t.assertTrue(close(valuation["per"], per, 0.01 + per * 0.002), (no, valuation, price))


def a_tactic_lists_stocks_that_meet_its_conditions(t):
    m = market()
    member = ("memberId", "", 0)
    condition = '[{ "id":"per","val":"20"},{ "id":"eps","val":"2"},{ "id":"pbr","val":"3"}]'
    kestrin("VX_O_61", member, ("tacticsId", "", 1), ("tacticsName", "低估", 1), ("condition", condition, 0))
    tactics = kestrin("VX_O_102", member)["tactics"]
    t.assertGreaterEqual(len(tactics), 2)
    for tactic in tactics:
        stocks = kestrin("VX_O_63", ("tacticsId", tactic["id"]))["stocks"]
        t.assertTrue(stocks, tactic)
        for stock in stocks:
            valuation = m.valuations[stock["stockNo"]]
            for condition in tactic["condition"]:
                limit = float(condition["default_limit"])
                if condition["id"] == "yield":
                    t.assertGreater(float(valuation["yield"]), limit, (tactic["title"], stock["stockNo"], valuation))
                    t.assertTrue(close(stock["dividendYield"], valuation["yield"], 0.006), stock)
                elif condition["id"] in ("per", "pbr"):
                    t.assertTrue(0 < float(valuation[condition["id"]]) < limit, (tactic["title"], stock["stockNo"], valuation))
                elif condition["id"] == "eps":
                    t.assertGreater(float(valuation["eps"]), limit, (tactic["title"], stock["stockNo"], valuation))
            t.assertTrue(close(stock["PER"], valuation["per"], 0.006), stock)


# ----- 5. the market's margin figures -----
def market_margin_figures_are_the_listed_stocks_balances(t):
    m = market()
    index = data("BU1-10002a", "001", 1)[0]
    shorts = sum(int(m.corporate[no][0][37]) for no in m.twse)
    financing = sum(int(m.corporate[no][0][32]) * float(m.matches[no]["price"]) for no in m.twse)
    t.assertGreater(shorts, 0)
    t.assertEqual(int(index[32]), shorts)
    t.assertTrue(close(index[33], financing, 0.01 * len(m.twse) + 1), (index[33], financing))
    t.assertGreater(float(index[33]) / 100000, 1.0)           # hundreds of millions: 融資(億)
    txf = data("BU1-10012a", "TXF", 1)[0]
    t.assertEqual(int(index[26]), sum(int(txf[c]) for c in (5, 7, 9)))


# ----- 8. chips, market P/E, the comparison -----
def top_brokers_trade_at_their_own_prices(t):
    bars = data("BU1-10001a", STOCK, 5)
    high, low = max(float(b[4]) for b in bars), min(float(b[5]) for b in bars)
    reply = tuk("api/broker/buysellTop15/%s?days=5" % STOCK)
    for side in ("buyTop15", "sellTop15"):
        rows = reply[side]
        t.assertGreater(len({r["buy_avg_price"] for r in rows}), len(rows) // 2, side)
        t.assertGreater(len({r["sell_avg_price"] for r in rows}), len(rows) // 2, side)
        for r in rows:
            for leg in ("buy", "sell"):
                price, volume = float(r[leg + "_avg_price"]), int(r[leg + "_volume"])
                if volume:
                    t.assertTrue(low - 0.01 <= price <= high + 0.01, (side, r, low, high))
                t.assertTrue(close(r[leg + "_amount"], volume * price, volume * 0.005 + 1), (side, leg, r))
            t.assertTrue(close(r["amount"], float(r["buy_amount"]) + float(r["sell_amount"]), 1), r)


def market_pe_is_the_listed_stocks(t):
    m = market()
    # The chips page asks 60 days of "Y9999", the market gene page 999 of the index: one figure a day.
    today = data("BU1-10017a", "001", 1)[0]
    for symbol, count in (("Y9999", 60), ("001", 5)):
        rows = data("BU1-10017a", symbol, count)
        t.assertEqual(rows[0][3:], today[3:], (symbol, count))
        for row in rows:
            t.assertTrue(close(row[5], float(row[3]) / float(row[4]), 0.006), row)
    index = data("BU1-10017a", "001", 1)[0]
    listed = [no for no in m.twse if no in m.stocks]
    value = sum(float(data("BU1-10017a", no, 1)[0][3]) for no in listed)
    income = sum(float(data("BU1-10017a", no, 1)[0][4]) for no in listed)
    t.assertTrue(close(index[3], value / 100, 0.01 * len(listed)), (index, value))
    t.assertTrue(close(index[4], income / 100, 0.01 * len(listed)), (index, income))


def comparison_takes_the_company_models_figures(t):
    m = market()
    codes = ("2330", "2317", "2882")
    rows = {r["stockNo"]: r for r in kestrin("VX_O_91", ("stockNo", ",".join(codes)))["stocks"]}
    for no in codes:
        valuation = m.valuations[no]
        profile = data("BU1-10017a", no, 1)[0]
        t.assertTrue(close(rows[no]["EPS"], valuation["eps"], 0.006), (no, rows[no]["EPS"], valuation))
        t.assertTrue(close(rows[no]["PER"], valuation["per"], 0.006), (no, rows[no]["PER"], valuation))
        t.assertTrue(close(rows[no]["net_profit_after_tax"], profile[4], 0.006), (no, rows[no], profile))


INVARIANTS = (
    ("1", "三大法人合計 is the sum of the three, every day, on the table and its history", three_institutions_add_up),
    ("1", "the market table and the index row are the listed stocks' institutional rows", market_table_is_the_listed_stocks_sum),
    ("1", "each group's ranking, the total's too, ranks the stocks' own nets", total_ranking_follows_the_three),
    ("1", "the net buy and sell lists rank by the investor's net, in the stocks' rows", net_buy_sell_lists_rank_by_the_investors_net),
    ("2", "a sector's change and percentage share their sign and their members' quotes", sector_change_and_percent_are_one_computation),
    ("3", "gene and diagnosis rows carry the company model's EPS, P/E and yield", gene_rows_carry_the_company_models_valuation),
    ("3", "a tactic lists only stocks that meet its conditions", a_tactic_lists_stocks_that_meet_its_conditions),
    ("5", "the index row's 融資 and 融券 are the listed stocks' balances", market_margin_figures_are_the_listed_stocks_balances),
    ("8", "each top broker has its own average price, its amount its lots at it", top_brokers_trade_at_their_own_prices),
    ("8", "the market P/E is the listed stocks' value over their income", market_pe_is_the_listed_stocks),
    ("8", "the comparison's EPS, P/E and net profit are the company model's", comparison_takes_the_company_models_figures),
)


class OneMarketTest(unittest.TestCase):
    def test_the_data_sets_agree_with_each_other(self):
        for item, what, check in INVARIANTS:
            with self.subTest(item=item, invariant=what):
                check(self)


if __name__ == "__main__":
    unittest.main()
