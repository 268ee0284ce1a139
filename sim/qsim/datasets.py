"""The market-data centre's REST side: "auth", the numbered data sets under "api/data/" and the
reference endpoints of the login road (broker table, trading-day flag, non-trading days)."""
import datetime
import math
import random

from . import bonds, calendar, chips_sets, company, company_sets, destinations, fundamental_sets, kline_sets, market_api, routes_market
from .feeds import fmt_price
from .market import DayBar


def _date(day):
    return day.strftime("%Y/%m/%d")


def _day_key(text):
    """"YYYYMMDD" of a date written with or without separators; empty for anything else."""
    digits = text.replace("/", "").replace("-", "")
    return digits if len(digits) == 8 and digits.isdigit() else ""


def valuation(market, inst, now):
    """A stock's valuation by the company model at the live close (the day's last trade; the
    reference before the first): the trailing four quarters' earnings per share, the P/E on them
    (0 for a loss), the cash yield of the distributions that went ex in the last year, the P/B, the
    trailing return on equity in percent and the price. Every page that shows one of them (the
    valuations, the gene and screening rows, the comparison) takes it from here."""
    today = market.market_day(now)
    c = company.of(market, inst)
    k = company.latest_reported(today)
    eps = c.trailing_eps(k)
    price = market.quote(inst, now)["price"] or market.reference(inst, today)
    year_ago = today - datetime.timedelta(days=365)
    cash = sum(d.cash for d in c.distributions(today) if year_ago < d.ex <= today)
    book = c.book_value(k)
    equity = c.quarter(k)["equity_parent"]
    return {"eps": eps, "per": price / eps if eps > 0 else 0.0, "yield": cash * 100 / price if price else 0.0,
            "pbr": price / book if book > 0 else 0.0, "price": price,
            "roe": c.trailing(k, "parent") * 100 / equity if equity > 0 else 0.0, "k": k}


