"""The market-data centre's market endpoints beyond the login road: sector rankings and business
groups, money flow, ETFs and fund holdings, strategy data sets and screening lists, financial data
sets, price-volume distributions, news, minute bars, trade details, rise/fall statistics, large-trade
power, warrants and the institutional ranking table. Every figure comes from the seeded market at the
simulated time, so the lists agree with the quotes, bars and streams of the same instruments.

Each endpoint is registered with the data sets (`register`); its handler answers (status, reply), the
reply a JSON-ready object. Route names (for faults) are the path's fixed segments after "api/", e.g.
"realtime/moneyFlow", "stock/mk", "strategy" (every strategy data set); the data sets are
"data/<code>" as elsewhere."""
import datetime
import json
import random

from . import calendar, chips_sets
from .instruments import round_tick
from .feeds import fmt_price, index_kbar_json, kbar_json, match_text, sell_buy, stamp14

# String-table texts the replies are named by, for a table that lacks them.
FALLBACK_TEXTS = {
    36: "億", 60: "成交金額", 68: "漲跌幅", 69: "資金淨流入", 152: "成交比重", 160: "資金流向",
    161: "大單", 162: "中單", 163: "小單", 167: "鉅額", 168: "散戶",
    2101: "資金流入", 2102: "資金流出", 2103: "資金淨額",
    6782: "TUKS-10026b", 6785: "TUKS-10027b", 6788: "TUKS-10028b", 6791: "TUKS-10029b",
    8222: "認購",
}
FUND_NAMES = ("元大台灣卓越基金", "國泰科技生化基金", "統一大滿貫基金", "群益馬拉松基金", "野村優質基金",
              "富邦科技基金", "復華高成長基金", "安聯台灣科技基金")
NEWS_SOURCES = ("經濟日報", "工商時報", "鉅亨網", "中央社", "MoneyDJ")
NEWS_TOPICS = ("法說會釋利多", "營收創同期新高", "外資連續買超", "擴產計畫出爐", "股利政策公布",
               "產能利用率回升", "新品出貨放量", "獲利優於預期", "董事會通過增資", "打入國際供應鏈")
# Rise/fall bands: (label, lowest change in percent, highest), the rising six then the falling six. A
# label is the sign and the band's lower bound in whole percent ("+8": 8 % and more, "-0": below 0 down
# to -1 %); an unchanged stock counts in "+0".
UP_DOWN_BANDS = (("+8", 8.0, 99.0), ("+6", 6.0, 8.0), ("+4", 4.0, 6.0), ("+2", 2.0, 4.0), ("+1", 1.0, 2.0),
                 ("+0", 0.0, 1.0), ("-8", -99.0, -8.0), ("-6", -8.0, -6.0), ("-4", -6.0, -4.0),
                 ("-2", -4.0, -2.0), ("-1", -2.0, -1.0), ("-0", -1.0, 0.0))
PRICE_VOLUME_WINDOWS = (("pre2Sum", 3), ("pre4Sum", 5), ("pre9Sum", 10), ("pre19Sum", 20), ("pre59Sum", 60),
                        ("pre119Sum", 120), ("pre239Sum", 240))
LEGAL_GROUPS, LEGAL_SIDES, LEGAL_PERIODS = "qfdt", "BS", (1, 2, 3, 5, 10, 20, 60)
NUMBERED_STRATEGIES = ("TUKS-10036b", "TUKS-10037b")


def _date8(day):
    return day.strftime("%Y%m%d")


def _rng(*parts):
    return random.Random(":".join(str(p) for p in parts))


def sector_move(prices):
    """A sector's move from its members' (price, earlier price) pairs, as one price-weighted index:
    the mean change of the prices and that change in percent of their mean earlier price, so that
    both always carry the same sign. A member without an earlier price (a stock quoted without a
    reference) has no change to add and is left out."""
    prices = [(now, before) for now, before in prices if before > 0]
    if not prices:
        return 0.0, 0.0
    points = sum(now - before for now, before in prices)
    base = sum(before for _, before in prices)
    return points / len(prices), points * 100.0 / base


def two_places(value):
    """A figure with two decimals, a change too small to show written without a sign ("0.00")."""
    return "%.2f" % (round(value, 2) + 0.0)


def _parse_day(text):
    for fmt in ("%Y%m%d", "%Y/%m/%d", "%Y-%m-%d"):
        try:
            return datetime.datetime.strptime(text, fmt).date()
        except ValueError:
            pass
    return None


def register(sets):
    MarketRoutes(sets).register(sets)


