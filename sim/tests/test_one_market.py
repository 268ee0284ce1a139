"""One market, one set of figures: every data set a page shows is fetched from a running simulator and
held against the others that show the same thing. Each invariant names what a trader would see
contradict itself if it failed (one table row an invariant, checked one by one as subtests). The table
runs at three moments, each on a simulator of its own: inside the session, before the open (the day
has begun, nothing has traded) and on a weekend; the last two from test_one_market_before_open and
test_one_market_weekend."""
import datetime
import json
import os
import unittest
import urllib.parse
import xml.etree.ElementTree as ElementTree

from .harness import ANSWER_WAIT, Simulator, WebSocket
from .test_strategy import device, seal

STOCK = "2330"
MEDIA = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "media")
STRINGS = os.path.join(MEDIA, "string.txt")
IN_SESSION = "2025-03-12 10:30:00"    # a Wednesday, inside the regular session
BEFORE_OPEN = "2025-03-13 08:45:00"   # the Thursday: its day has begun, nothing has traded yet
WEEKEND = "2025-03-15 11:00:00"       # the Saturday after


def _moment(text):
    return datetime.datetime.strptime(text, "%Y-%m-%d %H:%M:%S")


def _weekday_from(day, step):
    while day.weekday() >= 5:
        day += datetime.timedelta(days=step)
    return day


def market_day(moment):
    """The trading day whose figures are current at a moment: the day itself from 08:30 on a weekday,
    else the weekday before (no holiday lies near the moments the tables run at)."""
    moment = _moment(moment) if isinstance(moment, str) else moment
    day = moment.date() if moment.time() >= datetime.time(8, 30) else moment.date() - datetime.timedelta(days=1)
    return _weekday_from(day, -1)


def exchange_day(moment):
    """The trading day the quotes' reference is for: the market day, or from the next trading day's
    08:25 reset on, that day (the reference then is the market day's close). Through the night, a
    weekend and a holiday the market day's session stands against its own reference."""
    moment = _moment(moment) if isinstance(moment, str) else moment
    day = market_day(moment)
    rolled = moment.weekday() < 5 and moment.date() > day and moment.time() >= datetime.time(8, 25)
    return moment.date() if rolled else day


def published_day(moment):
    """"YYYYMMDD" of the newest trading day whose after-close figures (institutional, margin, day-trade,
    futures chips) are out at a moment: a weekday's from 15:00, else the weekday before."""
    moment = _moment(moment) if isinstance(moment, str) else moment
    day = moment.date() if moment.time() >= datetime.time(15) else moment.date() - datetime.timedelta(days=1)
    return _weekday_from(day, -1).strftime("%Y%m%d")


def close(a, b, tolerance):
    return abs(float(a) - float(b)) <= tolerance


def same_sign(a, b):
    """Two shown figures do not contradict: not one rising and the other falling."""
    return float(a) * float(b) >= 0


class Replies:
    """One simulator at one moment and what the invariants need of it, fetched once: the listing,
    every stock's institutional rows of the last five days, the matches and the valuations."""

    def __init__(self, moment):
        self.moment = moment
        self.sim = Simulator("--clock-rate", "0", clock=moment)
        self.token = self.sim.tuk_token()
        self.member_token = self.sim.login()["memberToken"]
        self._market = None

    def stop(self):
        self.sim.stop()

    def tuk(self, path, body=None):
        headers = {"Authorization": "Bearer " + self.token}
        if body is not None:
            headers["Content-Type"] = "application/json"
        # A market-wide sum is made on its first request: give it time on a busy machine.
        status, data = self.sim.request(self.sim.url("tuk", path), headers=headers, body=body, timeout=ANSWER_WAIT,
                                        method="POST" if body is not None or path.startswith("api/broker/") else "GET")
        assert status == 200, (path, status, data[:200])
        return json.loads(data)

    def data(self, code, *args):
        return self.tuk("api/data/" + "/".join((code,) + tuple(str(a) for a in args)))["Data"]

    def kestrin(self, txid, *params):
        """A Kestrin transaction; a parameter is (name, value) or (name, value, checksum flag)."""
        return self.sibling("kestrin", txid, ("memberToken", self.member_token), *params)

    def sibling(self, service, txid, *params):
        """A transaction of a plain data-transfer service (Kestrin, Brixwold, Lumetra) after the
        device's parameters."""
        values = device() + [p if len(p) == 3 else p + (1,) for p in params]
        status, body = self.sim.request(self.sim.url(service, "dataTransNoAes.do"),
                                        form={"txid": txid, "data": seal(txid, values)}, timeout=ANSWER_WAIT)
        assert status == 200, body
        return json.loads(json.loads(body)["response_data"])

    def stream(self, destination):
        """The first message's content of a destination of the stock-market stream."""
        ws = WebSocket(self.sim, "stock")
        try:
            ws.connect(self.token)
            ws.send_frame("SUBSCRIBE", [("id", "sub-one"), ("destination", destination)])
            command, headers, body = ws.next_frame()
            assert command == "MESSAGE", (command, body)
            return json.loads(json.loads(body)["content"])
        finally:
            ws.close()

    def market(self):
        if self._market is None:
            self._market = Market(self)
        return self._market