class DataSets:
    def __init__(self, ctx):
        self.ctx = ctx
        self.market = ctx.market
        self.sets = {
            "BU25-14693b": self.master_list, "BU25-15023b": self.stock_markets, "BU1-10015b": self.etf_list,
            "E4-13028b": self.stock_futures, "BU1-12734b": self.flag_list("disposal", 3),
            "BU1-12995b": self.flag_list("insplit", 3), "BU1-12735b": self.flag_list("fulldelivery", 2),
            "BU1-13277b": self.flag_list("suspended", 1), "D6-12981b": self.flag_list("attention", 5),
            "BU1-14955b": self.flag_list("daytrade", 4), "BU1-10009b": self.valuations,
            "BU1-10037b": self.convertible_bonds, "BU1-14399b": self.bond_supplement,
            "BU1-10042a": self.bond_data,
            "BU1-10001a": self.kline("D"), "BU1-12181a": self.kline("W"), "BU1-12179a": self.kline("M"),
        }
        # REST endpoints beyond the data sets: (method, path) -> (route name, handler); a handler
        # takes the path segments after its path, the query and the body text and returns the reply
        # document, or None for 404.
        self.endpoints = {}
        self._texts = None
        for module in (kline_sets, chips_sets, fundamental_sets, company_sets, market_api, routes_market):
            module.register(self)

    def text(self, key, default=""):
        """A text of the client's string table (the language the client shows), or the default."""
        if self._texts is None:
            self._texts = destinations.read_string_table(self.ctx.options.strings)
        return self._texts.get(key) or default

    def add_endpoint(self, method, path, name, handler):
        self.endpoints[(method, path)] = (name, handler)

    def endpoint(self, method, rest):
        """(route name, handler, trailing segments) of the longest registered path that begins
        `rest`, or None. A path registered only for other methods answers 405."""
        parts = rest.split("/")
        for n in range(len(parts), 0, -1):
            path = "/".join(parts[:n])
            hit = self.endpoints.get((method, path))
            if hit:
                return hit[0], hit[1], parts[n:]
            other = next((h for (m, p), h in self.endpoints.items() if p == path), None)
            if other:
                return other[0], lambda *_: (405, {"message": "method not allowed"}), parts[n:]
        return None

    def today(self):
        return self.market.market_day(self.ctx.clock.now())

    def stocks(self, etfs=True):
        kinds = ("stock", "etf") if etfs else ("stock",)
        return self.market.of_kind(*kinds)

    # ----- data sets; each returns the "Data" rows, or None for an unknown symbol -----
    def dataset(self, code, args):
        maker = self.sets.get(code)
        if maker is None:
            return None
        return maker(args)

    def master_list(self, args):
        rows = []
        for i in self.stocks():
            rows.append([i.symbol, i.name, i.industry_code, i.industry_name, i.classify_code, i.classification,
                         str(i.shares), str(i.common), i.listing_date, "10", i.group, i.concepts])
        return rows

    def stock_markets(self, args):
        day = _date(self.today())
        return [{"stockNo": i.symbol, "stockName": i.name, "updateTime": day, "isListed": str(i.listed),
                 "isEtf": str(i.is_etf)} for i in self.stocks()]

    def _return(self, inst, days, now):
        """The return in percent over the last `days` sessions to the exchange's day (Market.move),
        as the quotes' change is over one."""
        price, base, _ = self.market.move(inst, days, now)
        return (price - base) * 100.0 / base if base else 0.0

    def etf_list(self, args):
        rows = []
        now = self.ctx.clock.now()
        for i in self.market.of_kind("etf"):
            bars = self.market.day_bars(i, 1, now)
            last = bars[-1].close if bars else i.base
            row = {"stockNo": i.symbol, "stockName": i.name, "issuer": i.name[:2] + "投信",
                   "listingDate": "2010/01/04", "category": "國內成分證券ETF", "trackingIndex": i.name + "指數",
                   "size": str(i.shares // 1000), "nav": "%.2f" % (last * 0.998), "price": fmt_price(i, last),
                   "premium": "0.20", "fee": "0.32", "dividendYield": "3.80", "currency": "TWD",
                   "units": str(i.shares), "holders": str(i.shares // 50000), "beta": "0.98"}
            for name, days in (("daily", 1), ("weekly", 5), ("monthly", 21), ("quarterly", 63), ("annual", 250)):
                row[name] = "%.2f" % self._return(i, days, now)
            rows.append(row)
        return rows

    def stock_futures(self, args):
        rows = []
        for f in self.market.of_kind("future"):
            under = self.market.get(f.underlying)
            if under is None or under.kind == "index":
                continue
            rows.append({"commodityCode": f.symbol, "stockNo": under.symbol, "stockName": under.name,
                         "futureName": f.name})
        return rows

    def flag_list(self, name, count):
        def rows(args):
            rng = random.Random("%s:flags:%s:%s" % (self.market.seed, name, self.today().isoformat()))
            picks = rng.sample([i for i in self.stocks(etfs=False) if i.market in ("TWSE", "OTC")], count)
            day = self.today()
            out = []
            for n, inst in enumerate(picks):
                start = calendar.previous_trading_day(day)
                end = day + datetime.timedelta(days=10)
                extra = ("1" if n < count - 1 else "0") if name == "insplit" else "%s" % name
                out.append({"stockNo": inst.symbol, "stockName": inst.name, "startDate": _date(start),
                            "endDate": _date(end), "note": extra})
            return out
        return rows

    def valuations(self, args):
        """Per stock its valuation of the company model at the live close (valuation)."""
        wanted = args[0] if args else ""
        now, today = self.ctx.clock.now(), self.today()
        out = []
        for inst in self.stocks(etfs=False):
            if wanted and wanted != inst.symbol:
                continue
            v = valuation(self.market, inst, now)
            out.append({"stockNo": inst.symbol, "stockName": inst.name, "date": _date(today),
                        "per": "%.2f" % v["per"], "yield": "%.2f" % v["yield"], "pbr": "%.2f" % v["pbr"],
                        "eps": "%.2f" % v["eps"]})
        if wanted and not out:
            return None
        return out

    def bond_book(self):
        return bonds.book(self.market, self.ctx.clock.now())

    def convertible_bonds(self, args):
        """The bond table, one row per bond of the bond model (members in the order the client reads
        them by position): its terms and dates, the conversion price fixed at pricing with the premium
        it was fixed at over the stock's close ("premiumRate", an issue term), the last close, the
        change and the volumes at the moment asked, and the balance at the last month's end."""
        book = self.bond_book()
        rows = []
        for t in book.all():
            b, under = t.bond, t.stock
            q = book.quotes(t)[0]
            volume, mean = book.volumes(t)
            reference = q["reference"]
            rows.append({
                "cbId": b.symbol, "stockId": under.symbol, "stockName": under.name, "cbName": b.name,
                "tcri": t.tcri, "issueType": t.issue_type,
                "amount": str(t.amount), "issuePeriod": str(t.term),
                "issuePrice": "%.2f" % t.issue_price, "issueBroker": t.broker,
                "approvalDate": _date(t.board),
                "premiumRate": "%.2f" % book.issue_premium(t),
                "conversionPrice": "%.1f" % book.conversion_price(t),
                "existance": "%.2f" % t.years_left(), "sellBack": "%.2f" % t.put_price,
                "receiveDate": _date(t.receive), "effectiveDate": _date(t.effective),
                "inquiryBidDateBegin": _date(t.bidding_begin),
                "inquiryBidDateEnd": _date(t.bidding_end),
                "listingDate": _date(t.listing),
                "dismantlingDate": _date(t.conversion_start), "expiryDate": _date(t.expiry),
                "market": "TPEx", "lastClose": fmt_price(b, reference),
                "spreadRate": "%.2f" % ((q["price"] - reference) * 100 / reference if t.listed and reference else 0.0),
                "volume": str(volume), "volume5Davg": "%.1f" % mean,
                "revoke": "0", "endMonthBalance": str(t.month_end_remaining_lots() * bonds.LOT_FACE // bonds.AMOUNT_UNIT),
                "minBidPrice": "%.2f" % t.min_bid, "maxBidPrice": "%.2f" % t.max_bid,
                "avgBidPrice": "%.2f" % t.avg_bid, "startStopingConversion": "",
                "endStopingConversion": "",
            })
        return rows

    def bond_supplement(self, args):
        """The bond update rows: the same bonds' issue figures as the table's, the conversion price in
        force, the shares converted so far and the lots outstanding."""
        book = self.bond_book()
        rows = []
        for t in book.all():
            b, under = t.bond, t.stock
            conversion = book.conversion_price(t)
            converted = t.converted_lots()
            row = {"cbId": b.symbol, "cbName": b.name, "stockId": under.symbol, "stockName": under.name,
                   "market": "TPEx", "issueDate": _date(t.issued), "listingDate": _date(t.listing),
                   "expiryDate": _date(t.expiry), "couponRate": "0", "faceValue": str(bonds.LOT_FACE),
                   "issuePrice": "%.2f" % t.issue_price, "conversionPrice": "%.1f" % conversion,
                   "putDate": "", "putPrice": "", "callDate": "",
                   "conversionShares": str(int(converted * bonds.LOT_FACE / conversion)),
                   "balance": str(t.remaining_lots()),
                   "status": "正常", "refPrice": fmt_price(b, self.market.shown_quote(b)["reference"]),
                   "guarantor": "", "issueAmount": str(t.amount)}
            rows.append(row)
        return rows

    def bond_data(self, args):
        symbol = args[0] if args else ""
        bond = self.market.get(symbol)
        if bond is None or bond.kind != "bond":
            return None
        bars = self.market.day_bars(bond, min(int(args[1]) if len(args) > 1 and args[1].isdigit() else 60, 999))
        # A bond trades from its listing day on (the bond model's), none before it is listed.
        listing = self.bond_book().get(symbol).listing
        bars = [b for b in bars if b.date >= listing]
        return [{"date": _date(b.date), "open": fmt_price(bond, b.open), "high": fmt_price(bond, b.high),
                 "low": fmt_price(bond, b.low), "close": fmt_price(bond, b.close), "volume": str(b.volume)}
                for b in reversed(bars)]

    # ----- K-line data sets: positional rows of texts, newest bar first -----
    # Columns the client reads, per period (day, week, month): the date (eight digits), open, high,
    # low, close, volume in lots, the traded amount in millions, the change and its rate; day bars
    # their moving averages and day-trade lots, week and month bars the net buying of the main force
    # and the three institutional investors. The day-trade lots and the net buying are after-close
    # figures (chips_sets.published_day): a day's are empty until they are out, and a week or month
    # holds those of its days that are out (empty while none is).
    KLINE_HISTORY = {"D": 999, "W": 520, "M": 240}   # the most bars a set answers
    MOVING_AVERAGES = (5, 10, 20, 60)                 # days of the day rows' averages (columns 23 to 26)
    KLINE_LAYOUT = {
        "D": {"width": 53, "date": 0, "ohlc": 3, "volume": 7, "change": 8, "amount": 22, "chips": None},
        "W": {"width": 38, "date": 0, "ohlc": 3, "volume": 7, "change": 8, "amount": 31, "chips": 22},
        "M": {"width": 39, "date": 1, "ohlc": 4, "volume": 8, "change": 9, "amount": 32, "chips": 23},
    }

    def kline(self, period):
        layout = self.KLINE_LAYOUT[period]

        def rows(args):
            inst = self.market.get(args[0]) if args else None
            if inst is None:
                return None
            count = int(args[1]) if len(args) > 1 and args[1].isdigit() else 999
            count = max(1, min(count, self.KLINE_HISTORY[period]))
            now = self.ctx.clock.now()
            published = chips_sets.published_day(self, now)
            history = max(self.MOVING_AVERAGES) if period == "D" else 1
            bars = (self.market.day_bars(inst, count + history, now) if period == "D"
                    else self.market.period_bars(inst, period, count + 1, now))
            out = []
            for i in range(len(bars) - 1, max(-1, len(bars) - 1 - count), -1):
                bar = bars[i]
                prev = bars[i - 1].close if i > 0 else bar.open
                row = ["0"] * layout["width"]
                row[layout["date"]] = bar.date.strftime("%Y%m%d")
                if layout["date"] == 0:
                    row[1], row[2] = inst.symbol, inst.name
                else:
                    row[0], row[2] = inst.symbol, inst.name
                o = layout["ohlc"]
                row[o:o + 4] = [fmt_price(inst, v) for v in (bar.open, bar.high, bar.low, bar.close)]
                row[layout["volume"]] = str(bar.volume)
                change = bar.close - prev
                row[layout["change"]] = fmt_price(inst, change)
                row[layout["change"] + 1] = "%.2f" % (change * 100.0 / prev if prev else 0.0)
                row[layout["amount"]] = "%.2f" % (bar.amount / 1e6)
                if period == "D":
                    # The day's 5, 10, 20 and 60-day averages of the close (over the days there are),
                    # and for a stock the lots traded by day traders.
                    for column, days in zip(range(23, 27), self.MOVING_AVERAGES):
                        closes = [b.close for b in bars[max(0, i - days + 1):i + 1]]
                        row[column] = "%.2f" % (sum(closes) / len(closes))
                    if inst.kind in ("stock", "etf"):
                        row[49] = str(int(bar.volume * company.of(self.market, inst).day_trade_share(bar.date))) \
                            if bar.date <= published else ""
                chips = self._published_part(inst, period, bar, published, now) if layout["chips"] is not None else None
                if chips is not None:
                    rng = random.Random("%s:chips:%s:%s:%s" % (self.market.seed, inst.symbol, period, chips.date))
                    net = [int(rng.gauss(0, chips.volume * 0.05)) for _ in range(4)]
                    row[layout["chips"]:layout["chips"] + 5] = [str(sum(net[:3]))] + [str(v) for v in net]
                    if inst.kind == "index":
                        # An index's week and month rows follow the amount with the three
                        # institutions' net buying in hundred millions.
                        a = layout["amount"]
                        row[a + 1:a + 4] = [str(int(v * self.market._unit(inst) * chips.close / 1e8)) for v in net[:3]]
                elif layout["chips"] is not None:
                    row[layout["chips"]:layout["chips"] + 5] = [""] * 5
                    if inst.kind == "index":
                        row[layout["amount"] + 1:layout["amount"] + 4] = [""] * 3
                out.append(row)
            return out
        return rows

    def _published_part(self, inst, period, bar, published, now):
        """The days of a week or month bar whose after-close figures are out, as one bar (dated by the
        last of them), or None while none is: only the newest bar can hold a day that is not."""
        if bar.date <= published:
            return bar
        key = (lambda d: d.isocalendar()[:2]) if period == "W" else (lambda d: (d.year, d.month))
        days = [b for b in self.market.day_bars(inst, 25, now) if b.date <= published and key(b.date) == key(bar.date)]
        if not days:
            return None
        return DayBar(days[-1].date, days[0].open, max(b.high for b in days), min(b.low for b in days), days[-1].close,
                      sum(b.volume for b in days), sum(b.amount for b in days))

    # ----- broker endpoints (POST, their data in the path and the query) -----
    BRANCH_ABSENT = 0.25   # the share of days a branch does not trade a stock
    BRANCH_SPREAD = 1.2    # how unevenly a day's trading falls on the branches (lognormal sigma)

    def _broker(self, broker_id):
        for entry in self.market.brokers():
            if entry[:4] == broker_id[:4]:
                return entry
        return None

    def _branch_draws(self, inst, day):
        """{branch entry: (its share of the day's buying, of the day's selling, where in the day's
        range its buy and sell prices lie)} of the branches that trade a stock on a day (about three
        in four): drawn from the seed, the stock and the day, so that each stock's branches are its
        own, and kept. The shares of each side add up to 1."""
        cache = self.__dict__.setdefault("_branch_cache", {})
        key = (inst.symbol, day)
        draws = cache.get(key)
        if draws is None:
            if len(cache) > 50000:
                cache.clear()
            rng = random.Random("%s:branches:%s:%s" % (self.market.seed, inst.symbol, day))
            uniform, spread = rng.random, self.BRANCH_SPREAD * 2
            drawn = []
            for entry in self.market.brokers():
                absent = uniform() < self.BRANCH_ABSENT
                # Lognormal weights of a roughly normal sum of three uniforms each (cheap to draw).
                buying = math.exp(spread * (uniform() + uniform() + uniform() - 1.5))
                selling = math.exp(spread * (uniform() + uniform() + uniform() - 1.5))
                places = (uniform(), uniform())
                if not absent:
                    drawn.append((entry, buying, selling, places))
            bought = sum(d[1] for d in drawn) or 1.0
            sold = sum(d[2] for d in drawn) or 1.0
            draws = cache[key] = {entry: (b / bought, s / sold, p[0], p[1]) for entry, b, s, p in drawn}
        return draws

    @staticmethod
    def _branch_trades(bar, draw):
        """(bought lots, sold lots, buy price, sell price) of a branch's draw on a day's bar."""
        span = bar.high - bar.low
        return (int(bar.volume * draw[0]), int(bar.volume * draw[1]),
                round(bar.low + span * draw[2], 2), round(bar.low + span * draw[3], 2))

    def branch_day(self, inst, bar):
        """{branch entry: (bought lots, sold lots, buy price, sell price)} of the branches that traded
        a stock on the day of `bar` (today's bar so far): each side of the day's volume split among
        them, so that together they buy and sell no more than the day traded, at prices within the
        day's range."""
        return {entry: self._branch_trades(bar, draw) for entry, draw in self._branch_draws(inst, bar.date).items()}

    def _broker_rows(self, broker, insts, bars_of, shares=1):
        """Per stock a branch's trading over the days of `bars_of(inst)` (branch_day summed): its
        volumes in lots (`shares` 1) or in shares (1000), each amount its days' volumes at their
        prices, the average prices the amounts over the volumes (0 without a trade)."""
        lot = 1 if shares == 1 else 1000
        out = []
        for inst in insts:
            buy = sell = 0
            buy_amount = sell_amount = 0.0
            for bar in bars_of(inst):
                draw = self._branch_draws(inst, bar.date).get(broker)
                if draw:
                    bought, sold, buy_price, sell_price = self._branch_trades(bar, draw)
                    buy, sell = buy + bought, sell + sold
                    buy_amount += bought * 1000 * buy_price
                    sell_amount += sold * 1000 * sell_price
            buy_amount, sell_amount = round(buy_amount), round(sell_amount)
            price = lambda amount, lots: amount / (lots * 1000) if lots else 0.0
            out.append({"symbol": inst.symbol, "broker_id": broker[:4], "broker_name": broker[5:],
                        "buy_volume": buy * lot, "sell_volume": sell * lot, "total": (buy - sell) * lot,
                        "volume": (buy + sell) * lot, "buy_amount": buy_amount, "sell_amount": sell_amount,
                        "amount": buy_amount + sell_amount,
                        "avg_price": "%.2f" % price(buy_amount + sell_amount, buy + sell),
                        "buy_avg_price": "%.2f" % price(buy_amount, buy),
                        "sell_avg_price": "%.2f" % price(sell_amount, sell)})
        return out

    def broker(self, parts, query):
        """The reply of "api/broker/<kind>[/<arg>]", or None for an unknown kind or broker. Every
        figure is the branches' split of the stocks' day bars (branch_day)."""
        kind, arg = parts[0], (parts[1] if len(parts) > 1 else "")
        stocks = self.stocks(etfs=False)
        days = int(query.get("days", "1")) if query.get("days", "1").isdigit() else 1

        def tops(broker, count, days):
            # Each stock's net in shares, as the branch's rows of a stock give it (the page shows lots).
            rows = sorted(self._broker_rows(broker, stocks, lambda inst: self.market.day_bars(inst, days), shares=1000),
                          key=lambda r: (-r["total"], r["symbol"]))
            pick = lambda rs: [{"symbol": r["symbol"], "total": str(r["total"])} for r in rs[:count]]
            return pick(rows), pick(list(reversed(rows)))

        if kind == "latestTop10" or kind == "daysTop15":
            broker = self._broker(query.get("brokerId", ""))
            if broker is None:
                return None
            count, n = (10, 1) if kind == "latestTop10" else (15, days)
            buy, sell = tops(broker, count, n)
            return {"buyTop%d" % count: buy, "sellTop%d" % count: sell}
        if kind == "combobox":
            return {"data": [{"broker_id": e[:4], "broker_name": e[5:]} for e in self.market.brokers()
                             if e[:4].startswith(arg) or arg in e[5:]]}
        if kind == "dailyByBroker":
            broker, inst = self._broker(query.get("brokerId", "")), self.market.get(arg)
            if broker is None or inst is None:
                return None
            start, end = _day_key(query.get("startDate", "")), _day_key(query.get("endDate", ""))
            bars = self.market.day_bars(inst, 300)
            if start or end:
                bars = [b for b in bars if (not start or b.date.strftime("%Y%m%d") >= start)
                        and (not end or b.date.strftime("%Y%m%d") <= end)]
            else:
                bars = bars[-20:]
            rows = []
            for bar in reversed(bars):
                # A branch trades the stock on most days, not on all.
                if broker not in self._branch_draws(inst, bar.date):
                    continue
                row = self._broker_rows(broker, [inst], lambda _: [bar], shares=1000)[0]
                row.update(rownum=len(rows) + 1, date=bar.date.strftime("%Y%m%d"))
                rows.append(row)
            return {"data": rows}
        if kind == "buysellTop15":
            inst = self.market.get(arg)
            if inst is None:
                return None
            start, end = _day_key(query.get("startDate", "")), _day_key(query.get("endDate", ""))
            period = self.market.day_bars(inst, max(days, 1))
            if days == 0 and start and end:
                # A custom range: its trading days stand for the period.
                period = [b for b in self.market.day_bars(inst, 300) if start <= b.date.strftime("%Y%m%d") <= end]
            period = period or self.market.day_bars(inst, 1)
            rows = [self._broker_rows(b, [inst], lambda _: period, shares=1000)[0] for b in self.market.brokers()]
            rows.sort(key=lambda r: (-r["total"], r["broker_id"]))
            number = lambda rs: [dict(r, rownum=i) for i, r in enumerate(rs[:15], start=1)]
            return {"buyTop15": number(rows), "sellTop15": number(list(reversed(rows)))}
        return None

    # ----- reference endpoints -----
    def broker_ids(self):
        return {"data": self.market.brokers()}

    def broker_tags(self):
        rng = random.Random("%s:brokerTags" % self.market.seed)
        entries = self.market.brokers()
        groups = []
        for i in range(6):
            name = self.ctx.destinations.text(1801 + i)
            groups.append({"name": name, "brokers": sorted(rng.sample(entries, min(len(entries), rng.randrange(3, 9))))})
        return {"data": groups}

    def is_trading_day(self):
        return {"isTradingDay": "1" if calendar.is_trading_day(self.ctx.clock.now().date()) else "0"}

    def non_trading_days(self):
        today = self.ctx.clock.now().date()
        fmt = self.ctx.options.date_key_format
        days = calendar.non_trading_weekdays(datetime.date(today.year, 1, 1), datetime.date(today.year + 1, 12, 31))
        return {"data": [fmt % (d.year, d.month, d.day) for d in days]}
