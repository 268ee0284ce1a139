"""One market, one set of figures: the data sets that several pages show side by side are fetched from
one simulator at one frozen moment, and a table of invariants checks that they tell the same story:
the minute bars' average price, the convertible bonds across the bond table, its supplement, the
bond logic service's lists and records, the lecturer's document and the shipped bond table, the
stock futures' spread, today's signals against the clock, the index's minute candles, the directors'
pledges and a bond's remaining years."""
import base64
import datetime
import json
import os
import time
import unittest
import zlib

from .harness import Simulator, WebSocket, app_credentials

HERE = os.path.dirname(os.path.abspath(__file__))
SHIPPED_BONDS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "media", "convertible.txt")
MOMENT = "2025-03-12 10:30:00"   # the shipped tables' day, inside the session
LATER = "2025-03-12 10:34:00"    # live minutes after the subscription
TODAY = datetime.date(2025, 3, 12)
LOT_FACE = 100000                # NT$ face value of a bond lot; the table's amounts are in thousands
PLEDGE_STOCKS = ("2330", "2317", "2303", "1128", "2420", "1446", "3518", "6422", "1365", "4738")
STAGES = ("A101", "A102", "A103", "A104")

sim = None


def setUpModule():
    global sim
    sim = Simulator("--clock-rate", "0", clock=MOMENT)


def tearDownModule():
    sim.stop()


def _day(text):
    return datetime.datetime.strptime(text.replace("-", "/"), "%Y/%m/%d").date()


def _close(a, b, tolerance=0.011):
    return abs(float(a) - float(b)) <= tolerance


class Replies:
    """The replies the invariants read, each fetched once."""

    def __init__(self):
        self._cache = {}
        self.tokens = {}

    def _once(self, key, make):
        if key not in self._cache:
            self._cache[key] = make()
        return self._cache[key]

    def token(self, service, settings):
        if service not in self.tokens:
            status, body = sim.request(sim.url(service, "auth"), form=app_credentials(settings))
            assert status == 200, body
            self.tokens[service] = json.loads(body)["token"]
        return self.tokens[service]

    def tuk(self, path, body=None):
        def fetch():
            headers = {"Authorization": "Bearer " + self.token("tuk", "tuk")}
            if body is not None:
                headers["Content-Type"] = "application/json; charset=UTF-8"
            status, data = sim.request(sim.url("tuk", path), headers=headers, body=json.dumps(body).encode() if body else None,
                                       method="POST" if body is not None else "GET")
            assert status == 200, (path, status, data)
            return json.loads(data)
        return self._once(("tuk", path, json.dumps(body)), fetch)

    def bearer(self, service, settings, path):
        def fetch():
            status, data = sim.request(sim.url(service, path), method="POST", body=b"",
                                       headers={"Authorization": "Bearer " + self.token(service, settings),
                                                "Content-Type": "application/json; charset=UTF-8"})
            assert status == 200, (path, status, data)
            return json.loads(data)
        return self._once((service, path), fetch)

    # ----- the bond replies -----
    def table(self):
        return {r["cbId"]: r for r in self.tuk("api/data/BU1-10037b")["Data"]}

    def supplement(self):
        return {r["cbId"]: r for r in self.tuk("api/data/BU1-14399b")["Data"]}

    def stage(self, code):
        return self.bearer("cblogic", "cb", "api/logic/strategy/" + code)["data"]

    def record(self, bond):
        return self.bearer("cblogic", "cb", "api/logic/" + bond)

    def lecturer(self):
        return self.bearer("lecturer", "lecturer", "api/logic/overall")["data"]

    def shipped(self):
        def read():
            with open(SHIPPED_BONDS, encoding="utf-8-sig", newline="") as f:
                lines = f.read().split("\r\n")
            header = lines[0].split("\t")
            return {row["cbId"]: row for row in (dict(zip(header, line.split("\t"))) for line in lines[1:] if line)}
        return self._once("shipped", read)

    def stock_prices(self, symbols):
        rows = self.tuk("api/stock/match", {"symbols": sorted(set(symbols))})["data"]
        return {r["symbol"]: (float(r["price"]), float(r["reference"])) for r in rows}

    def index_ticks(self):
        """The exchange index's ticks of the day so far as its stream's first message details them:
        rows of time (14 digits), value, volume so far, change, amount so far, sequence."""
        def watch():
            ws = WebSocket(sim, "stock")
            try:
                ws.connect(self.token("tuk", "tuk"))
                ws.send_frame("SUBSCRIBE", [("id", "sub-taiex"), ("destination", "/topic/taiex")])
                command, headers, body = ws.next_frame(10)
                details = json.loads(json.loads(body)["content"])["details"]
                return json.loads(zlib.decompress(base64.b64decode(details)).decode())
            finally:
                ws.close()
        return self._once("taiex", watch)

    def streamed_minutes(self, symbol):
        """The minute bars the stream sends for a symbol: those on subscribing, then the live ones
        after the clock moves on four minutes."""
        def watch():
            ws = WebSocket(sim, "stock")
            try:
                ws.connect(self.token("tuk", "tuk"))
                ws.send_frame("SUBSCRIBE", [("id", "sub-mk"), ("destination", "/topic/mk1." + symbol)])
                bars = []
                command, headers, body = ws.next_frame(10)
                bars += json.loads(json.loads(body)["content"])["kbars"]
                sim.control("clock", {"time": LATER, "rate": 0})
                deadline = time.monotonic() + 15
                while time.monotonic() < deadline and (not bars or bars[-1]["hhmm"] < LATER[11:16].replace(":", "")):
                    command, headers, body = ws.next_frame(max(0.1, deadline - time.monotonic()))
                    if command == "MESSAGE":
                        bars += json.loads(json.loads(body)["content"])["kbars"]
                return bars
            finally:
                ws.close()
        return self._once(("stream", symbol), watch)