class Market:
    """The listing, every stock's institutional rows of the last five days, the matches and the
    valuations."""

    def __init__(self, r):
        listing = r.data("BU25-15023b")
        self.twse = [row["stockNo"] for row in listing if row["isListed"] == "1"]
        self.stocks = [row["stockNo"] for row in listing if row["isListed"] in ("1", "2") and row["isEtf"] == "0"]
        self.corporate = {no: r.data("BU1-10002a", no, 5) for no in set(self.twse) | set(self.stocks)}
        symbols = sorted(self.corporate)
        self.matches = {m["symbol"]: m for m in r.tuk("api/stock/match", json.dumps({"symbols": symbols}).encode())["data"]}
        self.valuations = {row["stockNo"]: row for row in r.data("BU1-10009b")}
        # The last day bars of each stock, newest first (the newest so far, while it trades); the
        # closes of the day of its newest institutional row, the day published last (a day's rows come
        # after its close: in the session and before the open the day before's).
        self.bars = {no: r.data("BU1-10001a", no, 21) for no in symbols}
        self.closes = {}
        published = published_day(r.moment)
        for no, bars in self.bars.items():
            assert self.corporate[no][0][0] == published, (no, self.corporate[no][0][0], published)
            self.closes[no] = float({bar[0]: bar for bar in bars}[published][6])

    def net(self, no, group, days=1):
        """A stock's net lots of one group (0 foreign, 1 trusts, 2 dealers, 3 the three) over its last days."""
        columns = (5, 12, 19)
        picked = columns if group == 3 else (columns[group],)
        return sum(int(row[c]) for row in self.corporate[no][:days] for c in picked)


# ----- 1. the three institutions -----
def three_institutions_add_up(t, r):
    table = {row[0]: row for row in r.data("BU1-10005b")}
    for column in (3, 4, 5):
        t.assertTrue(close(table["GB999"][column], sum(float(table[k][column]) for k in ("Y9999", "X9999", "Z9999")), 0.05),
                     (column, [table[k][column] for k in table]))
    histories = {k: {row[0]: row for row in r.data("BU1-10003a", k, 7)} for k in ("Y9999", "X9999", "Z9999", "GB999")}
    t.assertEqual(len(histories["GB999"]), 7)
    for day, total in histories["GB999"].items():
        t.assertTrue(close(total[5], sum(float(histories[k][day][5]) for k in ("Y9999", "X9999", "Z9999")), 0.05), day)
    today = max(histories["GB999"])
    for key in ("Y9999", "X9999", "Z9999", "GB999"):
        t.assertEqual(histories[key][today][3:6], table[key][3:6], key)


def market_table_is_the_listed_stocks_sum(t, r):
    m = r.market()
    table = {row[0]: row for row in r.data("BU1-10005b")}
    index = r.data("BU1-10002a", "001", 1)[0]
    for group, (key, lots_column, amount_column) in enumerate((("Y9999", 5, 8), ("X9999", 12, 15), ("Z9999", 19, 22))):
        lots = sum(m.net(no, group) for no in m.twse)
        t.assertEqual(int(index[lots_column]), lots, key)
        millions = sum(m.net(no, group) * m.closes[no] * 1000 / 1e6 for no in m.twse)
        t.assertTrue(close(table[key][5], millions, 0.01 * len(m.twse) + 1), (key, table[key][5], millions))
        t.assertTrue(close(index[amount_column], float(table[key][5]) * 1000, 10), (key, index[amount_column]))


def total_ranking_follows_the_three(t, r):
    m = r.market()
    rows = r.data("BU1-10004b")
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


def net_buy_sell_lists_rank_by_the_investors_net(t, r):
    m = r.market()
    for code, column in (("TUKS-10024b", 5), ("TUKS-10025b", 12)):
        rows = r.tuk("api/strategy/" + code)["Data"]
        for side in "BS":
            picked = [row for row in rows if row[3] == side]
            t.assertTrue(picked, (code, side))
            nets = [int(row[4]) for row in picked]
            t.assertEqual(nets, sorted(nets, reverse=side == "B"), (code, side))
            t.assertTrue(all(n > 0 if side == "B" else n < 0 for n in nets), (code, side, nets))
            for row in picked:
                t.assertEqual(int(row[6]), int(row[4]), (code, row))
                t.assertEqual(int(row[4]), int(m.corporate[row[2]][0][column]), (code, row))
                # The lots and the price are of the nets' own day (the last session's before the
                # open), and no investor nets more than the day traded; the change is the quote's.
                bar = {b[0]: b for b in m.bars[row[2]]}[row[0].replace("/", "")]
                t.assertEqual((int(row[7]), row[8]), (int(bar[7]), bar[6]), (code, row, bar))
                t.assertLessEqual(abs(int(row[4])), int(row[7]), (code, row))
                t.assertEqual(row[5], m.matches[row[2]]["changeRate"], (code, row))


