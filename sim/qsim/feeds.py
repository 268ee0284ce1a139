"""Stream feeds: what each kind of destination carries. A feed gives the bodies for a new subscriber
and, on every pump, the bodies that are new since the previous pump (shared by every subscriber of
the destination)."""
import base64
import datetime
import json
import re
import zlib

from .instruments import limit_prices, published_limits

MAX_BURST = 60   # trades sent at most per pump; a jump of the clock does not flood the client


def compact(obj):
    return json.dumps(obj, ensure_ascii=False, separators=(",", ":"))


def wrap(content):
    """A message body whose member "content" is the content document as a JSON string."""
    return compact({"content": compact(content)})


def fmt_price(inst, value):
    if inst.ticks == "future":
        return "%d" % round(value)
    return "%.2f" % value


def stamp14(moment):
    return moment.strftime("%Y%m%d%H%M%S")


def encode_details(rows):
    """Base64 of the zlib stream of the JSON array of rows (the encoded "details" member)."""
    text = compact(rows)
    return base64.b64encode(zlib.compress(text.encode("utf-8"))).decode("ascii")


class Feed:
    kind = ""

    def __init__(self, market, destination, key):
        self.market = market
        self.destination = destination
        self.key = key
        self.destinations = None   # the string table's texts, set by make_feed

    def start(self, now):
        """Called once when the feed is made, before any subscriber."""

    def initial(self, now):
        """The bodies a new subscriber gets: the state as last published, so that the next poll
        continues it without a gap or a repeat."""
        return []

    def poll(self, now):
        return []


class _TradeFeed(Feed):
    """Feeds that follow the trades of one instrument. `sent` trades of `session` are published;
    `night`, `regular`: a future's after-hours or day session, current or last ended, rather than
    the one that trades."""

    def __init__(self, market, destination, key, night=False, regular=False):
        super().__init__(market, destination, key)
        self.inst = market.get(key)
        self.night = night
        self.regular = regular
        self.session = None
        self.sent = 0

    def valid(self):
        return self.inst is not None

    def start(self, now):
        q = self.market.quote(self.inst, now, self.night, self.regular)
        self.session, self.sent = q["session"], q["count"]

    def published(self):
        """The quote as last published."""
        return self.market.quote_at(self.inst, self.session, self.sent)

    def _advance(self, now):
        """(quote, new trade tuples) since the last call; a new session starts from its first trade."""
        q = self.market.quote(self.inst, now, self.night, self.regular)
        session = q["session"]
        if session is not self.session:
            self.session, self.sent = session, 0
        first = max(self.sent, q["count"] - MAX_BURST)
        trades = self.market.trades_between(self.inst, session, first, q["count"]) if q["count"] > self.sent else []
        self.sent = q["count"]
        return q, trades

    def trading_session(self, q, now):
        if q["night"]:
            return 2
        session = q["session"]
        secs = self.market.seconds_of(now, session.day)
        return 0 if session.open_time <= secs <= session.close_time + 60 else 1

    def last_trade(self, q):
        if q["count"] == 0:
            return None
        return self.market.trades_between(self.inst, q["session"], q["count"] - 1, q["count"])[0]


class _StateFeed(_TradeFeed):
    """Feeds that send the instrument's whole state (`content`) again after every new trade."""

    def content(self, q, now):
        raise NotImplementedError

    def initial(self, now):
        return [wrap(self.content(self.published(), now))]

    def poll(self, now):
        q, trades = self._advance(now)
        return [wrap(self.content(q, now))] if trades else []