# ----- the invariants: each answers the list of what contradicts it (empty when it holds) -----
def minute_bar_average_is_the_days_running_average(r):
    streamed = r.streamed_minutes("2330")
    rest = {b["hhmm"]: b["avgPrice"] for b in r.tuk("api/stock/mks", {"symbols": ["2330"]})["data"][0]["mks"]}
    faults = [("no live minutes", [b["hhmm"] for b in streamed])] if not streamed or streamed[-1]["hhmm"] < "1034" else []
    faults += [(b["hhmm"], b["avgPrice"], rest.get(b["hhmm"])) for b in streamed if rest.get(b["hhmm"]) != b["avgPrice"]]
    return faults


def bond_terms_agree_in_every_reply(r):
    table, supplement, shipped = r.table(), r.supplement(), r.shipped()
    faults = []
    for bond, row in table.items():
        price, size, listing = float(row["conversionPrice"]), int(row["amount"]), _day(row["listingDate"])
        auction = (float(row["minBidPrice"]), float(row["avgBidPrice"]), float(row["maxBidPrice"]))
        sup = supplement[bond]
        if (float(sup["conversionPrice"]), int(sup["issueAmount"]), _day(sup["listingDate"])) != (price, size, listing):
            faults.append((bond, "supplement", sup["conversionPrice"], sup["issueAmount"], sup["listingDate"]))
        record = r.record(bond)
        if (float(record["轉換價格"]), _day(record["掛牌日期"])) != (price, listing):
            faults.append((bond, "record", record["轉換價格"], record["掛牌日期"]))
        ship = shipped.get(bond)
        if ship is None:
            faults.append((bond, "not shipped"))
            continue
        if (float(ship["conversionPrice"]), float(ship["conversionPrice14399"]), int(ship["amount"]),
                int(ship["issueAmount14399"]), _day(ship["listingDate"])) != (price, price, size, size, listing):
            faults.append((bond, "shipped", ship["conversionPrice"], ship["conversionPrice14399"], ship["amount"],
                           ship["issueAmount14399"], ship["listingDate"]))
        if tuple(float(ship[k]) for k in ("minBidPrice", "avgBidPrice", "maxBidPrice")) != auction:
            faults.append((bond, "shipped auction", auction))
        for figures in (auction, tuple(float(ship[k]) for k in ("minBidPrice", "avgBidPrice", "maxBidPrice"))):
            if not figures[0] <= figures[1] <= figures[2]:
                faults.append((bond, "auction average outside its range", figures))
    for code in STAGES:
        for row in r.stage(code):
            bond = row["可轉債代號"]
            if (float(row["轉換價格"]), _day(row["掛牌日期"])) != (float(table[bond]["conversionPrice"]),
                                                                _day(table[bond]["listingDate"])):
                faults.append((bond, code, row["轉換價格"], row["掛牌日期"]))
    for row in r.lecturer():
        bond = row["可轉債代號"]
        if (float(row["最新轉換價"]), _day(row["掛牌日期"]), row["到期日期"]) != (
                float(table[bond]["conversionPrice"]), _day(table[bond]["listingDate"]),
                table[bond]["expiryDate"].replace("/", "")):
            faults.append((bond, "lecturer", row["最新轉換價"], row["掛牌日期"], row["到期日期"]))
    return faults