def index_change_is_its_stocks_contributions(t, r):
    """The index is its stocks' market value: the points its contribution list gives the stocks that
    moved it add up to its change, on both markets, and each stock lifts it as far as its own move."""
    for destination, symbol in (("/topic/securitiesIndex.900", "001"), ("/topic/securitiesIndex.901", "101")):
        lists = r.stream(destination)
        quote = r.tuk("api/stock/match", json.dumps({"symbols": [symbol]}).encode())["data"][0]
        change = float(quote["price"]) - float(quote["reference"])
        rows = lists["upList"] + lists["downList"]
        points = sum(float(row["point"]) for row in rows)
        t.assertTrue(close(points, change, 0.005 * len(rows) + 0.011), (symbol, points, change, len(rows)))
        for row in rows:
            t.assertTrue(same_sign(row["point"], row["upDown"]), (symbol, row))


# ----- 2. sectors -----
def sector_change_and_percent_are_one_computation(t, r):
    m = r.market()
    t60, t152, t160 = "成交金額", "成交比重", "資金流向"
    for path in ("mainSectorLongRanking", "mainSectorShortRanking", "sectorLongRanking", "sectorShortRanking"):
        main = path.startswith("main")
        for row in r.tuk("api/realtime/" + path)["data"]:
            change, percent = float(row[t152]), float(row[t160])
            t.assertTrue(same_sign(change, percent), (path, row))
            members = r.tuk("api/realtime/%s/%s" % ("mainSectorStock" if main else "sectorStock",
                                                  urllib.parse.quote(row["sector"])))["data"]
            # A stock quoted without a reference has no change to add.
            quotes = [q for q in (m.matches[s["symbol"]] for s in members) if float(q["reference"]) > 0]
            points = sum(float(q["price"]) - float(q["reference"]) for q in quotes)
            references = sum(float(q["reference"]) for q in quotes)
            t.assertTrue(close(change, points / len(quotes) if quotes else 0, 0.006), (path, row["sector"], change))
            t.assertTrue(close(percent, points * 100 / references if quotes else 0, 0.006), (path, row["sector"], percent))
            # A sector moves no further than its stocks do, either way.
            rates = [float(q["changeRate"]) for q in quotes] or [0.0]
            t.assertTrue(min(rates) - 0.006 <= percent <= max(rates) + 0.006, (path, row["sector"], percent, rates))
    for summary in ("mainSectorSummary", "sectorSummary"):
        for period in r.tuk("api/realtime/" + summary)["data"]:
            for row in period["summary"]:
                change, percent = float(row[t152]), float(row[t160])
                t.assertTrue(same_sign(change, percent), (summary, period["days"], row))
                t.assertFalse(row[t152].startswith("-0.00") or row[t160].startswith("-0.00"), row)


def sector_rankings_split_by_every_figure_they_show(t, r):
    """A page fills its strong lists from the long ranking and its weak ones from the short ranking,
    each list showing one of a row's figures (the money flow, its share, the change): a long row
    neither falls nor flows out, a short row neither rises nor flows in, no sector is in both, and
    each ranking runs by the change."""
    t60, t68, t160 = "成交金額", "漲跌幅", "資金流向"
    for prefix in ("mainSector", "sector"):
        long, short = (r.tuk("api/realtime/%s%sRanking" % (prefix, side))["data"] for side in ("Long", "Short"))
        t.assertFalse({row["sector"] for row in long} & {row["sector"] for row in short}, prefix)
        for rows, sign in ((long, 1), (short, -1)):
            for row in rows:
                figures = [float(row[t60].rstrip("億萬")), float(row[t68]), float(row[t160])]
                t.assertTrue(all(f * sign >= 0 for f in figures), (prefix, sign, row))
            changes = [float(row[t160]) for row in rows]
            t.assertEqual(changes, sorted(changes, reverse=sign > 0), (prefix, sign))


def sector_summaries_end_where_the_quotes_change_does(t, r):
    """A sector's move over N days is its stocks' prices now against their closes N sessions before
    the day the quotes' reference is for: the day's change and the periods' moves follow one rule at
    every hour (from the next trading day's 08:25 reset both stand against the session's close)."""
    m = r.market()
    day = exchange_day(r.moment).strftime("%Y%m%d")
    t152, t160 = "成交比重", "資金流向"
    for summary, stocks_path, listed in (("mainSectorSummary", "mainSectorStock", m.twse),
                                         ("sectorSummary", "sectorStock", m.stocks)):
        members = {}
        for period in r.tuk("api/realtime/" + summary)["data"]:
            days = int(period["days"])
            for row in period["summary"]:
                if row["sector"] not in members:
                    reply = r.tuk("api/realtime/%s/%s" % (stocks_path, urllib.parse.quote(row["sector"])))["data"]
                    members[row["sector"]] = [s["symbol"] for s in reply if s["symbol"] in listed]
                pairs = []
                for no in members[row["sector"]]:
                    bars = m.bars[no]
                    first = bars[days if bars[0][0] == day else days - 1]
                    # A stock without a trade or a reference stands at its last close.
                    pairs.append((float(m.matches[no]["price"]) or float(bars[0][6]), float(first[6])))
                if not pairs:
                    continue  # the ETFs' own classes: this table reads the stocks' bars only
                points = sum(now - before for now, before in pairs)
                base = sum(before for _, before in pairs)
                t.assertTrue(close(row[t152], points / len(pairs), 0.006), (summary, days, row, points / len(pairs)))
                t.assertTrue(close(row[t160], points * 100 / base, 0.006), (summary, days, row, points * 100 / base))