class QuoteFeed(_TradeFeed):
    """The quote of a stock, ETF or bond: one message per trade, and one more when the exchange's day
    changes after the session (the reference rolls to the close)."""
    kind = "quote"

    def __init__(self, market, destination, key, night=False, regular=False):
        super().__init__(market, destination, key, night, regular)
        self.reference = None   # as last published

    def start(self, now):
        super().start(now)
        self.reference = self.market.published_reference(self.inst, self.published(), now)[0]

    def content(self, q, trade, now):
        inst = self.inst
        moment, price, volume, total = (trade[0], trade[1], trade[2], trade[3]) if trade else \
            (q["time"] or datetime.datetime.combine(q["day"], datetime.time(9, 0)), q["price"], 0, 0)
        reference, limits = self.market.published_reference(inst, q, now)
        limits = published_limits(inst, reference, limits)
        bid, ask = self.market.best_prices(inst, dict(q, price=price, buy=trade[4] if trade else q["buy"]))
        match = ",".join((fmt_price(inst, price), str(volume), str(total), fmt_price(inst, reference),
                          stamp14(moment), fmt_price(inst, bid), fmt_price(inst, ask)))
        return {
            "bullBearRefPx": ",".join(fmt_price(inst, v) for v in (limits[0], limits[1], reference)),
            "dayHighLow": "%s,%s" % (fmt_price(inst, q["high"]), fmt_price(inst, q["low"])),
            "tradingSession": self.trading_session(q, now),
            "exchange": inst.exchange,
            "seq": trade[5] if trade else q["seq"],
            "match": match,
        }

    def initial(self, now):
        q = self.published()
        return [wrap(self.content(q, self.last_trade(q), now))]

    def poll(self, now):
        q, trades = self._advance(now)
        out = [wrap(self.content(q, t, now)) for t in trades]
        reference = self.market.published_reference(self.inst, q, now)[0]
        if reference != self.reference and not out:
            out.append(wrap(self.content(q, self.last_trade(q), now)))
        self.reference = reference
        return out


class SnapshotFeed(_StateFeed):
    kind = "snapshot"

    def content(self, q, now):
        inst = self.inst
        bids, asks = self.market.depth(inst, q)
        return {
            "time": stamp14(q["time"] or datetime.datetime.combine(q["day"], datetime.time(9, 0))),
            "tradingSession": self.trading_session(q, now), "seq": q["seq"],
            "dayHighLow": "%s,%s" % (fmt_price(inst, q["high"]), fmt_price(inst, q["low"])),
            "depthBuy": depth_text(inst, bids), "depthSell": depth_text(inst, asks),
            "match": ",".join((fmt_price(inst, q["price"]), str(q["volume"]), str(q["total"]),
                               fmt_price(inst, q["reference"]))),
        }


def depth_text(inst, levels):
    return ",".join("%s,%d" % (fmt_price(inst, p), v) for p, v in levels)


class FivePriceFeed(_StateFeed):
    kind = "five"

    def content(self, q, now):
        bids, asks = self.market.depth(self.inst, q)
        return {"depthBuy": depth_text(self.inst, bids), "depthSell": depth_text(self.inst, asks)}


def sell_buy(inst, q):
    """Outer (buy) and inner (sell) volume of the day after the quote's trades."""
    buy = q["buy_total"]
    return {"symbol": inst.symbol, "sell": str(q["total"] - buy), "buy": str(buy), "total": str(q["total"])}


class SellBuyFeed(_StateFeed):
    """Outer (buy) and inner (sell) volume of the day; the symbol travels in the document."""
    kind = "sellbuy"

    def content(self, q, now):
        return sell_buy(self.inst, q)


# Lower amount thresholds of a big trade by price band (the client's big-trade label rule).
BIG_TRADE_BANDS = ((30, 400000), (50, 500000), (100, 700000), (200, 1200000), (500, 2000000))


def is_big_trade(price, volume):
    if price < 0:
        return False
    threshold = next((limit for top, limit in BIG_TRADE_BANDS if price < top), 2500000)
    return volume * price * 1000 > threshold


def match_text(market, inst, q, trade, big_word=""):
    """One trade detail: price, volume, running total, reference, time (14 digits), bid, ask, number;
    with a big-trade word, a big trade gets milliseconds and the word."""
    moment, price, volume, total, buy, seq = trade
    bid, ask = market.best_prices(inst, dict(q, price=price, buy=buy))
    values = [fmt_price(inst, price), str(volume), str(total), fmt_price(inst, q["reference"]),
              stamp14(moment), fmt_price(inst, bid), fmt_price(inst, ask), str(seq)]
    if big_word and is_big_trade(price, volume):
        values[4] += "000"
        values.append(big_word)
    return ",".join(values)


class MatchingFeed(_TradeFeed):
    """The day's trade details of a symbol, sent to a new subscriber: a details backlog replaces the
    client's tick list, which the quote stream's trades extend from then on. Big trades come in the
    long form (milliseconds and the kind word of text 161), the others in the short form."""
    kind = "matching"

    def _items(self, q, trades):
        inst = self.inst
        big_word = self.destinations.text(161) if self.destinations else ""
        items = [match_text(self.market, inst, q, t, big_word) for t in trades]
        return wrap({"symbol": inst.symbol, "exchange": inst.exchange, "match": items})

    def initial(self, now):
        q = self.published()
        return [self._items(q, self.market.trades_between(self.inst, q["session"], 0, q["count"]))]