def remaining_never_exceeds_issued(r):
    faults = []
    for bond, row in r.table().items():
        issued = int(row["amount"]) * 1000 // LOT_FACE
        remaining = int(r.supplement()[bond]["balance"])
        if not 0 <= remaining <= issued:
            faults.append((bond, "supplement balance", remaining, issued))
        if not 0 <= float(row["endMonthBalance"]) <= int(row["amount"]):
            faults.append((bond, "month-end balance", row["endMonthBalance"], row["amount"]))
    for row in r.lecturer():
        remaining, issued, converted = row["剩餘張數"], row["發行總張數"], row["已轉換張數"]
        if not 0 <= remaining <= issued or converted != issued - remaining:
            faults.append((row["可轉債代號"], "lecturer lots", remaining, converted, issued))
        if not _close(row["餘額比率"], remaining * 100.0 / issued if issued else 0):
            faults.append((row["可轉債代號"], "balance ratio", row["餘額比率"], remaining, issued))
    for code in STAGES:
        for row in r.stage(code):
            issued = int(r.table()[row["可轉債代號"]]["amount"]) * 1000 // LOT_FACE
            if row["餘額張數"] > issued:
                faults.append((row["可轉債代號"], code, row["餘額張數"], issued))
    return faults


def listing_status_agrees_on_every_page(r):
    table = r.table()
    listed = {bond: _day(row["listingDate"]) <= TODAY for bond, row in table.items()}
    faults = []
    for code in STAGES:
        for row in r.stage(code):
            if listed[row["可轉債代號"]] != (code == "A104"):
                faults.append((code, row["可轉債代號"], row["掛牌日期"]))
    for row in r.lecturer():
        if not listed[row["可轉債代號"]]:
            faults.append(("lecturer", row["可轉債代號"], row["掛牌日期"]))
    for bond in table:
        flags = [r.record(bond)[k] for k in ("董事會通過", "已申報", "已核准", "已生效", "詢圈中", "已訂價")]
        if listed[bond] and flags != ["Y"] * 6 or flags != sorted(flags, reverse=True):
            faults.append(("record", bond, flags))
        if not listed[bond] and int(table[bond]["volume"]):
            faults.append(("traded before listing", bond, table[bond]["volume"]))
        bars = r.tuk("api/data/BU1-10042a/%s/999" % bond)["Data"]
        if bars and _day(bars[-1]["date"]) < _day(table[bond]["listingDate"]):
            faults.append(("day bars before listing", bond, bars[-1]["date"], table[bond]["listingDate"]))
    return faults


def bond_volumes_balances_and_ratios_are_not_negative(r):
    faults = []
    for code in STAGES:
        for row in r.stage(code):
            figures = [row[k] for k in ("成交張數", "五日均量", "餘額張數", "轉換比率")]
            if min(figures) < 0 or row["轉換比率"] > 1:
                faults.append((code, row["可轉債代號"], figures))
    for bond, row in r.table().items():
        if int(row["volume"]) < 0 or float(row["volume5Davg"]) < 0:
            faults.append(("table", bond, row["volume"], row["volume5Davg"]))
    return faults


def premium_agrees_with_price_and_conversion_value(r):
    table = r.table()
    stocks = r.stock_prices(row["stockId"] for row in table.values())
    prices = r.stock_prices(table)
    faults = []
    for bond, row in table.items():
        parity = stocks[row["stockId"]][0] * 100 / float(row["conversionPrice"])
        listed = _day(row["listingDate"]) <= TODAY
        price = prices[bond][0] if listed else float(row["issuePrice"])
        if not _close(row["premiumRate"], (price / parity - 1) * 100, 0.02):
            faults.append(("table", bond, row["premiumRate"], price, parity))
    for code in STAGES:
        for row in r.stage(code):
            price, parity = row["債券收盤"], row["理論價格"]
            stock = stocks[row["股票代號"]][0]
            if not _close(parity, stock * 100 / row["轉換價格"], 0.02):
                faults.append((code, row["可轉債代號"], "conversion value", parity, stock))
            if price > 0 and not _close(row["折溢價率"], (price / parity - 1) * 100, 0.05):
                faults.append((code, row["可轉債代號"], "premium", row["折溢價率"], price, parity))
            if price > 0 and not _close(row["轉換溢價"], price - parity, 0.02):
                faults.append((code, row["可轉債代號"], "premium in points", row["轉換溢價"], price, parity))
    for row in r.lecturer():
        stock = stocks[row["股票代號"]][0]
        parity = stock * 100 / row["最新轉換價"]
        if not _close(row["債券收盤"], (row["成交"] / parity - 1) * 100, 0.05):
            faults.append(("lecturer", row["可轉債代號"], row["債券收盤"], row["成交"], parity))
    return faults