def every_list_shows_the_quotes_change(t, r):
    """The lists that rank or sort stocks by their move take the change the quotes show (against the
    reference they publish), so that outside the session no list still shows the last session's
    moves beside quotes at 0.00."""
    m = r.market()
    rate = lambda no: float(m.matches[no]["changeRate"])
    for no, row in r.tuk("api/realtime/moneyFlowRanking").items():
        t.assertEqual(row["change"], m.matches[no]["changeRate"], ("moneyFlowRanking", no))
    listing = r.tuk("api/realtime/upDownList")
    labels, members = listing[:12], listing[12:]
    for label, band in zip(labels, members):
        floor = float(label)
        for entry in band:
            change = rate(entry["symbol"])
            # An unchanged stock is in neither the rising nor the falling bands.
            inside = floor <= change + 0.006 and change > 0 if label.startswith("+") else \
                change - 0.006 <= floor and change < 0
            t.assertTrue(inside, ("upDownList", label, entry["symbol"], change))
    traded = [no for no in m.stocks if no in m.matches]
    for path, strongest in (("quorvex/strongStocks", True), ("quorvex/weakStocks", False),
                            ("quorvex/taiexLong", True), ("quorvex/taiexShort", False)):
        listed = r.tuk("api/" + path)["symbols"]
        extra = [no for no in listed if no not in m.matches]
        if extra:
            m.matches.update({q["symbol"]: q for q in r.tuk("api/stock/match", json.dumps({"symbols": extra}).encode())["data"]})
        shown = [rate(no) for no in listed]
        t.assertEqual(shown, sorted(shown, reverse=strongest), (path, listed, shown))
        others = [rate(no) for no in traded if no not in listed]
        if shown and others:
            t.assertTrue(shown[-1] >= max(others) - 0.006 if strongest else shown[-1] <= min(others) + 0.006,
                         (path, shown, max(others) if strongest else min(others)))


# ----- signals -----
def signals_are_priced_at_their_own_minute(t, r):
    """A signal carries the price of its own minute, not its day's close nor the price at the
    request: the last trade at its minute, the close of the minute bar that ends then (or the open
    of the next, for a trade on the minute's first second); a daily robot signal its day's close."""
    history = {}

    def prices_at(symbol, stamp):
        if symbol not in history:
            bars = r.tuk("api/stock/mkRecently/1/%s/3000" % symbol)
            history[symbol] = sorted((b["date"] + b["hhmm"], b) for b in bars)
        day = [(key, bar) for key, bar in history[symbol] if key[:8] == stamp[:8]]
        before = [float(bar["close"]) for key, bar in day if key <= stamp][-1:]
        after = [float(bar["open"]) for key, bar in day if key > stamp][:1]
        return before + after

    def check(source, symbol, stamp, price):
        known = prices_at(symbol, stamp)
        # Only the days the minute history holds.
        if history[symbol] and stamp[:8] >= history[symbol][0][0][:8]:
            t.assertTrue(any(close(price, p, 0.005) for p in known), (source, symbol, stamp, price, known))

    for row in r.kestrin("VX_O_104", ("stockNo", STOCK))["stocks"]:
        check("VX_O_104", STOCK, row["datetime"][:12], row["closePrice"])
    for row in r.sibling("lumetra", "LM_O_10", ("stockNo", STOCK))["stocks"]:
        check("LM_O_10", STOCK, row["tradingDay"] + "1330", row["close"])
    for row in r.sibling("brixwold", "BW_O_120", ("memberToken", r.member_token))["stocks"]:
        check("BW_O_120", row["stockNo"], row["time"][:10].replace("/", "") + row["time"][11:].replace(":", ""),
              row["close"])