class IndexFeed(_TradeFeed):
    """An index: the day's rows as encoded details first, then one data text per index tick."""
    kind = "index"

    def __init__(self, market, destination, key, inst=None):
        super().__init__(market, destination, key)
        if inst is not None:
            self.inst = inst

    def _row(self, q, trade):
        moment, value, _, total = trade[0], trade[1], trade[2], trade[3]
        # The running amount adds each tick's volume at its own value, so a tick never subtracts.
        amount = int(q["session"].amounts[trade[5] - 1] * self.market._unit(self.inst))
        return [stamp14(moment), round(value, 2), total, round(value - q["reference"], 2), amount]

    def _data(self, q, trade):
        time, value, total, change, amount = self._row(q, trade)
        return "%.2f,%d,%.2f,%d,%s,%.2f" % (value, total, change, amount, time, q["reference"])

    def _figures(self, q):
        return {"open": "%.2f" % q["open"], "high": "%.2f" % q["high"], "low": "%.2f" % q["low"],
                "previousClose": "%.2f" % q["reference"]}

    def _shown(self, q, now):
        """The quote with the reference the market shows (the session's close once the exchange's
        day has changed), as the stocks' quotes carry it."""
        return dict(q, reference=self.market.published_reference(self.inst, q, now)[0])

    def initial(self, now):
        q = self._shown(self.published(), now)
        trades = self.market.trades_between(self.inst, q["session"], 0, q["count"])
        rows = [self._row(q, t) + [i + 1] for i, t in enumerate(trades)]
        content = {"details": encode_details(rows)}
        if trades:
            content["data"] = self._data(q, trades[-1])
        content.update(self._figures(q))
        return [wrap(content)]

    def start(self, now):
        super().start(now)
        self.reference = self._shown(self.published(), now)["reference"]

    def poll(self, now):
        q, trades = self._advance(now)
        q = self._shown(q, now)
        out = []
        for t in trades:
            content = {"data": self._data(q, t)}
            content.update(self._figures(q))
            out.append(wrap(content))
        # The exchange's day changed after the session: the new reference goes out with the last tick.
        if not out and q["reference"] != self.reference and q["count"]:
            content = {"data": self._data(q, self.last_trade(q))}
            content.update(self._figures(q))
            out.append(wrap(content))
        self.reference = q["reference"]
        return out


class ContributionFeed(Feed):
    """Points each stock of a market adds to its index: every stock that moved it, the ones that
    lifted it (largest first) and the ones that pulled it down, at the moment of the index's last
    value, so that the points add up to the index's change."""
    kind = "contribution"
    EVERY = 5.0

    def __init__(self, market, destination, key):
        super().__init__(market, destination, key)
        self.last = None
        self.last_time = None

    def _body(self, now):
        market = self.market
        index = market.get(self.key)
        iq = market.shown_quote(index, now)
        weight = market.index_weight(index)
        seconds = market.seconds_of(iq["time"], iq["day"]) if iq["count"] else None
        points, rows = [], {}
        for inst in market.index_members(index):
            session = market.session(inst, iq["day"])
            q = market.quote_at(inst, session, session.count_at(seconds) if seconds is not None else 0)
            reference = market.published_reference(inst, q, now)[0]
            # Before the index's first value every stock stands at its reference.
            price = q["price"] if q["count"] else reference
            if reference <= 0:
                continue
            rows[inst.symbol] = (inst, price, reference)
            points.append((weight * inst.shares * (price - reference), inst.symbol))
        points.sort(reverse=True)

        def item(p, s):
            # The sign leads every point and change, as the index service sends them.
            inst, price, reference = rows[s]
            diff = price - reference
            rate = diff * 100.0 / reference
            return {"symbol": s, "name": inst.name, "point": "%+.2f" % p, "price": fmt_price(inst, price),
                    "upDown": ("+" if diff > 0 else "") + fmt_price(inst, diff), "upDownPercentage": "%+.2f%%" % rate}
        up = [item(p, s) for p, s in points if p > 0]
        down = [item(p, s) for p, s in reversed(points) if p < 0]
        return wrap({"upList": up, "downList": down})

    def start(self, now):
        self.last_time = now
        self.last = self._body(now)

    def initial(self, now):
        return [self.last]

    def poll(self, now):
        if self.last_time and (now - self.last_time).total_seconds() < self.EVERY:
            return []
        self.last_time = now
        body = self._body(now)
        if body == self.last:
            return []
        self.last = body
        return [body]