def future_spread_is_against_the_stock(r):
    futures = r.tuk("api/futures/stockFuturesMatch", {"symbols": ["2330", "2317", "2303", "2382"]})["data"]
    stocks = r.stock_prices(f["stockNo"] for f in futures)
    faults = []
    for f in futures:
        stock = stocks[f["stockNo"]][0]
        spread = float(f["price"]) - stock
        if not _close(f["spread"], spread) or not _close(f["spreadRatio"], spread * 100 / stock):
            faults.append((f["symbol"], f["price"], stock, f["spread"], f["spreadRatio"]))
    return faults


def todays_signals_have_happened_by_the_clock(r):
    now = MOMENT[:16].replace("-", "").replace(" ", "").replace(":", "")
    rows = [e["historys"] for e in r.bearer("lecturer", "lecturer", "api/logic/today/A101")["data"] if "historys" in e]
    faults = [("no signal yet", now)] if not rows else []
    return faults + [(row["cbSymbol"], row["datetime"]) for row in rows if row["datetime"] > now]


def index_minute_candles_move_like_its_ticks(r):
    bars = [b for b in r.tuk("api/stock/mkHistory/1/001") if b["date"] == "20250312"]
    closes = [float(b["close"]) for b in bars]
    moves = [b - a for a, b in zip(closes, closes[1:]) if b != a]
    turns = sum(1 for a, b in zip(moves, moves[1:]) if (a > 0) != (b > 0))
    faults = []
    # A walk turns about every other minute; a ramp never does.
    if len(moves) < 10 or turns < len(moves) // 4:
        faults.append(("ramp", len(bars), turns, closes[:5], closes[-5:]))
    # Each candle closes on the value of the minute's last tick, and no tick takes amount away.
    ticks = r.index_ticks()
    last = {}
    for row in ticks:
        stamp = row[0]
        # A bar is labelled by the minute it ends: a tick on a minute's first second opens it (the
        # session's last second closes the last bar).
        minute = int(stamp[8:10]) * 60 + int(stamp[10:12]) + (0 if stamp[8:14] == "133000" else 1)
        last["%02d%02d" % divmod(minute, 60)] = row[1]
    faults += [(b["hhmm"], b["close"], last.get(b["hhmm"])) for b in bars
               if b["hhmm"] in last and not _close(b["close"], last[b["hhmm"]], 0.005)]
    amounts = [row[4] for row in ticks]
    faults += [("amount falls", n) for n in range(1, len(amounts)) if amounts[n] < amounts[n - 1]][:5]
    return faults


def pledges_name_each_director_once(r):
    faults = []
    for symbol in PLEDGE_STOCKS:
        rows = r.tuk("api/data/BU1-10035a/%s/1" % symbol)["Data"]
        months = {row[0] for row in rows}
        seats = [(row[1], row[2]) for row in rows]
        names = [row[2] for row in rows]
        if len(months) > 1 or len(seats) != len(set(seats)) or len(names) != len(set(names)):
            faults.append((symbol, sorted(months), seats))
    return faults


def bond_years_left_follow_its_dates(r):
    faults = []
    for bond, row in r.table().items():
        # A bond not yet issued has its whole term ahead.
        left = min(int(row["issuePeriod"]), (_day(row["expiryDate"]) - TODAY).days / 365.0)
        if not _close(row["existance"], left, 0.01) or float(row["existance"]) > int(row["issuePeriod"]):
            faults.append((bond, row["existance"], row["expiryDate"], row["issuePeriod"]))
    return faults


INVARIANTS = (
    minute_bar_average_is_the_days_running_average,
    bond_terms_agree_in_every_reply,
    remaining_never_exceeds_issued,
    listing_status_agrees_on_every_page,
    bond_volumes_balances_and_ratios_are_not_negative,
    premium_agrees_with_price_and_conversion_value,
    future_spread_is_against_the_stock,
    todays_signals_have_happened_by_the_clock,
    index_minute_candles_move_like_its_ticks,
    pledges_name_each_director_once,
    bond_years_left_follow_its_dates,
)


class OneMarketTest(unittest.TestCase):
    def test_every_invariant_holds_across_the_replies(self):
        replies = Replies()
        # The clock-bound figures first, before the stream moves the clock on.
        order = [i for i in INVARIANTS if i is not minute_bar_average_is_the_days_running_average]
        order.append(minute_bar_average_is_the_days_running_average)
        for invariant in order:
            with self.subTest(invariant.__name__):
                self.assertEqual(invariant(replies), [])


if __name__ == "__main__":
    unittest.main()
