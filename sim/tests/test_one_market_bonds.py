"""One market, one set of figures: the data sets that several pages show side by side are fetched from
one simulator at one frozen moment, and a table of invariants checks that they tell the same story:
the minute bars' average price, the convertible bonds across the bond table, its supplement, the
bond logic service's lists and records, the lecturer's document and the shipped bond table, the
stock futures' spread, today's signals against the clock, the index's minute candles, the directors'
pledges and a bond's remaining years. The table runs inside the session here, before the open and on a
weekend from test_one_market_before_open and test_one_market_weekend."""
import base64
import datetime
import json
import os
import time
import unittest
import zlib

from .harness import ANSWER_WAIT, Simulator, WebSocket, app_credentials
from .test_one_market import AtOneMoment, client_texts, market_day, published_day

HERE = os.path.dirname(os.path.abspath(__file__))
SHIPPED_BONDS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "media", "convertible.txt")
IN_SESSION = "2025-03-12 10:30:00"   # the shipped tables' day, inside the session
SHIPPED_DAY = datetime.date(2025, 3, 12)
LIVE_MINUTES = 4                     # how far the clock moves on after the subscription
LOT_FACE = 100000                    # NT$ face value of a bond lot; the table's amounts are in thousands
PLEDGE_STOCKS = ("2330", "2317", "2303", "1128", "2420", "1446", "3518", "6422", "1365", "4738")
STAGES = ("A101", "A102", "A103", "A104")


def _moment(text):
    return datetime.datetime.strptime(text, "%Y-%m-%d %H:%M:%S")


def _day(text):
    return datetime.datetime.strptime(text.replace("-", "/"), "%Y/%m/%d").date()


def _close(a, b, tolerance=0.011):
    return abs(float(a) - float(b)) <= tolerance