def kbar_json(inst, bar, stock=True):
    out = {"date": bar["_time"].strftime("%Y%m%d"), "hhmm": bar["_time"].strftime("%H%M"),
           "open": fmt_price(inst, bar["open"]), "high": fmt_price(inst, bar["high"]),
           "low": fmt_price(inst, bar["low"]), "close": fmt_price(inst, bar["close"]),
           "volume": str(bar["volume"])}
    if stock:
        volume = bar["volume"]
        # The day's average price up to the bar's end, as the market-data centre's minute bars give it.
        day_volume = bar.get("_day_volume", volume)
        day_amount = bar.get("_day_amount", bar["_amount"])
        out["avgPrice"] = "%.2f" % (day_amount / day_volume if day_volume else bar["close"])
        out["price"] = fmt_price(inst, bar["close"])
        net = 2 * bar["_buy"] - volume
        parts = (0.35, 0.1, 0.05, 0.02, 0.3)
        for name, share in zip(("mainForce", "foreign", "investment", "selfEmploy", "selfHedge"), parts):
            out[name] = str(int(net * share))
        out["equivalent"] = str(int(net * 0.18))
    return out


def index_kbar_json(inst, bar):
    """An index's minute bar as the minute history sends it: the bar's traded amount in dollars as
    "price", in the money of the index stream's running amount (the caller gives the steps of it)."""
    out = kbar_json(inst, bar, False)
    out["price"] = "%.0f" % bar.get("_amount", 0)
    return out


class MinuteKFeed(Feed):
    """Completed minute bars of a period: all of them on subscription, then each new one."""
    kind = "minutek"

    def __init__(self, market, destination, key):
        super().__init__(market, destination, key)
        self.period, symbol = key
        self.inst = market.get(symbol)
        self.sent = None

    def valid(self):
        return self.inst is not None and self.period in (1, 3, 5, 10, 15, 30, 60)

    def _complete(self, now):
        bars = self.market.minute_bars(self.inst, self.period, now)
        return [b for b in bars if b["_time"] <= now]

    def start(self, now):
        bars = self._complete(now)
        self.sent = bars[-1]["_time"] if bars else None

    def initial(self, now):
        bars = [b for b in self._complete(now) if self.sent is not None and b["_time"] <= self.sent]
        return [wrap({"kbars": [kbar_json(self.inst, b) for b in bars]})]

    def poll(self, now):
        bars = [b for b in self._complete(now) if self.sent is None or b["_time"] > self.sent]
        if not bars:
            return []
        self.sent = bars[-1]["_time"]
        return [wrap({"kbars": [kbar_json(self.inst, b) for b in bars]})]


class FutureQuoteFeed(QuoteFeed):
    """A future: the stock quote members plus depth, spread and spread ratio."""
    kind = "fquote"

    def __init__(self, market, destination, key):
        super().__init__(market, destination, key[0], key[2], key[3])

    def content(self, q, trade, now):
        out = super().content(q, trade, now)
        bids, asks = self.market.depth(self.inst, q)
        price = trade[1] if trade else q["price"]
        spread, ratio = future_spread(self.market, self.inst, price, now)
        out.update(depthBuy=depth_text(self.inst, bids), depthSell=depth_text(self.inst, asks),
                   spread=fmt_price(self.inst, spread), spreadRatio="%.2f" % ratio)
        return out


def future_spread(market, inst, price, now=None):
    """(spread, spread ratio in percent) of a stock future at a price: the future's price less its
    stock's price at the same moment, and that against the stock's price."""
    stock = market.get(inst.underlying) if inst.underlying else None
    if stock is None:
        return 0.0, 0.0
    stock_price = market.quote(stock, now)["price"]
    spread = price - stock_price
    return spread, (spread * 100.0 / stock_price if stock_price else 0.0)