def signal_names_go_with_their_move(t, r):
    """A signal named for a rise (a long strategy, a buying robot) comes on a rise, one named for a
    fall on a fall; the cow-bear strength of a stock without a reference is no move at all."""
    texts = client_texts()
    for row in r.sibling("lumetra", "LM_O_10", ("stockNo", STOCK))["stocks"]:
        code = next(n for n in range(2801, 2828, 3) if texts.get(n) == row["rebot_title"])
        rising = texts[code + 2] == "1"
        t.assertTrue(float(row["pxSpread"]) * (1 if rising else -1) >= 0, ("LM_O_10", row))
    status, body = r.sim.request(r.sim.url("ostrel", "api/logic/history/" + STOCK), method="POST", body=b"",
                                 headers={"Authorization": "Bearer " + r.sim.service_token("ostrel"),
                                          "Content-Type": "application/json"})
    t.assertEqual(status, 200, body)
    for row in json.loads(body)["data"]:
        rising = row["strategy_id"][0] in "LC"
        t.assertTrue(float(row["change"]) * (1 if rising else -1) >= 0, ("ostrel history", row))
    tav = r.sim.tav_token()

    def tav_reply(path, body=None):
        status, data = r.sim.request(r.sim.url("tav", path), method="POST", body=json.dumps(body).encode() if body else b"",
                                     headers={"Authorization": "Bearer " + tav, "Content-Type": "application/json"})
        t.assertEqual(status, 200, (path, data))
        return json.loads(data)
    for row in tav_reply("api/cowbear/history/%s?down_m=0.1&today=N&up_m=0.1" % STOCK)["data"]:
        t.assertTrue(float(row["change"]) * (1 if row["strategy_id"][0] == "1" else -1) >= 0, ("cowbear history", row))
    for row in tav_reply("api/cowbear/match", {"symbols": [STOCK, "2317", "2303", "2420"]}):
        t.assertTrue(float(row["change_range"]) * (1 if row["icon"] == "1" else -1) >= 0, ("cowbear match", row))
    bare = r.sim.control("seeds")[1]["noReference"]
    ws = WebSocket(r.sim, "portfolio")
    try:
        ws.connect(r.sim.tav_token())
        ws.send_frame("SUBSCRIBE", [("id", "sub-cb"), ("destination", "/topic/cowbear." + bare)])
        command, headers, body = ws.next_frame()
        signal = json.loads(body)
        t.assertLess(float(signal["attack_m"]), 3.1, (bare, signal))
    finally:
        ws.close()


def kestrin_signals_are_priced_at_their_days_close(t, r):
    """The Kestrin history shows a signal's day and its close (收盤): its price is that day's close,
    its change against the day before's."""
    bars = {b[0]: b for b in r.data("BU1-10001a", STOCK, 30)}
    rows = r.kestrin("VX_O_104", ("stockNo", STOCK))["stocks"]
    t.assertTrue(rows)
    for row in rows:
        bar = bars[row["datetime"][:8]]
        t.assertTrue(close(row["closePrice"], bar[6], 0.005), (row, bar[:9]))
        t.assertTrue(close(row["pxSpread"], bar[8], 0.005), (row, bar[:9]))


def treasure_rows_carry_a_date_and_a_time(t, r):
    """A treasure row's "time" is read as a date in its first ten characters and the time of day
    from its twelfth: today's date and a minute of the session that has passed."""
    now = _moment(r.moment)
    for txid in ("BW_O_120", "BW_O_121"):
        for row in r.sibling("brixwold", txid, ("memberToken", r.member_token))["stocks"]:
            text = row["time"]
            day = datetime.datetime.strptime(text[:10], "%Y/%m/%d").date()
            minute = datetime.datetime.strptime(text[11:], "%H:%M").time()
            t.assertEqual((day, text[10]), (market_day(now), " "), (txid, row))
            t.assertTrue(datetime.time(9, 0) <= minute <= datetime.time(13, 30), (txid, row))
            t.assertLessEqual(datetime.datetime.combine(day, minute), now, (txid, row))


# ----- 3. gene and screening rows -----
def gene_rows_carry_the_company_models_valuation(t, r):
    m = r.market()
    for no in ("2330", "2317", "2303", "2882"):
        valuation = m.valuations[no]
        gene = r.kestrin("VX_O_95", ("stockNo", no))["stocks"][0]
        diagnosis = r.kestrin("VX_O_86", ("stockNo", no))
        # The years in a row with a dividend are the dividend rows' own, counted from the newest.
        years = 0
        for row in r.data("BU1-10011a", no, 99):
            if sum(float(row[b] or 0) for g in range(4) for b in (4 + 8 * g, 5 + 8 * g)) <= 0:
                break
            years += 1
        t.assertEqual((gene["dividend"], diagnosis["dividend"]), (years, years), no)
        for row in (gene, diagnosis):
            t.assertTrue(close(row["EPS"], valuation["eps"], 0.006), (no, row["EPS"], valuation))
            t.assertTrue(close(row["PER"], valuation["per"], 0.006), (no, row["PER"], valuation))
            t.assertTrue(close(row["dividendYield"], valuation["yield"], 0.006), (no, row["dividendYield"], valuation))
        # The diagnosis's rivers are the fund tab's: price levels at the river's multiples of the
        # stock's average P/E (P/B) over its last year, at its EPS (book value per share) now, so
        # that both place the price in one zone.
        profile = r.data("BU1-10017a", no, 240)
        for key, column, per_share in (("PE", 4, float(valuation["eps"])), ("net_worth_ratio", 5, None)):
            levels = [float(diagnosis["%s%d" % (key, k)]) for k in range(1, 6)]
            ratios = [float(p[3]) / float(p[column]) for p in profile if float(p[column]) > 0]
            mean = sum(ratios) / len(ratios)
            if per_share is None:
                per_share = float(profile[0][column]) / float(profile[0][3]) * float(m.matches[no]["price"])
            if per_share <= 0:
                t.assertEqual(levels, [0.0] * 5, (no, key))
                continue
            for level, multiple in zip(levels, (0.618, 0.8, 1.0, 1.2, 1.382)):
                t.assertTrue(close(level, mean * multiple * per_share, 0.01 * level + 0.02), (no, key, levels, mean, per_share))
        price = float(m.matches[no]["price"])
        eps = float(valuation["eps"])
        per = price / eps if eps > 0 else 0
        t.assertTrue(close(valuation["per"], per, 0.01 + per * 0.002), (no, valuation, price))