class MarketRoutes:
    def __init__(self, sets):
        self.ctx = sets.ctx
        self.market = sets.market
        self._sets = sets
        self._texts = None

    @property
    def texts(self):
        # Read at the first reply: the preset writer builds the data sets without a string table.
        if self._texts is None:
            self._texts = {key: self._sets.text(key, text) for key, text in FALLBACK_TEXTS.items()}
        return self._texts

    def register(self, sets):
        sets.sets.update({"BU1-10010a": self.etf_holdings, "BU1-10032a": self.fund_holdings,
                          "BU1-10004b": self.legal_ranking})
        get, post = "GET", "POST"
        # (method, path after "api/", arguments after it, maker of the reply from them and the body)
        endpoints = (
            (get, "realtime/mainSectorLongRanking", 0, lambda a, b: self.sector_ranking(True, True)),
            (get, "realtime/sectorLongRanking", 0, lambda a, b: self.sector_ranking(False, True)),
            (get, "realtime/mainSectorShortRanking", 0, lambda a, b: self.sector_ranking(True, False)),
            (get, "realtime/sectorShortRanking", 0, lambda a, b: self.sector_ranking(False, False)),
            (get, "realtime/mainSectorStock", 1, lambda a, b: self.sector_stocks(True, a[0])),
            (get, "realtime/sectorStock", 1, lambda a, b: self.sector_stocks(False, a[0])),
            (get, "sc/groupShares", 0, lambda a, b: self.group_shares()),
            (get, "sc/groupSharesSymbol", 1, lambda a, b: self.group_stocks(a[0])),
            (get, "realtime/moneyFlow", 0, lambda a, b: self.money_flow()),
            (get, "realtime/moneyFlowRanking", 0, lambda a, b: self.money_flow_ranking()),
            (get, "quorvex/sectorMoneyFlowLong", 0, lambda a, b: self.sector_money_flow(True)),
            (get, "quorvex/sectorMoneyFlowShort", 0, lambda a, b: self.sector_money_flow(False)),
            (post, "quorvex/sellBuyMinutes", 0, lambda a, b: self.sell_buy_minutes(b)),
            (get, "sc/etf", 0, lambda a, b: self.etf_stocks()),
            (get, "sc/etf/equity", 1, lambda a, b: self.etf_equity(a[0])),
            (get, "strategy", 1, lambda a, b: self.strategy(a[0])),
            (get, "strategy/cowbear/type", 1, lambda a, b: self.cow_bear(a[0])),
            (get, "quorvex/tpexRankingFilterVolumeShort", 0, lambda a, b: self.tpex_volume_filter(False)),
            (get, "quorvex/tpexRankingFilterVolumeLong", 0, lambda a, b: self.tpex_volume_filter(True)),
            (get, "quorvex/strongStocks", 0, lambda a, b: self.strong_weak(True)),
            (get, "quorvex/weakStocks", 0, lambda a, b: self.strong_weak(False)),
            (get, "quorvex/techLong", 0, lambda a, b: self.tech_long()),
            (get, "quorvex/volumeKeltnerLong", 0, lambda a, b: self.volume_keltner(True)),
            (get, "quorvex/volumeKeltnerShort", 0, lambda a, b: self.volume_keltner(False)),
            (get, "quorvex/stockFuturesVolumeRanking", 0, lambda a, b: self.stock_futures_ranking()),
            (get, "realtime/turnoverRanking", 0, lambda a, b: self.turnover_ranking()),
            (get, "realtime/priceVolumeSum", (1, 3), lambda a, b: self.price_volume(a[0]) if len(a) == 1
             else self.day_price_volume(*a)),
            (get, "stock/lastAverageVolume", 1, lambda a, b: self.last_average_volume(a[0])),
            (get, "v2/news", 2, lambda a, b: self.news(*a)),
            (get, "stock/mk", 1, lambda a, b: self.today_bars(a[0])),
            (get, "stock/mkHistory", 2, lambda a, b: self.bar_history(*a)),
            (get, "stock/mkRecently", 3, lambda a, b: self.recent_bars(*a)),
            (get, "futures/txfMkHistory", 1, lambda a, b: self.txf_bars(a[0], False)),
            (get, "futures/txfMkAfterHoursHistory", 1, lambda a, b: self.txf_bars(a[0], True)),
            (get, "stock/matchDetailsTag", 1, lambda a, b: self.match_details(a[0])),
            (get, "stock/sellBuy", 1, lambda a, b: self.sell_buy_details(a[0])),
            (get, "futures/txf/details", 0, lambda a, b: self.txf_details(False)),
            (get, "futures/txf/afterHoursDetails", 0, lambda a, b: self.txf_details(True)),
            (get, "realtime/upDownCount", 0, lambda a, b: self.up_down("count")),
            (get, "realtime/upDownList", 0, lambda a, b: self.up_down("list")),
            (get, "realtime/upDownTrendline", 0, lambda a, b: self.up_down("trend")),
            (get, "realtime/largeTradingPower", 1, lambda a, b: self.large_trading(a[0], running=True)),
            (get, "realtime/tav/sellBuyGroup", 1, lambda a, b: self.large_trading(a[0])),
            (get, "warrant/iss/symbol", 1, lambda a, b: self.warrants(a[0])),
        )
        for method, path, count, make in endpoints:
            sets.add_endpoint(method, "api/" + path, path, self._handler(count, make))

    @staticmethod
    def _handler(count, make):
        counts = count if isinstance(count, tuple) else (count,)

        def handler(args, query, body):
            # A path that ends in its slash ("groupSharesSymbol/") names an empty argument.
            if not args and 1 in counts:
                args = [""]
            if len(args) not in counts:
                return None
            return make(args, body)
        return handler

    # ----- shared figures -----
    def now(self):
        return self.ctx.clock.now()

    def today(self):
        return self.market.market_day(self.now())

    def stocks(self):
        """Listed and OTC stocks, the ones the market statistics count."""
        return [i for i in self.market.of_kind("stock") if i.market in ("TWSE", "OTC")]

    def change(self, q):
        ref = q["reference"]
        return (q["price"] - ref) * 100.0 / ref if ref else 0.0

    def flows(self, inst, q):
        """(bought, sold) money of the day in hundred millions."""
        buy = q["buy_total"] * q["price"] * 1000 / 1e8
        sell = (q["total"] - q["buy_total"]) * q["price"] * 1000 / 1e8
        return buy, sell

    def stock(self, symbol, kinds=("stock", "etf")):
        inst = self.market.get(symbol)
        return inst if inst is not None and inst.kind in kinds else None

    @staticmethod
    def not_found(what="unknown symbol"):
        return 404, {"message": what}

    # ----- sectors and business groups -----
    def sectors(self, main):
        """{sector name: member stocks}: the industries (main sectors) or the classifications, whose
        sectors also hold the ETFs (under their own class), so that every row's class names a sector."""
        out = {}
        for inst in self.stocks() + ([] if main else self.market.of_kind("etf")):
            out.setdefault(inst.industry_name if main else inst.classification, []).append(inst)
        return out

    def sector_ranking(self, main, long):
        t = self.texts
        now = self.now()
        day = self.market.exchange_day(now)
        rows = []
        for name, members in self.sectors(main).items():
            quotes = [self.market.quote(i, now) for i in members]
            # From the exchange day's 08:25 reset until one of its stocks trades, a sector has no figures
            # of the day: it ranks on neither side (rather than flat with no money flowing).
            if not any(q["count"] and q["day"] == day for q in quotes):
                continue
            volume = sum(q["total"] for q in quotes)
            amount = sum(q["total"] * q["price"] * 1000 for q in quotes) / 1e8
            flow = sum(b - s for b, s in (self.flows(i, q) for i, q in zip(members, quotes)))
            # The change shown is against the reference the quotes publish now; the side is the
            # session's own (its change against its own reference), so that a closed session ranks its
            # sectors alike at every hour after it, also once its close has become the reference.
            shown = [self.market.published_reference(i, q, now)[0] for i, q in zip(members, quotes)]
            points, change = sector_move([(q["price"], ref) for q, ref in zip(quotes, shown)])
            _, own = sector_move([(q["price"], q["reference"]) for q in quotes])
            rows.append((change, name, volume, amount, flow, points, own))
        # A sector ranks long when neither its change nor its money flow falls (a flat one too), short
        # when neither rises, so that each list a page fills from a ranking holds the sectors of its
        # side by every figure it shows (the flow's share has the flow's sign); a sector rising on an
        # outflow or falling on an inflow is on neither. The two never share a sector. Signs are those
        # of the figures as shown (two decimals), the change the session's own.
        signs = lambda r: (round(r[6], 2), round(r[4], 2))
        if long:
            rows = [r for r in rows if min(signs(r)) >= 0]
        else:
            rows = [r for r in rows if max(signs(r)) <= 0 and signs(r) != (0, 0)]
        rows.sort(key=lambda r: (-r[6], r[1]) if long else (r[6], r[1]))
        data = []
        for change, name, volume, amount, flow, points, _ in rows:
            # The net money flow with its unit word, its share of the turnover in percent (of the flow as
            # shown, so that a flow that shows as zero has no share either), the mean change of the
            # sector's prices and that change in percent of their mean reference.
            flow = round(flow, 2)
            data.append({"sector": name, t[60]: two_places(flow) + t[36],
                         t[68]: two_places(flow * 100.0 / amount if amount else 0.0),
                         t[152]: two_places(points), t[160]: two_places(change)})
        return 200, {"data": data}

    def sector_stocks(self, main, sector):
        members = self.sectors(main).get(sector, [])
        return 200, {"data": [{"symbol": i.symbol, "name": i.name, "sector": sector} for i in members]}

    def groups(self):
        out = {}
        for inst in self.stocks():
            if inst.group:
                out.setdefault(inst.group, []).append(inst)
        return out

    def group_shares(self):
        day = self.today()
        value = {name: sum(i.shares * self.market.reference(i, day) for i in members)
                 for name, members in self.groups().items()}
        market_value = sum(i.shares * self.market.reference(i, day) for i in self.stocks()) or 1
        return 200, {"datas": [{"name": name, "mvPercentage": "%.2f" % (v * 100.0 / market_value)}
                               for name, v in sorted(value.items(), key=lambda kv: -kv[1])]}

    def group_stocks(self, group):
        members = sorted(self.groups().get(group, []), key=lambda i: -i.shares)
        return 200, {"data": [{"stockNo": i.symbol, "sort": str(n)} for n, i in enumerate(members, start=1)]}

    # ----- money flow -----
    def money_flow(self):
        now = self.now()
        buy = sell = 0.0
        for inst in self.stocks():
            b, s = self.flows(inst, self.market.quote(inst, now))
            buy, sell = buy + b, sell + s
        t = self.texts
        return 200, {t[2101]: "%.2f" % buy, t[2102]: "%.2f" % sell, t[2103]: "%.2f" % (buy - sell)}

    def money_flow_ranking(self):
        """Every stock by symbol; by position: name, symbol, price, bought, change, sold (millions)."""
        now = self.now()
        out = {}
        for inst in self.stocks():
            q = self.market.shown_quote(inst, now)
            b, s = self.flows(inst, q)
            out[inst.symbol] = {"name": inst.name, "symbol": inst.symbol, "price": fmt_price(inst, q["price"]),
                                "buyAmount": "%.2f" % (b * 100), "change": "%.2f" % self.change(q),
                                "sellAmount": "%.2f" % (s * 100)}
        return 200, out

    def net_flows(self):
        now = self.now()
        rows = []
        for inst in self.stocks():
            b, s = self.flows(inst, self.market.quote(inst, now))
            rows.append((b - s, inst.symbol))
        return sorted(rows)

    def sector_money_flow(self, long):
        rows = self.net_flows()
        picked = list(reversed(rows[-10:])) if long else rows[:10]
        return 200, {"symbols": [s for _, s in picked]}

    def sell_buy_minutes(self, body):
        try:
            asked = json.loads(body or "")
        except ValueError:
            return 400, {"message": "the body must be JSON"}
        if not isinstance(asked, dict):
            return 400, {"message": "the body must be a JSON object"}
        inst = self.stock(str(asked.get("symbol", "")))
        first, last = _parse_day(str(asked.get("dateFrom", ""))), _parse_day(str(asked.get("dateTo", "")))
        if inst is None:
            return self.not_found()
        if first is None or last is None:
            return 400, {"message": "dateFrom and dateTo are dates"}
        today, t = self.today(), self.texts
        data = []
        for day in calendar.trading_days(max(first, last - datetime.timedelta(days=10)), min(last, today))[-5:]:
            bars = self.market.minute_bars(inst, 1, self.now()) if day == today else self.market.minute_bars(
                inst, 1, day=day)
            for bar in bars:
                start = bar["_time"] - datetime.timedelta(minutes=1)
                bought = 2 * bar["_buy"] - bar["volume"]
                net = bought * bar["close"] * 1000 / 1e4
                # The minute's net inflow in ten thousands, and as a share of its turnover in percent
                # (the figure the clients chart, as the sector rankings give theirs).
                share = bought * 100.0 / bar["volume"] if bar["volume"] else 0.0
                data.append({"date": _date8(day), "hhmm": start.strftime("%H%M"), t[69]: "%.1f" % net,
                             t[68]: "%.2f" % share})
        return 200, {"data": data}

    # ----- ETFs and fund holdings -----
    def etfs(self):
        return self.market.of_kind("etf")

    def etf_stocks(self):
        rng = _rng(self.market.seed, "etfFlags", self.today())
        return 200, {"data": [{"etf_id": e.symbol, "etf_name": e.name, "is_hot": rng.choice(("1", "0")),
                               "is_captain_choose": "1" if n % 3 == 0 else "0"}
                              for n, e in enumerate(self.etfs())]}

    def holdings_of(self, etf, day):
        """[(stock, weight percent)] of an ETF on a day, heaviest first."""
        rng = _rng(self.market.seed, "etfHoldings", etf.symbol)
        pool = [i for i in self.stocks() if i.market == "TWSE"]
        size = 50 if etf.symbol == "0050" else rng.randrange(20, 50)
        picks = sorted(pool, key=lambda i: -i.shares * i.base)[:size] if etf.symbol in ("0050", "006208") \
            else rng.sample(pool, size)
        value = {i.symbol: i.shares * self.market.reference(i, day) for i in picks}
        total = sum(value.values()) or 1
        return sorted(((i, value[i.symbol] * 100.0 / total) for i in picks), key=lambda p: -p[1])

    def etf_equity(self, symbol):
        """Two snapshots of an ETF's constituents, the earlier first (`sort` the day, `YYYYMMDD`): the
        previous trading day's lacks two of today's stocks and holds two that today's does not."""
        etf = self.stock(symbol, ("etf",))
        if etf is None:
            return self.not_found("unknown ETF")
        day = self.today()
        today = [i for i, _ in self.holdings_of(etf, day)]
        rng = _rng(self.market.seed, "etfEquity", etf.symbol, day)
        added = rng.sample(today, min(2, len(today)))
        outside = [i for i in self.stocks() if i.market == "TWSE" and i not in today]
        removed = rng.sample(outside, min(2, len(outside)))
        earlier = [i for i in today if i not in added] + removed
        snapshots = ((calendar.previous_trading_day(day), earlier), (day, today))
        return 200, {"data": [{"sort": _date8(d), "list": [{"stock_code": i.symbol, "stock_name": i.name} for i in s]}
                              for d, s in snapshots]}

    def etfs_holding(self, inst, day):
        """[(ETF, weight percent)] of the ETFs whose holdings include the stock."""
        out = []
        for etf in self.etfs():
            weight = dict((i.symbol, w) for i, w in self.holdings_of(etf, day)).get(inst.symbol)
            if weight is not None:
                out.append((etf, weight))
        return out

    def etf_holdings(self, args):
        """Rows of nine columns: date, ETF, stock, name, the stock's industry, unit, shares, weight,
        change of the weight."""
        etf = self.stock(args[0], ("etf",)) if args else None
        if etf is None:
            return None
        day = self.today()
        previous = dict((i.symbol, w) for i, w in self.holdings_of(etf, calendar.previous_trading_day(day)))
        rows = []
        for inst, weight in self.holdings_of(etf, day):
            shares = int(etf.shares * weight / 100 / max(self.market.reference(inst, day), 1))
            rows.append([day.strftime("%Y/%m/%d"), etf.symbol, inst.symbol, inst.name, inst.industry_name, "股",
                         str(shares), "%.2f" % weight, "%.2f" % (weight - previous.get(inst.symbol, weight))])
        return rows

    def fund_holdings(self, args):
        """Rows of six columns, newest month first: month, fund, shares, change, percent of the fund,
        percent of the company."""
        inst = self.stock(args[0], ("stock",)) if args else None
        if inst is None:
            return None
        months = max(1, min(int(args[1]) if len(args) > 1 and args[1].isdigit() else 3, 24))
        rng = _rng(self.market.seed, "funds", inst.symbol)
        funds = rng.sample(FUND_NAMES, rng.randrange(2, 6))
        rows = []
        holders = self.etfs_holding(inst, self.today())
        month = self.today().replace(day=1)
        for _ in range(months):
            month = (month - datetime.timedelta(days=1)).replace(day=1)
            for etf, weight in holders:
                r = _rng(self.market.seed, "funds", inst.symbol, etf.symbol, month)
                shares = int(etf.shares * weight / 100 / max(self.market.reference(inst, self.today()), 1))
                rows.append([month.strftime("%Y%m"), etf.name, str(shares), str(r.randrange(-2000, 2000) * 1000),
                             "%.2f" % weight, "%.3f" % (shares * 100.0 / inst.shares)])
            for fund in funds:
                r = _rng(self.market.seed, "funds", inst.symbol, fund, month)
                shares = r.randrange(50, 20000) * 1000
                rows.append([month.strftime("%Y%m"), fund, str(shares), str(r.randrange(-2000, 2000) * 1000),
                             "%.2f" % r.uniform(0.1, 9), "%.3f" % (shares * 100.0 / inst.shares)])
        return rows

    # ----- strategy data sets and screening lists -----
    def strategy(self, code):
        now = self.now()
        day = self.today()
        rng = _rng(self.market.seed, "strategy", code, day)
        stocks = self.stocks()
        if code in ("TUKS-10024b", "TUKS-10025b"):
            return 200, {"Data": self.net_sell_buy(0 if code == "TUKS-10024b" else 1)}
        if code == "TUKS-10030b":
            # Stocks that ETFs hold, so that the ETF page finds their holders.
            held = sorted({i.symbol: i for e in self.etfs() for i, _ in self.holdings_of(e, day)}.values(),
                          key=lambda i: i.symbol)
            return 200, {"Data": [[i.symbol, i.name, _date8(day)] for i in rng.sample(held, min(15, len(held)))]}
        if code == "TUKS-10031b":
            return 200, {"Data": [[e.symbol, e.name, _date8(day)] for e in self.etfs()]}
        rows = []
        for n, inst in enumerate(rng.sample(stocks, 12)):
            q = self.market.quote(inst, now)
            fourth = str((3, 5, 10)[n % 3]) if code in NUMBERED_STRATEGIES else "BS"[n % 2]
            rows.append([inst.symbol, inst.name, _date8(day), fourth, fmt_price(inst, q["price"])])
        return 200, {"Data": rows}

    def net_sell_buy(self, group):
        """The ten stocks the foreign investors (group 0) or the trusts (1) bought most on the newest day
        whose institutional rows are out, then the ten they sold most, by the net lots of those rows:
        date, rank, symbol, side, the net lots (the ranking value), the change in percent as the quotes
        show it, the net lots again (the buying less the selling), and the lots traded on the nets' day
        and its price."""
        now, day = self.now(), chips_sets.published_day(self._sets)
        nets = []
        for inst in self.stocks():
            bar = chips_sets.shown_bar(self._sets, inst, day, now)
            if bar is not None:
                buy, sell = chips_sets.institution_trades(self._sets, inst, bar)[group]
                nets.append((buy - sell, inst, bar))
        rows = []
        for side, picked in (("B", sorted(nets, key=lambda n: (-n[0], n[1].symbol))[:10]),
                             ("S", sorted(nets, key=lambda n: (n[0], n[1].symbol))[:10])):
            for rank, (net, inst, bar) in enumerate(picked, start=1):
                q = self.market.shown_quote(inst, now)
                rows.append([day.strftime("%Y/%m/%d"), str(rank), inst.symbol, side, str(net), "%.2f" % self.change(q),
                             str(net), str(bar.volume), fmt_price(inst, bar.close)])
        return rows

    def cow_bear(self, kind):
        if kind not in ("206", "202"):
            return self.not_found("unknown type")
        rng = _rng(self.market.seed, "cowbear", kind, self.today())
        return 200, {"data": [{"symbol": i.symbol, "name": i.name} for i in rng.sample(self.stocks(), 8)]}

    def by_change(self):
        now = self.now()
        return sorted(((self.change(self.market.shown_quote(i, now)), i.symbol) for i in self.stocks()), reverse=True)

    def strong_weak(self, strong):
        rows = self.by_change()
        picked = rows[:10] if strong else list(reversed(rows[-10:]))
        return 200, {"symbols": [s for _, s in picked]}

    def tech_long(self):
        """Stocks whose price is above their five-day average close."""
        now = self.now()
        out = []
        for inst in self.stocks():
            bars = self.market.day_bars(inst, 6, now)
            if len(bars) == 6 and bars[-1].close > sum(b.close for b in bars[:-1]) / 5:
                out.append(inst.symbol)
        return 200, {"symbols": out[:20]}

    def volume_keltner(self, long):
        rng = _rng(self.market.seed, "keltner", long, self.today())
        return 200, {"symbols": [i.symbol for i in rng.sample(self.stocks(), 8)]}

    def tpex_volume_filter(self, long):
        now = self.now()
        otc = [(self.market.shown_quote(i, now), i) for i in self.stocks() if i.market == "OTC"]
        busy = sorted(otc, key=lambda p: -p[0]["total"])[:len(otc) // 2]
        return 200, {"symbols": [i.symbol for q, i in busy if (self.change(q) >= 0) == long]}

    def stock_futures_ranking(self):
        now = self.now()
        futures = [f for f in self.market.of_kind("future") if f.symbol != "TXF"]
        futures.sort(key=lambda f: -self.market.quote(f, now)["total"])
        # The contract of the current month: the product code, the month's letter (A for January) and
        # the year's last digit.
        day = self.today()
        contract = "%s%d" % ("ABCDEFGHIJKL"[day.month - 1], day.year % 10)
        return 200, {"data": [{"stock": f.symbol + contract, "symbol": f.symbol + contract} for f in futures]}

    def turnover_ranking(self):
        now = self.now()
        rows = []
        for inst in self.stocks():
            q = self.market.quote(inst, now)
            rows.append((-q["total"] * q["price"], inst.symbol))
        return 200, {"data": [{"symbol": s} for _, s in sorted(rows)[:20]]}

    # ----- price-volume distribution -----
    def _levels(self, inst, bars, on_ticks=False):
        """{"price": [...], "volume": [...]}: each bar's volume spread over its range in ten steps (each
        step's price rounded to the tick grid with on_ticks)."""
        volumes = {}
        for bar in bars:
            steps = 10
            for k in range(steps + 1):
                price = bar.low + (bar.high - bar.low) * k / steps
                if on_ticks:
                    price = round_tick(inst.ticks, price)
                key = fmt_price(inst, price)
                volumes[key] = volumes.get(key, 0) + bar.volume // (steps + 1)
        prices = sorted(volumes, key=float, reverse=True)
        return {"price": prices, "volume": [str(volumes[p]) for p in prices]}

    def price_volume(self, symbol):
        inst = self.stock(symbol)
        if inst is None:
            return self.not_found()
        # The ranges count the days before today (the client adds today's own lots): "pre2Sum" the two
        # trading days before it, up to "pre239Sum"; prices on the stock's tick grid.
        now = self.now()
        today = self.market.market_day(now)
        bars = [b for b in self.market.day_bars(inst, 240, now) if b.date < today]
        return 200, {name: self._levels(inst, bars[-(days - 1):], True) for name, days in PRICE_VOLUME_WINDOWS}

    def day_price_volume(self, symbol, date, days):
        inst, last = self.stock(symbol), _parse_day(date)
        if inst is None or last is None or not days.isdigit():
            return self.not_found()
        count = max(1, min(int(days), 240))
        bars = [b for b in self.market.day_bars(inst, count + 30, self.now()) if b.date <= last][-count:]
        data = []
        for bar in bars:
            day = self._levels(inst, [bar])
            day["date"] = _date8(bar.date)
            data.append(day)
        return 200, {"data": data}

    def last_average_volume(self, symbol):
        inst = self.stock(symbol)
        if inst is None:
            return self.not_found()
        # The finished days before the current one (before the open its day has no bar yet).
        bars = self.market.day_bars(inst, 21, self.now())
        closed = [b for b in bars if b.date < self.today()] or bars
        average = lambda n: sum(b.volume for b in closed[-n:]) // max(1, len(closed[-n:]))
        return 200, {"symbol": inst.symbol, "avgVolume5": str(average(5)), "avgVolume20": str(average(20)),
                     "lastVolume": str(closed[-1].volume)}

    # ----- news -----
    def news_page_url(self, item):
        """The simulator's own page of a news item (served under the files service)."""
        base = self.ctx.endpoints.get("https", "") + self.ctx.mounts.services["files"]
        return base.rstrip("/") + "/news/" + item + ".html"

    def news(self, category, count):
        if category == "all":
            subjects = self.stocks()
        else:
            inst = self.stock(category)
            if inst is None:
                return 200, {"Data": []}
            subjects = [inst]
        count = max(0, min(int(count) if count.isdigit() else 50, 300))
        now = self.now()
        rng = _rng(self.market.seed, "news", category, now.date())
        rows = []
        moment = now.replace(second=0, microsecond=0)
        for n in range(count):
            inst = rng.choice(subjects)
            moment -= datetime.timedelta(minutes=rng.randrange(3, 40))
            item = "N%s%04d" % (_date8(moment), n)
            rows.append([item, "%s %s" % (inst.name, rng.choice(NEWS_TOPICS)), self.news_page_url(item),
                         rng.choice(NEWS_SOURCES), stamp14(moment)])
        return 200, {"Data": rows}

    # ----- minute bars (bare arrays, oldest first) -----
    def _bars_json(self, inst, bars, stock=True):
        return [kbar_json(inst, b, stock) for b in bars]

    def today_bars(self, symbol):
        inst = self.stock(symbol)
        if inst is None:
            return self.not_found()
        return 200, self._bars_json(inst, self.market.minute_bars(inst, 1, self.now()))

    def _history(self, inst, period, days):
        now, today = self.now(), self.today()
        out = []
        day = today
        back = []
        for _ in range(days - 1):
            day = calendar.previous_trading_day(day)
            back.append(day)
        for d in reversed(back):
            out.extend(self.market.minute_bars(inst, period, day=d))
        out.extend(self.market.minute_bars(inst, period, now))
        return out

    @staticmethod
    def _period(text):
        return int(text) if text.isdigit() and 0 < int(text) <= 240 else None

    def bar_history(self, period, symbol):
        inst, p = self.stock(symbol, ("stock", "etf", "index")), self._period(period)
        if inst is None or p is None:
            return self.not_found()
        bars = self._history(inst, p, 1 if p < 5 else 3 if p < 30 else 10)
        if inst.kind == "index":
            return 200, self._index_bars_json(inst, bars)
        return 200, self._bars_json(inst, bars)

    def _index_bars_json(self, inst, bars):
        """An index's minute bars whose amounts are the steps of the day's running amount as the index
        stream figures it (each tick's volume at its own value, added up), so that a day's minutes add
        up to the stream's amount."""
        unit, out, day, running = self.market._unit(inst), [], None, 0
        for bar in bars:
            if bar["_time"].date() != day:
                day, running = bar["_time"].date(), 0
            now = int(bar["_day_amount"] * unit)
            out.append(index_kbar_json(inst, dict(bar, _amount=now - running)))
            running = now
        return out

    def recent_bars(self, period, symbol, count):
        inst, p = self.stock(symbol), self._period(period)
        if inst is None or p is None or not count.isdigit():
            return self.not_found()
        bars = self._history(inst, p, 10)
        return 200, self._bars_json(inst, bars[-int(count):] if int(count) else [])

    def night_session(self):
        """The index future's after-hours session that is current or last ended."""
        txf = self.market.get("TXF")
        session, secs = self.market.night_session(txf, self.now())
        return txf, session, session.count_at(secs)

    def txf_bars(self, period, after_hours):
        p = self._period(period)
        if p is None:
            return self.not_found("unknown period")
        if after_hours:
            txf, session, n = self.night_session()
            bars = self.market.minute_bars_of(txf, session, n, p)
        else:
            txf = self.market.get("TXF")
            session, secs = self.market.day_session(txf, self.now())
            bars = self.market.minute_bars_of(txf, session, session.count_at(secs), p)
        return 200, self._bars_json(txf, bars, False)

    # ----- trade details -----
    def match_details(self, symbol):
        """The day's trade details of a stock, an ETF or a bond as a bare array of texts (the stream's
        detail form): the client takes the day's open from its first trade."""
        inst = self.stock(symbol, ("stock", "etf", "bond"))
        if inst is None:
            return self.not_found()
        q = self.market.quote(inst, self.now())
        trades = self.market.trades_between(inst, q["session"], 0, q["count"])
        big = self.texts[161]
        return 200, [match_text(self.market, inst, q, t, big) for t in trades]

    def sell_buy_details(self, symbol):
        inst = self.stock(symbol, ("stock", "etf", "bond"))
        if inst is None:
            return self.not_found()
        return 200, sell_buy(inst, self.market.quote(inst, self.now()))

    def txf_details(self, after_hours):
        if after_hours:
            txf, session, n = self.night_session()
            q = self.market.quote_at(txf, session, n)
        else:
            txf = self.market.get("TXF")
            q = self.market.quote(txf, self.now(), regular=True)
        trades = self.market.trades_between(txf, q["session"], 0, q["count"])
        return 200, [match_text(self.market, txf, q, t) for t in trades]

    # ----- rise/fall statistics: bare arrays of 24 entries -----
    @staticmethod
    def _band_of(change):
        # An unchanged stock neither rises nor falls: it is in no band.
        if change == 0:
            return None
        for n, (_, low, high) in enumerate(UP_DOWN_BANDS):
            if (low <= change < high) if low >= 0 else (low < change <= high):
                return n
        return None

    def _bands_at(self, moment):
        out = [[] for _ in UP_DOWN_BANDS]
        for inst in self.stocks():
            n = self._band_of(self.change(self.market.shown_quote(inst, moment)))
            if n is not None:
                out[n].append(inst.symbol)
        return out

    def _trend(self, day, last_minute):
        """Per band, [hhmm, count] for every minute from 09:00 to the last one, read from each stock's
        session at the minute's end."""
        counts = [[0] * (last_minute + 1) for _ in UP_DOWN_BANDS]
        for inst in self.stocks():
            session = self.market.session(inst, day)
            ref = self.market.quote_at(inst, session, 0)["reference"]   # none for a stock quoted without
            for minute in range(last_minute + 1):
                n = session.count_at(9 * 3600 + minute * 60)
                price = session.prices[n - 1] if n else ref
                band = self._band_of((price - ref) * 100.0 / ref if ref else 0.0)
                if band is not None:
                    counts[band][minute] += 1
        return [[["%02d%02d" % divmod(9 * 60 + minute, 60), str(c)] for minute, c in enumerate(band)] for band in counts]

    def up_down(self, kind):
        now = self.now()
        labels = [label for label, _, _ in UP_DOWN_BANDS]
        if kind == "trend":
            # The minutes of the exchange's day: from its 08:25 reset until its open, none (as its
            # counts, against the last session's close, are none).
            day = self.market.exchange_day(now)
            start = datetime.datetime.combine(day, datetime.time(9, 0))
            end = min(now, datetime.datetime.combine(day, datetime.time(13, 30)))
            if end < start:
                return 200, labels + [[] for _ in UP_DOWN_BANDS]
            return 200, labels + self._trend(day, int((end - start).total_seconds()) // 60)
        bands = self._bands_at(now)
        if kind == "count":
            return 200, labels + [str(len(b)) for b in bands]
        return 200, labels + [[{"symbol": s} for s in b] for b in bands]

    # ----- large-trade power and warrants -----
    def large_trading(self, symbol, running=False):
        """Per minute the bought and sold lots of big (text 161, 50 lots and more), middle (162, 10
        to 49) and small (163) trades and of odd lots (168), all from the day's tick list; block trades
        (167, which would join the big ones) are not among its trades, so their array stays empty.
        With running set (the Brix edition's power), every minute with trades carries the day's
        totals so far of every group, so its last minute holds the whole day's shares."""
        inst = self.stock(symbol)
        if inst is None:
            return self.not_found()
        q = self.market.quote(inst, self.now())
        session = q["session"]
        minutes = {}
        for moment, price, volume, total, buy, seq in self.market.trades_between(inst, session, 0, q["count"]):
            secs = self.market.seconds_of(moment, session.day)
            minute = secs // 60 if secs % 60 == 0 and secs >= session.close_time else secs // 60 + 1
            group = 161 if volume >= 50 else 162 if volume >= 10 else 163
            cell = minutes.setdefault(minute, {})
            for g in (group, 168) if volume % 7 == 0 else (group,):
                pair = cell.setdefault(g, [0, 0])
                pair[0 if buy else 1] += volume
        t = self.texts
        out = {t[g]: [] for g in (161, 162, 163, 168, 167)}
        date = _date8(session.day)
        sums = {g: [0, 0] for g in (161, 162, 163, 168, 167)}
        for minute in sorted(minutes):
            hhmm = "%02d%02d" % divmod(minute - 1, 60)
            cell = minutes[minute]
            for g in sorted(cell):
                sums[g][0] += cell[g][0]
                sums[g][1] += cell[g][1]
            shown = {g: sums[g] for g in sums if sums[g] != [0, 0]} if running else cell
            for g, (bought, sold) in sorted(shown.items()):
                out[t[g]].append({"date": date, "hhmm": hhmm, "buy": str(bought), "sell": str(sold)})
        return 200, out

    def warrants(self, symbol):
        inst = self.stock(symbol, ("stock",))
        if inst is None:
            return self.not_found()
        rng = _rng(self.market.seed, "warrants", inst.symbol)
        out = []
        for n in range(rng.randrange(0, 7)):
            call = n % 3 != 2
            out.append({"coid": "%02d%04d" % (rng.randrange(3, 8), rng.randrange(1000, 9999)),
                        "tsenm_c": "%s%s%02d" % (inst.name[:2], "購" if call else "售", n + 1),
                        "wartp_type": self.texts[8222] if call else "認售"})
        return 200, {"data": out}

    # ----- institutional ranking table -----
    def legal_ranking(self, args):
        """Per investor group (q foreign, f trusts, d dealers, t the three together), side and period
        the five stocks it bought or sold most, summed from the stocks' institutional rows over the
        period's trading days up to the newest whose rows are out (the date of every row), as rows:
        symbol, rank, date, net lots (negative when sold), side, period, group."""
        day = chips_sets.published_day(self._sets)
        longest = max(LEGAL_PERIODS)
        daily = {}
        for inst in self.stocks():
            bars = chips_sets.published_bars(self._sets, inst, longest)
            # Per day, newest first: the nets of the three groups.
            daily[inst.symbol] = [[buy - sell for buy, sell in chips_sets.institution_trades(self._sets, inst, bar)]
                                  for bar in reversed(bars)]
        rows = []
        for n, group in enumerate(LEGAL_GROUPS):
            for period in LEGAL_PERIODS:
                nets = {symbol: sum(sum(d) if group == "t" else d[n] for d in days[:period])
                        for symbol, days in daily.items()}
                for side in LEGAL_SIDES:
                    order = sorted(nets.items(), key=lambda kv: (-kv[1], kv[0]) if side == "B" else (kv[1], kv[0]))
                    for rank, (symbol, lots) in enumerate(order[:5], start=1):
                        rows.append([symbol, str(rank), day.strftime("%Y/%m/%d"), str(lots), side, str(period), group])
        return rows