class FutureKBarFeed(Feed):
    """A future's minute bars as a bare array; the bar in progress is sent again as it grows."""
    kind = "fkbar"

    def __init__(self, market, destination, key):
        super().__init__(market, destination, key)
        self.inst = market.get(key[0])
        self.night, self.regular = key[2], key[3]
        self.last = None

    def valid(self):
        return self.inst is not None

    def initial(self, now):
        bars = self.market.minute_bars(self.inst, 1, now, night=self.night, regular=self.regular)
        self.last = bars[-1] if bars else None
        return [compact({"content": compact([kbar_json(self.inst, b, False) for b in bars])})]

    def poll(self, now):
        bars = self.market.minute_bars(self.inst, 1, now, night=self.night, regular=self.regular)
        if not bars:
            return []
        last = bars[-1]
        if self.last and last["_time"] == self.last["_time"] and last["volume"] == self.last["volume"]:
            return []
        fresh = [b for b in bars if self.last is None or b["_time"] >= self.last["_time"]]
        self.last = last
        return [compact({"content": compact([kbar_json(self.inst, b, False) for b in fresh])})]


class FutureHistoryFeed(_TradeFeed):
    """The details document of a future (its trades and bars), sent whole; the body is the document
    itself, not wrapped."""
    kind = "fhistory"

    def __init__(self, market, destination, key):
        symbol, self.period, night, regular = key
        super().__init__(market, destination, symbol, night, regular)

    def _document(self, now):
        q = self.market.quote(self.inst, now, self.night, self.regular)
        trades = self.market.trades_between(self.inst, q["session"], 0, q["count"])
        match = [match_text(self.market, self.inst, q, t) for t in trades]
        bars = self.market.minute_bars(self.inst, max(1, self.period), now, night=self.night, regular=self.regular)
        return compact({"match": match, "kbars": [kbar_json(self.inst, b, False) for b in bars]})

    def initial(self, now):
        return [self._document(now)]


STOCK_FEEDS = {"quote": QuoteFeed, "snapshot": SnapshotFeed, "five": FivePriceFeed,
               "sellbuy": SellBuyFeed, "matching": MatchingFeed, "index": IndexFeed,
               "contribution": ContributionFeed, "minutek": MinuteKFeed}
FUTURE_FEEDS = {"fquote": FutureQuoteFeed, "fkbar": FutureKBarFeed, "fhistory": FutureHistoryFeed}


def _seeded(*parts):
    """A stable number in 0..1 of the parts (the same seed, stock and minute give the same value)."""
    return (zlib.crc32("|".join(str(p) for p in parts).encode("utf-8")) & 0xFFFFFFFF) / 0xFFFFFFFF