def a_tactic_lists_stocks_that_meet_its_conditions(t, r):
    m = r.market()
    member = ("memberId", "", 0)
    condition = '[{ "id":"per","val":"20"},{ "id":"eps","val":"2"},{ "id":"pbr","val":"3"}]'
    r.kestrin("VX_O_61", member, ("tacticsId", "", 1), ("tacticsName", "低估", 1), ("condition", condition, 0))
    tactics = r.kestrin("VX_O_102", member)["tactics"]
    t.assertGreaterEqual(len(tactics), 2)
    for tactic in tactics:
        stocks = r.kestrin("VX_O_63", ("tacticsId", tactic["id"]))["stocks"]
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
def market_margin_figures_are_the_listed_stocks_balances(t, r):
    m = r.market()
    index = r.data("BU1-10002a", "001", 1)[0]
    shorts = sum(int(m.corporate[no][0][37]) for no in m.twse)
    financing = sum(int(m.corporate[no][0][32]) * m.closes[no] for no in m.twse)
    t.assertGreater(shorts, 0)
    t.assertEqual(int(index[32]), shorts)
    t.assertTrue(close(index[33], financing, 0.01 * len(m.twse) + 1), (index[33], financing))
    t.assertGreater(float(index[33]) / 100000, 1.0)           # hundreds of millions: 融資(億)
    # The index's row and the institutions' net open interest in the index future are of one day, the
    # one published last: a trading day's come after its close, so in session both are the day before's.
    txf = r.data("BU1-10012a", "TXF", 1)[0]
    t.assertEqual((index[0], txf[0]), (published_day(r.moment),) * 2)
    t.assertEqual(int(index[26]), sum(int(txf[c]) for c in (5, 7, 9)))