class Replies:
    """One simulator at one moment and the replies the invariants read, each fetched once."""

    def __init__(self, moment):
        self.moment = _moment(moment)
        self.today = market_day(self.moment)
        self.in_session = self.today == self.moment.date() and \
            datetime.time(9, 0) <= self.moment.time() <= datetime.time(13, 30)
        self.sim = Simulator("--clock-rate", "0", clock=moment)
        self._cache = {}
        self.tokens = {}

    def stop(self):
        self.sim.stop()

    def _once(self, key, make):
        if key not in self._cache:
            self._cache[key] = make()
        return self._cache[key]

    def token(self, service, settings):
        if service not in self.tokens:
            status, body = self.sim.request(self.sim.url(service, "auth"), form=app_credentials(settings))
            assert status == 200, body
            self.tokens[service] = json.loads(body)["token"]
        return self.tokens[service]

    def tuk(self, path, body=None):
        def fetch():
            headers = {"Authorization": "Bearer " + self.token("tuk", "tuk")}
            if body is not None:
                headers["Content-Type"] = "application/json; charset=UTF-8"
            status, data = self.sim.request(self.sim.url("tuk", path), headers=headers, body=json.dumps(body).encode() if body else None,
                                       method="POST" if body is not None else "GET")
            assert status == 200, (path, status, data)
            return json.loads(data)
        return self._once(("tuk", path, json.dumps(body)), fetch)

    def bearer(self, service, settings, path):
        def fetch():
            status, data = self.sim.request(self.sim.url(service, path), method="POST", body=b"",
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

    def index_stream(self):
        """The exchange index's stream's first message: its content with the ticks of the day so far
        under "ticks" (rows of time (14 digits), value, volume so far, change, amount so far,
        sequence)."""
        def watch():
            ws = WebSocket(self.sim, "stock")
            try:
                ws.connect(self.token("tuk", "tuk"))
                ws.send_frame("SUBSCRIBE", [("id", "sub-taiex"), ("destination", "/topic/taiex")])
                command, headers, body = ws.next_frame()
                content = json.loads(json.loads(body)["content"])
                content["ticks"] = json.loads(zlib.decompress(base64.b64decode(content["details"])).decode())
                return content
            finally:
                ws.close()
        return self._once("taiex", watch)

    def index_ticks(self):
        return self.index_stream()["ticks"]

    def streamed_minutes(self, symbol):
        """The minute bars the stream sends for a symbol: those on subscribing, then the live ones
        after the clock moves on four minutes."""
        def watch():
            ws = WebSocket(self.sim, "stock")
            try:
                ws.connect(self.token("tuk", "tuk"))
                ws.send_frame("SUBSCRIBE", [("id", "sub-mk"), ("destination", "/topic/mk1." + symbol)])
                bars = []
                command, headers, body = ws.next_frame()
                bars += json.loads(json.loads(body)["content"])["kbars"]
                later = self.moment + datetime.timedelta(minutes=LIVE_MINUTES)
                self.sim.control("clock", {"time": later.strftime("%Y-%m-%d %H:%M:%S"), "rate": 0})
                # Outside the session no minute comes: wait a little for none.
                deadline = time.monotonic() + (ANSWER_WAIT if self.in_session else 2)
                while time.monotonic() < deadline and (not bars or bars[-1]["hhmm"] < later.strftime("%H%M")):
                    try:
                        command, headers, body = ws.next_frame(max(0.1, deadline - time.monotonic()))
                    except TimeoutError:
                        break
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
    later = (r.moment + datetime.timedelta(minutes=LIVE_MINUTES)).strftime("%H%M")
    live = not streamed or streamed[-1]["hhmm"] < later
    faults = [("no live minutes", [b["hhmm"] for b in streamed])] if r.in_session and live else []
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
        # The shipped table was made on its day; a bond's dates move with the market day.
        if r.today != SHIPPED_DAY:
            continue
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
    listed = {bond: _day(row["listingDate"]) <= r.today for bond, row in table.items()}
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


def a_bonds_stages_follow_each_other(r):
    """A bond's dates run in the order of its stages on every page (the bands of the bond chart):
    the board's approval ("approvalDate", the record's first date), the filing's receipt, the effect,
    the book-building, listing, conversion; each stage's flag is set once its date has come, so no
    bond in its book-building has a filing still to come."""
    faults = []
    board_key = client_texts()[10005]
    for bond, row in r.table().items():
        dates = [_day(row[k]) for k in ("approvalDate", "receiveDate", "effectiveDate", "inquiryBidDateBegin",
                                        "inquiryBidDateEnd", "listingDate", "dismantlingDate")]
        if any(a >= b for a, b in zip(dates, dates[1:])):
            faults.append(("table", bond, dates))
        record = r.record(bond)
        shown = [_day(record[k]) for k in (board_key, "申報日期", "生效日期", "詢圈開始", "詢圈結束", "掛牌日期", "轉換起日")]
        if shown != dates:
            faults.append(("record", bond, shown, dates))
        for flag, day in (("董事會通過", dates[0]), ("已申報", dates[1]), ("已生效", dates[2]), ("詢圈中", dates[3]),
                          ("已訂價", dates[4])):
            if (record[flag] == "Y") != (day <= r.today):
                faults.append(("flag", bond, flag, record[flag], day))
        if record["詢圈中"] == "Y" and dates[1] > r.today:
            faults.append(("filed after today in book-building", bond, dates[1]))
    for code in ("A101", "A102", "A103"):
        for row in r.stage(code):
            if _day(row["申報日期"]) > r.today and code != "A101":
                faults.append((code, row["可轉債代號"], "filed after today", row["申報日期"]))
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


def issue_premium_is_the_conversion_prices_own(r):
    """The bond table's "premiumRate" (the overview's and the cards' issue premium, the lecturer's
    10012) is the premium the conversion price was fixed at over the stock's close on the trading
    day before the book-building's end (before that, the board's indication on the close before its
    meeting): an issue term,
    the same at every hour, apart from the premium of the bond's price that moves with the quotes."""
    faults = []
    lecturer = {row["可轉債代號"]: row for row in r.lecturer()}
    for bond, row in r.table().items():
        # Priced: on the close before the book-building's end; before, the board's indication on
        # the close before its meeting.
        end = _day(row["inquiryBidDateEnd"])
        fixed = end if end <= r.today else _day(row["approvalDate"])
        closes = [b for b in r.tuk("api/data/BU1-10001a/%s/999" % row["stockId"])["Data"]
                  if _day(b[0][:4] + "/" + b[0][4:6] + "/" + b[0][6:]) < fixed]
        premium = (float(row["conversionPrice"]) / float(closes[0][6]) - 1) * 100
        if not _close(row["premiumRate"], premium, 0.011):
            faults.append(("table", bond, row["premiumRate"], row["conversionPrice"], closes[0][:7]))
        if bond in lecturer and not _close(lecturer[bond]["債券收盤"], row["premiumRate"], 0.011):
            faults.append(("lecturer", bond, lecturer[bond]["債券收盤"], row["premiumRate"]))
    return faults


def premium_agrees_with_price_and_conversion_value(r):
    table = r.table()
    stocks = r.stock_prices(row["stockId"] for row in table.values())
    faults = []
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
    texts = client_texts()
    for row in r.lecturer():
        stock = stocks[row["股票代號"]][0]
        if not _close(row["理論價值"], stock * 100 / row["最新轉換價"], 0.02):
            faults.append(("lecturer", row["可轉債代號"], row["理論價值"], stock, row["最新轉換價"]))
        # The premium ratio is the price over the conversion value, in percent.
        price, parity = float(row[texts[10016]]), float(row["理論價值"])
        ratio = price * 100 / parity if price > 0 and parity > 0 else 0
        if not _close(row[texts[10068]], ratio, 0.02 + ratio * 0.0005):
            faults.append(("lecturer premium ratio", row["可轉債代號"], row[texts[10068]], price, parity))
    return faults


def future_spread_is_against_the_stock(r):
    futures = r.tuk("api/futures/stockFuturesMatch", {"symbols": ["2330", "2317", "2303", "2382"]})["data"]
    stocks = r.stock_prices(f["stockNo"] for f in futures)
    faults = []
    quotes = {q["symbol"]: q for q in r.tuk("api/stock/match", {"symbols": sorted({f["stockNo"] for f in futures})})["data"]}
    for f in futures:
        stock = stocks[f["stockNo"]][0]
        spread = float(f["price"]) - stock
        if not _close(f["spread"], spread) or not _close(f["spreadRatio"], spread * 100 / stock):
            faults.append((f["symbol"], f["price"], stock, f["spread"], f["spreadRatio"]))
        # A future stands near its stock and moves with it.
        if abs(float(f["spreadRatio"])) > 2:
            faults.append((f["symbol"], "far from its stock", f["spreadRatio"]))
        stock_change = float(quotes[f["stockNo"]]["price"]) - float(quotes[f["stockNo"]]["reference"])
        if float(f["change"]) * stock_change < 0:
            faults.append((f["symbol"], "moves the other way", f["change"], stock_change))
    return faults


def todays_signals_have_happened_by_the_clock(r):
    now = r.moment.strftime("%Y%m%d%H%M")
    rows = [e["historys"] for e in r.bearer("lecturer", "lecturer", "api/logic/today/A101")["data"] if "historys" in e]
    # Before the open nothing has happened yet today.
    faults = [("no signal yet", now)] if not rows and r.in_session else []
    return faults + [(row["cbSymbol"], row["datetime"]) for row in rows if row["datetime"] > now]


def index_minute_candles_move_like_its_ticks(r):
    bars = [b for b in r.tuk("api/stock/mkHistory/1/001") if b["date"] == r.today.strftime("%Y%m%d")]
    closes = [float(b["close"]) for b in bars]
    moves = [b - a for a, b in zip(closes, closes[1:]) if b != a]
    turns = sum(1 for a, b in zip(moves, moves[1:]) if (a > 0) != (b > 0))
    faults = []
    # A walk turns about every other minute; a ramp never does. Before the open the day has no candle.
    if bars and (len(moves) < 10 or turns < len(moves) // 4):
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


def index_stands_against_the_reference_the_stocks_do(r):
    """The index stream's previous close and change are its quote's: through the night and a weekend
    the index shows its session's change as every stock's quote does, from the next trading day's
    reset 0.00."""
    stream = r.index_stream()
    quote = r.tuk("api/stock/match", {"symbols": ["001"]})["data"][0]
    faults = []
    if not _close(stream["previousClose"], quote["reference"], 0.005):
        faults.append(("previous close", stream["previousClose"], quote["reference"]))
    if "data" in stream:
        value, _, change = stream["data"].split(",")[:3]
        if not _close(change, float(quote["price"]) - float(quote["reference"]), 0.005) or \
                not _close(value, quote["price"], 0.005):
            faults.append(("change", stream["data"], quote["price"], quote["reference"]))
    if stream["ticks"] and not _close(stream["ticks"][-1][3], float(stream["ticks"][-1][1]) - float(quote["reference"]), 0.005):
        faults.append(("last tick", stream["ticks"][-1], quote["reference"]))
    return faults


def main_force_buys_are_the_days_own(r):
    """The main force's over-buy lists (D101 by its share of the volume, D102 by amount) are of the
    day published last (the main force is the institutional rows' column 35, which comes after the
    day's close: in the session the day before's): a row's lots are its stock's main-force net on
    that day, never above the volume its day K-line shows; the amount is those lots at the day's close
    in thousands (the unit the page reads); the days in a row are those the main force bought."""
    faults = []
    published = published_day(r.moment)
    for code, figure in (("D101", lambda row, bar: row["主力買超張數"] / int(bar[7])),
                         ("D102", lambda row, bar: row["主力買超金額"])):
        rows = r.bearer("cblogic", "cb", "api/logic/broker/strategy/" + code)["data"]
        if not rows:
            faults.append((code, "rows", len(rows)))
        ranks = []
        for row in rows:
            no, day, lots = row["symbol"], row["datetime"], row["主力買超張數"]
            bars = r.tuk("api/data/BU1-10001a/%s/40" % no)["Data"]
            chips = r.tuk("api/data/BU1-10002a/%s/40" % no)["Data"]
            bar = {b[0]: b for b in bars}[day]
            run = next((n for n, c in enumerate(chips) if int(c[35]) <= 0), len(chips))
            if (day, chips[0][0]) != (published, published) or lots != int(chips[0][35]) or not 0 < lots <= int(bar[7]):
                faults.append((code, no, day, "lots", lots, chips[0][:1] + chips[0][35:36], bar[7], published))
            if not _close(row["收盤價"], bar[6]) or not _close(row["主力買超金額"], lots * float(bar[6]), 1):
                faults.append((code, no, "amount", row["收盤價"], row["主力買超金額"], lots, bar[6]))
            if row["連續買超天數"] != min(run, 30):
                faults.append((code, no, "days in a row", row["連續買超天數"], run))
            ranks.append(figure(row, bar))
        if ranks != sorted(ranks, reverse=True):
            faults.append((code, "order", ranks))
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


def a_bonds_open_is_its_first_trade(r):
    """A listed bond's tick list is served as a stock's is: the client takes the day's open from its
    first trade, and the quote and the day candle open there too."""
    faults = []
    table = r.table()
    listed = [bond for bond, row in table.items() if _day(row["listingDate"]) <= r.today]
    quotes = {q["symbol"]: q for q in r.tuk("api/stock/match", {"symbols": sorted(listed)})["data"]}
    for bond in listed:
        status, body = r.sim.request(r.sim.url("tuk", "api/stock/matchDetailsTag/" + bond),
                                     headers={"Authorization": "Bearer " + r.token("tuk", "tuk")})
        if status != 200:
            faults.append((bond, "tick list", status))
            continue
        ticks = json.loads(body)
        quote = quotes[bond]
        if not ticks:
            continue
        first = ticks[0].split(",")
        if first[4][:8] != quote["time"][:8] or not _close(first[0], quote["open"], 0.001):
            faults.append((bond, "open", first[:5], quote["open"], quote["time"]))
        bars = {b["date"].replace("/", ""): b for b in r.tuk("api/data/BU1-10042a/%s/5" % bond)["Data"]}
        bar = bars.get(first[4][:8])
        if bar is None or not _close(bar["open"], first[0], 0.001):
            faults.append((bond, "day candle", first[:5], bar))
    return faults


def bond_years_left_follow_its_dates(r):
    faults = []
    for bond, row in r.table().items():
        # A bond not yet issued has its whole term ahead.
        left = min(int(row["issuePeriod"]), (_day(row["expiryDate"]) - r.today).days / 365.0)
        if not _close(row["existance"], left, 0.01) or float(row["existance"]) > int(row["issuePeriod"]):
            faults.append((bond, row["existance"], row["expiryDate"], row["issuePeriod"]))
    return faults


INVARIANTS = (
    minute_bar_average_is_the_days_running_average,
    bond_terms_agree_in_every_reply,
    remaining_never_exceeds_issued,
    listing_status_agrees_on_every_page,
    a_bonds_stages_follow_each_other,
    bond_volumes_balances_and_ratios_are_not_negative,
    premium_agrees_with_price_and_conversion_value,
    issue_premium_is_the_conversion_prices_own,
    future_spread_is_against_the_stock,
    todays_signals_have_happened_by_the_clock,
    index_minute_candles_move_like_its_ticks,
    index_stands_against_the_reference_the_stocks_do,
    main_force_buys_are_the_days_own,
    pledges_name_each_director_once,
    bond_years_left_follow_its_dates,
    a_bonds_open_is_its_first_trade,
)


class OneMarketTable(AtOneMoment):
    make_replies = Replies

    def test_every_invariant_holds_across_the_replies(self):
        # The clock-bound figures first, before the stream moves the clock on.
        order = [i for i in INVARIANTS if i is not minute_bar_average_is_the_days_running_average]
        order.append(minute_bar_average_is_the_days_running_average)
        for invariant in order:
            with self.subTest(invariant.__name__, moment=self.moment):
                self.assertEqual(invariant(self.replies), [])


class InSession(OneMarketTable, unittest.TestCase):
    moment = IN_SESSION


# A bond's issue terms as the bond table and its supplement show them; the conversion price (and the
# premium it was fixed at), which changes at pricing only.
ISSUE_TERMS = ("stockId", "tcri", "issueType", "issueBroker", "amount", "issuePeriod", "issuePrice", "sellBack",
               "approvalDate", "receiveDate", "effectiveDate", "inquiryBidDateBegin", "inquiryBidDateEnd",
               "listingDate", "dismantlingDate", "expiryDate", "minBidPrice", "maxBidPrice", "avgBidPrice")
SUPPLEMENT_TERMS = ("issueDate", "listingDate", "expiryDate", "issuePrice", "issueAmount")
PRICING_TERMS = ("conversionPrice", "premiumRate")
# Pairs of moments a day apart (a weekday to the next, a Friday's evening to the Monday).
DAY_CHANGES = (("2025-03-12 10:30:00", "2025-03-13 10:30:00"), ("2025-03-14 18:00:00", "2025-03-17 09:30:00"))


class AcrossADayChange(unittest.TestCase):
    """A bond's terms and dates are its issue's, not the calendar day's: the same bond terms tomorrow
    as today in the bond table, its supplement and the bond's record. Only a new issue of the bond
    brings new ones, and only once the old issue's listing day has come: its board meets no earlier."""

    def test_the_same_bond_terms_tomorrow_as_today(self):
        r = Replies(DAY_CHANGES[0][0])
        self.addCleanup(r.stop)

        def terms_at(moment):
            r.sim.control("clock", {"time": moment, "rate": 0})
            r._cache.clear()
            today = market_day(_moment(moment))
            out = {}
            for bond, row in r.table().items():
                sup = r.supplement()[bond]
                priced = _day(row["inquiryBidDateEnd"]) <= today
                record = r.record(bond)
                out[bond] = ({k: row[k] for k in ISSUE_TERMS}, {k: sup[k] for k in SUPPLEMENT_TERMS},
                             {k: record[k] for k in ("申報日期", "生效日期", "詢圈開始", "詢圈結束", "掛牌日期")},
                             (priced, {k: row[k] for k in PRICING_TERMS}, sup["conversionPrice"]))
            return out

        for today, tomorrow in DAY_CHANGES:
            before, after = terms_at(today), terms_at(tomorrow)
            self.assertEqual(sorted(before), sorted(after))
            for bond in before:
                with self.subTest(bond=bond, day=today):
                    old, new = before[bond][0], after[bond][0]
                    if new["approvalDate"] != old["approvalDate"]:
                        # A new issue.
                        self.assertGreaterEqual(_day(new["approvalDate"]), _day(old["listingDate"]), (old, new))
                        self.assertLessEqual(_day(old["listingDate"]), market_day(_moment(tomorrow)), (old, new))
                        continue
                    self.assertEqual(before[bond][:3], after[bond][:3])
                    # The conversion price changes at pricing only.
                    if before[bond][3][0] == after[bond][3][0]:
                        self.assertEqual(before[bond][3], after[bond][3])


if __name__ == "__main__":
    unittest.main()