class CowBearFeed(Feed):
    """A stock's cow-bear signal ("/topic/cowbear.<symbol>"): the current strength of its move as
    attack, volume ratio, stars and gold, the cow (rising) or bear (falling) icon and the strategy
    that matches it; a new message every five minutes of the session."""
    kind = "cowbear"
    PERIOD = 300

    def __init__(self, market, destination, key):
        super().__init__(market, destination, key)
        self.inst = market.get(key)
        self.bucket = None

    def valid(self):
        return self.inst is not None and self.inst.kind == "stock"

    def _bucket(self, now):
        q = self.market.shown_quote(self.inst, now)
        return q, (q["day"], q["count"] and self.market.seconds_of(q["time"], q["day"]) // self.PERIOD)

    def content(self, q, bucket):
        reference = q["reference"]
        # A stock quoted without a reference has no move to measure.
        change = (q["price"] - reference) * 100.0 / reference if reference > 0 else 0.0
        rising = change >= 0
        pick = lambda salt: _seeded(self.market.seed, self.inst.symbol, bucket, salt)
        moment = q["time"] or datetime.datetime.combine(q["day"], datetime.time(9, 0))
        attack = 0.5 + abs(change) * 0.6 + pick("attack") * 2.5
        strength = min(5, int(abs(change)) + 1)
        codes = ("101", "102", "103", "104", "105") if rising else ("201", "202", "203", "204", "205", "206")
        return compact({
            "datetime": moment.strftime("%Y%m%d%H%M"),
            "attack_m": "%.1f" % attack,
            "volume_p": "%d" % (40 + int(pick("volume") * 180)),
            "star": str(strength if rising else -strength),
            "dollar": str((1 + int(pick("dollar") * 9)) * (1 if rising else -1)),
            "icon": "1" if rising else "2",
            "types": [{"id": codes[int(pick("type") * len(codes)) % len(codes)]}],
        })

    def start(self, now):
        _, self.bucket = self._bucket(now)

    def initial(self, now):
        q, bucket = self._bucket(now)
        return [self.content(q, bucket)]

    def poll(self, now):
        q, bucket = self._bucket(now)
        if bucket == self.bucket:
            return []
        self.bucket = bucket
        return [self.content(q, bucket)]


class WarningFeed(Feed):
    """Warning topic n ("/topic/warning%02d"): the stocks whose day fits the warning (n 1 and 2: a
    move of 3% up or down, 3: heavy volume, 4 and 5: a quick move, 6 and 7: at the day's high or
    low, 8 and 9: a large order), with the time of their latest trade; again when the list changes."""
    kind = "warning"

    def __init__(self, market, destination, key):
        super().__init__(market, destination, key)
        self.last = None

    def valid(self):
        return 1 <= self.key <= 9

    def stocks(self, now):
        found = []
        for inst in sorted(self.market.of_kind("stock"), key=lambda i: i.symbol):
            q = self.market.shown_quote(inst, now)
            if not q["count"] or not q["reference"]:
                continue
            change = (q["price"] - q["reference"]) * 100.0 / q["reference"]
            n = self.key
            fits = {1: change >= 3, 2: change <= -3, 3: q["total"] > 20000, 4: change >= 1.5, 5: change <= -1.5,
                    6: q["price"] >= q["high"], 7: q["price"] <= q["low"]}.get(n)
            if fits is None:
                fits = _seeded(self.market.seed, inst.symbol, q["day"], n) < 0.08
            if fits:
                found.append({"stockNo": inst.symbol, "time": q["time"].strftime("%H:%M:%S")})
        return found

    def initial(self, now):
        self.last = self.stocks(now)
        return [compact({"stocks": self.last})]

    def poll(self, now):
        current = self.stocks(now)
        if current == self.last:
            return []
        self.last = current
        return [compact({"stocks": current})]


class VolumeEnergyFeed(WarningFeed):
    """The early volume-energy signal list ("/topic/volumeEnergyEarly"): the stocks whose volume
    surges in the current ten minutes of the session, strongest first, each with its "power" (the
    volume against its usual pace, 1.2 to 5); sent again, as a warning topic's list, when it changes."""
    kind = "volumeEnergy"
    PERIOD = 600

    def valid(self):
        return True

    def stocks(self, now):
        found = []
        for inst in sorted(self.market.of_kind("stock"), key=lambda i: i.symbol):
            q = self.market.quote(inst, now)
            if not q["count"]:
                continue
            bucket = self.market.seconds_of(q["time"], q["day"]) // self.PERIOD
            pick = _seeded(self.market.seed, inst.symbol, q["day"], bucket, "energy")
            if pick < 0.12:
                found.append((round(1.2 + (0.12 - pick) / 0.12 * 3.8, 2), inst.symbol))
        found.sort(key=lambda pair: (-pair[0], pair[1]))
        return [{"stockNo": symbol, "power": "%.2f" % power} for power, symbol in found]


TOPIC_FEEDS = (
    (re.compile(r"^/topic/cowbear\.(.+)$"), CowBearFeed, lambda m: m.group(1)),
    (re.compile(r"^/topic/warning(\d{2})$"), WarningFeed, lambda m: int(m.group(1))),
    (re.compile(r"^/topic/volumeEnergyEarly$"), VolumeEnergyFeed, lambda m: None),
)


def make_feed(market, destinations, endpoint, destination, sub_id):
    """The feed of a destination on an endpoint ("stock", "future" or a latest-message endpoint), or
    None when the simulator has nothing to say on it (messages then come only from the control API)."""
    if endpoint == "stock":
        kind, key = destinations.classify_stock(destination, sub_id)
        if kind == "subindex":
            feed = IndexFeed(market, destination, "IDX%d" % key, market.sub_index(key))
        elif kind:
            feed = STOCK_FEEDS[kind](market, destination, key)
        else:
            return None
    elif endpoint == "future":
        symbols = [i.symbol for i in market.of_kind("future")]
        kind, key = destinations.classify_future(destination, symbols)
        feed = FUTURE_FEEDS[kind](market, destination, key)
    else:
        from .signal_feeds import topic_feeds
        feed = None
        for pattern, kind, key in TOPIC_FEEDS + tuple(topic_feeds(destinations)):
            m = pattern.match(destination)
            if m:
                feed = kind(market, destination, key(m))
                break
        if feed is None:
            return None
    if hasattr(feed, "valid") and not feed.valid():
        return None
    feed.destinations = destinations
    return feed