# ----- 8. chips, market P/E, the comparison -----
def top_brokers_trade_at_their_own_prices(t, r):
    bars = r.data("BU1-10001a", STOCK, 5)
    high, low = max(float(b[4]) for b in bars), min(float(b[5]) for b in bars)
    reply = r.tuk("api/broker/buysellTop15/%s?days=5" % STOCK)
    for side in ("buyTop15", "sellTop15"):
        rows = reply[side]
        t.assertGreater(len({row["buy_avg_price"] for row in rows}), len(rows) // 2, side)
        t.assertGreater(len({row["sell_avg_price"] for row in rows}), len(rows) // 2, side)
        for row in rows:
            for leg in ("buy", "sell"):
                price, volume = float(row[leg + "_avg_price"]), int(row[leg + "_volume"])
                if volume:
                    t.assertTrue(low - 0.01 <= price <= high + 0.01, (side, row, low, high))
                t.assertTrue(close(row[leg + "_amount"], volume * price, volume * 0.005 + 1), (side, leg, row))
            t.assertTrue(close(row["amount"], float(row["buy_amount"]) + float(row["sell_amount"]), 1), row)


def each_stocks_brokers_are_its_own(t, r):
    """Each stock's branches are its own and trade what the stock traded: two stocks' top-15 rows
    differ, the branches on each list together buy and sell no more than the period's volume, and the
    day's top buyer of a stock shows the same day in its daily trades of the stock."""
    m = r.market()
    tops = {}
    for no in (STOCK, "2420"):
        reply = r.tuk("api/broker/buysellTop15/%s?days=5" % no)
        tops[no] = [(row["broker_id"], row["buy_volume"], row["sell_volume"]) for row in reply["buyTop15"]]
        shares = sum(int(bar[7]) for bar in m.bars[no][:5]) * 1000
        for side in ("buyTop15", "sellTop15"):
            for leg in ("buy_volume", "sell_volume"):
                t.assertLessEqual(sum(row[leg] for row in reply[side]), shares, (no, side, leg, shares))
    t.assertNotEqual(tops[STOCK], tops["2420"])
    day = m.bars[STOCK][0][0]
    top = r.tuk("api/broker/buysellTop15/%s?days=1" % STOCK)["buyTop15"][0]
    daily = r.tuk("api/broker/dailyByBroker/%s?brokerId=%s&startDate=%s&endDate=%s" % (STOCK, top["broker_id"], day, day))
    t.assertEqual([(row["date"], row["buy_volume"], row["sell_volume"]) for row in daily["data"]],
                  [(day, top["buy_volume"], top["sell_volume"])], top)


def a_branchs_top_stocks_are_in_its_rows_unit(t, r):
    """A branch's latest top ten carry each stock's net in shares, as its daily rows of the stock do
    (the broker page shows the net over 1000 as lots): one figure for one stock on one day."""
    top = r.tuk("api/broker/buysellTop15/%s?days=1" % STOCK)["buyTop15"][0]
    branch = top["broker_id"]
    latest = r.tuk("api/broker/latestTop10?brokerId=%s" % branch)
    t.assertTrue(latest["buyTop10"] and latest["sellTop10"], latest)
    for side in ("buyTop10", "sellTop10"):
        for row in latest[side]:
            day = r.data("BU1-10001a", row["symbol"], 1)[0][0]
            daily = r.tuk("api/broker/dailyByBroker/%s?brokerId=%s&startDate=%s&endDate=%s"
                          % (row["symbol"], branch, day, day))["data"]
            t.assertEqual(int(row["total"]), sum(int(d["total"]) for d in daily), (branch, side, row, daily))


def big_orders_are_the_tick_lists(t, r):
    """The large-trade power's big orders (texts 161 and 167, whose lots the page adds up) are the
    tick list's trades of 50 lots and more, nothing the day did not trade."""
    texts = client_texts()
    for no in (STOCK, "2420", "2303"):
        ticks = [int(text.split(",")[1]) for text in r.tuk("api/stock/matchDetailsTag/" + no)]
        big = sum(lots for lots in ticks if lots >= 50)
        groups = r.tuk("api/realtime/tav/sellBuyGroup/" + no)
        shown = sum(int(e["buy"]) + int(e["sell"]) for key in (texts[161], texts[167]) for e in groups.get(key, []))
        t.assertEqual(shown, big, (no, len(ticks)))
        total = sum(int(e["buy"]) + int(e["sell"]) for key in (texts[161], texts[162], texts[163], texts[167])
                    for e in groups.get(key, []))
        t.assertEqual(total, sum(ticks), no)


def market_pe_is_the_listed_stocks(t, r):
    m = r.market()
    # The chips page asks 60 days of "Y9999", the market gene page 999 of the index: one figure a day.
    today = r.data("BU1-10017a", "001", 1)[0]
    for symbol, count in (("Y9999", 60), ("001", 5)):
        rows = r.data("BU1-10017a", symbol, count)
        t.assertEqual(rows[0][3:], today[3:], (symbol, count))
        for row in rows:
            t.assertTrue(close(row[5], float(row[3]) / float(row[4]), 0.006), row)
    index = r.data("BU1-10017a", "001", 1)[0]
    listed = [no for no in m.twse if no in m.stocks]
    value = sum(float(r.data("BU1-10017a", no, 1)[0][3]) for no in listed)
    income = sum(float(r.data("BU1-10017a", no, 1)[0][4]) for no in listed)
    t.assertTrue(close(index[3], value / 100, 0.01 * len(listed)), (index, value))
    t.assertTrue(close(index[4], income / 100, 0.01 * len(listed)), (index, income))


def comparison_takes_the_company_models_figures(t, r):
    m = r.market()
    codes = ("2330", "2317", "2882", "2037", "2303")
    rows = {row["stockNo"]: row for row in r.kestrin("VX_O_91", ("stockNo", ",".join(codes)))["stocks"]}
    for no in codes:
        valuation = m.valuations[no]
        profile = r.data("BU1-10017a", no, 1)[0]
        t.assertTrue(close(rows[no]["EPS"], valuation["eps"], 0.006), (no, rows[no]["EPS"], valuation))
        t.assertTrue(close(rows[no]["PER"], valuation["per"], 0.006), (no, rows[no]["PER"], valuation))
        t.assertTrue(close(rows[no]["net_profit_after_tax"], profile[4], 0.006), (no, rows[no], profile))
        # The statements' own figures: the newest quarter's margins and revenue growth, the newest
        # month's revenue growth, and the PEG on the four newest quarters' net income growth.
        quarters = r.data("BU25-15026a", no, 4)
        month = r.data("BU25-15027a", no, 1)[0]
        shown = {"gross_margin": quarters[0][25], "operating_profit_ratio": quarters[0][26],
                 "income_margin": quarters[0][28], "YoY_data": quarters[0][23], "YoY_month": month[5],
                 "YoY_year": month[4]}
        for key, figure in shown.items():
            t.assertTrue(close(rows[no][key], figure, 0.006), (no, key, rows[no][key], figure))
        growth = sum(float(q[22]) for q in quarters)
        per = float(valuation["per"])
        if per > 0 and growth > 0:
            t.assertTrue(close(rows[no]["PEG"], per / growth, 0.006 + per / growth * 0.002), (no, rows[no]["PEG"], per, growth))
        else:
            t.assertLess(float(rows[no]["PEG"]), 0, (no, per, growth))


# ----- captions -----
def client_texts():
    """The client's string table: id to its Traditional Chinese text."""
    texts = {}
    with open(STRINGS, encoding="utf-8-sig") as f:
        for line in f:
            parts = line.rstrip("\r\n").split("\t")
            if len(parts) >= 4 and parts[0].isdigit():
                texts[int(parts[0])] = parts[3]
    return texts


def layout_caption(layout, name):
    """The caption a layout file of the client gives the control `name`."""
    root = ElementTree.parse(os.path.join(MEDIA, "ui", layout)).getroot()
    return next(o.findtext("Property/Caption") for o in root.iter("Object") if o.findtext("Name") == name)


def one_caption_one_figure(t, r):
    """Two pages never show different figures under one caption: the shareholder tab's sum of the
    board's, the managers' and the large holders' lots (the board data's columns 2 to 4) is neither
    captioned nor headed as the board's own lots (column 2) on the board tab, the diagnosis captions the
    statements' column 46 as the finance page does (not as a margin), and the bond overview's column
    of the bond table's "premiumRate" (the issue premium) is not captioned as a premium of the
    bond's price (the lecturer list's column 8, the strategy rows' text 10018)."""
    texts = client_texts()
    issue = layout_caption("convertibleui.xml", "TitleLabel6")
    live = {layout_caption("convertiblezpui.xml", "TitleLabel8"), texts[10018]}
    t.assertNotIn(issue, live, (issue, live))
    board = r.data("BU25-15030a", STOCK, 1)[0]
    if int(board[3]) + int(board[4]) > 0:
        for caption in (texts[1704].split("%d")[0], layout_caption("analyseshareholderui.xml", "TitleLabel1")):
            t.assertNotEqual(caption.strip(), texts[196].strip(), (caption, texts[196], board))
    finance = next(entry for text in texts.values() for entry in [text.split(",")]
                   if len(entry) == 4 and entry[:2] == ["D0", "260"])[2]
    for listing in (8010, 8054):
        caption = next(entry[2:] for entry in texts[listing].split(",") if entry.startswith("30"))
        t.assertEqual(caption, finance.split("(")[0], (listing, caption, finance))


INVARIANTS = (
    ("1", "三大法人合計 is the sum of the three, every day, on the table and its history", three_institutions_add_up),
    ("1", "the market table and the index row are the listed stocks' institutional rows", market_table_is_the_listed_stocks_sum),
    ("1", "each group's ranking, the total's too, ranks the stocks' own nets", total_ranking_follows_the_three),
    ("1", "the net buy and sell lists rank by the investor's net, in the stocks' rows", net_buy_sell_lists_rank_by_the_investors_net),
    ("1", "the index's change is the sum of its stocks' contributions", index_change_is_its_stocks_contributions),
    ("2", "a sector's change and percentage share their sign and their members' quotes", sector_change_and_percent_are_one_computation),
    ("2", "a long sector neither falls nor flows out, a short one neither rises nor flows in",
     sector_rankings_split_by_every_figure_they_show),
    ("2", "a sector's N-day move ends where its stocks' change against the reference does",
     sector_summaries_end_where_the_quotes_change_does),
    ("2", "every list that ranks stocks by their move shows the quotes' change", every_list_shows_the_quotes_change),
    ("2", "a signal is priced at its own minute", signals_are_priced_at_their_own_minute),
    ("2", "a Kestrin signal shows its day's close", kestrin_signals_are_priced_at_their_days_close),
    ("2", "a signal's name goes with its move", signal_names_go_with_their_move),
    ("2", "a treasure row's time is a date and a time of day", treasure_rows_carry_a_date_and_a_time),
    ("3", "gene and diagnosis rows carry the company model's EPS, P/E and yield", gene_rows_carry_the_company_models_valuation),
    ("3", "a tactic lists only stocks that meet its conditions", a_tactic_lists_stocks_that_meet_its_conditions),
    ("5", "the index row's 融資 and 融券 are the listed stocks' balances", market_margin_figures_are_the_listed_stocks_balances),
    ("8", "each top broker has its own average price, its amount its lots at it", top_brokers_trade_at_their_own_prices),
    ("8", "each stock's brokers are its own and trade no more than the stock traded", each_stocks_brokers_are_its_own),
    ("8", "a branch's top stocks are in the unit of its rows", a_branchs_top_stocks_are_in_its_rows_unit),
    ("8", "big orders are the tick list's", big_orders_are_the_tick_lists),
    ("8", "two pages never show different figures under one caption", one_caption_one_figure),
    ("8", "the market P/E is the listed stocks' value over their income", market_pe_is_the_listed_stocks),
    ("8", "every comparison figure is the company model's, as the statements and valuations show it",
     comparison_takes_the_company_models_figures),
)


class AtOneMoment:
    """A table at one moment (`moment`) on a simulator of its own, whose replies `make_replies`
    fetches; a test case of each moment mixes it in."""
    moment = None
    make_replies = None

    @classmethod
    def setUpClass(cls):
        cls.replies = cls.make_replies(cls.moment)

    @classmethod
    def tearDownClass(cls):
        cls.replies.stop()


class OneMarketTable(AtOneMoment):
    make_replies = Replies

    def test_the_data_sets_agree_with_each_other(self):
        for item, what, check in INVARIANTS:
            with self.subTest(item=item, invariant=what, moment=self.moment):
                check(self, self.replies)


class InSession(OneMarketTable, unittest.TestCase):
    moment = IN_SESSION


if __name__ == "__main__":
    unittest.main()
