"""The strategy topics of the latest-message endpoints (chat and portfolio) that carry the seeded
signals (`signals.py`) and the KAMA and sentiment figures, published on the simulator's clock: a new
subscriber gets the state at its moment, and a new body follows whenever the state changes.

- the main frame's feeds: "/topic/longShortWarning", "/topic/infantry", "/topic/infantryShort",
  "/topic/turnoverKama", "/topic/turnoverKamaShort", "/topic/volumeEnergy", "/topic/dailyVE1",
  "/topic/dailyVE2": {"stocks": [...]}, today's signals newest first;
- a stock's daily topics "/topic/<kind>Daily.<no>", "/topic/poolHistoryDaily.<no>",
  "/topic/poolEmptyHistoryDaily.<no>", "/topic/VE1.<no>", "/topic/VE2.<no>": its signals of the last
  ten trading days, oldest first;
- the warning pools "/topic/poolFilter" and "/topic/poolEmptyFilter";
- the robot lists "/topic/rebot.1" to ".3" and "/topic/rebotEmpty.1" to ".3": {"stocks": [{"stockNo"}]};
- "/topic/sentiment/star": {"content": "{\\"up_p\\": ..., \\"down_p\\": ...}"}, the rising and falling
  shares of the traded stocks;
- per stock the KAMA: its value ("/topic/kama.<no>", a number), its score ("/topic/scoringTable.<no>",
  an integer 0 to 100), and the destinations of texts 3103 (a title), 3104 (the score) and 3105
  ({"kamas": [{"time", "kama", "scoringTable"}]}, one entry a session minute)."""
import random
import re

from . import seeds, signals
from .feeds import Feed, compact, wrap

MAIN_FEEDS = {"longShortWarning": "warning", "infantry": "infantry", "infantryShort": "infantryShort",
              "turnoverKama": "turnoverKama", "turnoverKamaShort": "turnoverKamaShort", "volumeEnergy": "surge",
              "dailyVE1": "VE1", "dailyVE2": "VE2"}
STOCK_FEEDS = {"turnoverKamaDaily": "turnoverKama", "turnoverKamaShortDaily": "turnoverKamaShort",
               "infantryDaily": "infantry", "infantryShortDaily": "infantryShort", "VE1": "VE1", "VE2": "VE2",
               "poolHistoryDaily": "long", "poolEmptyHistoryDaily": "short"}
KAMA_PERIOD, KAMA_FAST, KAMA_SLOW = 10, 2, 30


class StateFeed(Feed):
    """A feed whose body is a function of the clock: sent to a new subscriber, and again whenever it
    changes. `body` returns the text, or None while there is nothing to say. The trade sessions a body
    prices from (`sessions`) are made a few at each pump before the body is first computed, so that a
    feed over every stock never holds up the broker (its heart-beats) for seconds."""
    SESSIONS_PER_PUMP = 8

    def __init__(self, market, destination, key):
        super().__init__(market, destination, key)
        self.signals = signals.of(market)
        self.last = None

    def valid(self):
        return True

    def body(self, now):
        raise NotImplementedError

    def sessions(self, now):
        """(instrument, day) of the sessions the body reads."""
        return []

    def ready(self, now):
        """Makes up to SESSIONS_PER_PUMP of the missing sessions; true when none is missing."""
        missing = [(inst, day) for inst, day in self.sessions(now) if not self.market.has_session(inst, day)]
        for inst, day in missing[:self.SESSIONS_PER_PUMP]:
            self.market.session(inst, day)
        return len(missing) <= self.SESSIONS_PER_PUMP

    def initial(self, now):
        if not self.ready(now):
            return []
        self.last = self.body(now)
        return [self.last] if self.last is not None else []

    def poll(self, now):
        if not self.ready(now):
            return []
        current = self.body(now)
        if current is None or current == self.last:
            return []
        self.last = current
        return [current]


def signal_sessions(found):
    return {(s.inst, s.moment.date()) for s in found}


class MainListFeed(StateFeed):
    kind = "mainList"

    def sessions(self, now):
        return signal_sessions(self.signals.market_list(MAIN_FEEDS[self.key], now))

    def body(self, now):
        kind = MAIN_FEEDS[self.key]
        found = self.signals.market_list(kind, now)
        return compact({"stocks": [s.item(with_type=kind == "warning") for s in reversed(found)]})


class StockDailyFeed(StateFeed):
    kind = "stockDaily"

    def __init__(self, market, destination, key):
        super().__init__(market, destination, key)
        self.topic, symbol = key
        self.inst = market.get(symbol)

    def valid(self):
        return self.inst is not None and self.inst.kind == "stock"

    def sessions(self, now):
        kind = STOCK_FEEDS[self.topic]
        return signal_sessions(self.signals.stock_history(self.inst, "warning" if kind in ("long", "short") else kind, now))

    def body(self, now):
        kind = STOCK_FEEDS[self.topic]
        if kind in ("long", "short"):
            found = [s for s in self.signals.stock_history(self.inst, "warning", now)
                     if s.type.startswith(kind)]
            return compact({"stocks": [s.item(with_type=True) for s in found]})
        return compact({"stocks": [s.item() for s in self.signals.stock_history(self.inst, kind, now)]})


class PoolFeed(StateFeed):
    kind = "pool"

    def sessions(self, now):
        return signal_sessions(self.signals.pool(self.key, now))

    def body(self, now):
        return compact({"stocks": [s.item(with_type=True) for s in self.signals.pool(self.key, now)]})


def listed_sessions(market, now):
    """The current sessions of the listed stocks, which the moves of the day are read from."""
    day = market.market_day(now)
    return [(inst, day) for inst in signals.of(market).stocks()]


def by_change(market, now):
    """(change in percent, symbol) of the listed stocks, strongest first, in the order of the market's
    strong-stocks list (a stock without a trade or a reference price has no change)."""
    rows = []
    for inst in signals.of(market).stocks():
        q = market.shown_quote(inst, now)
        ref = q["reference"]
        rows.append(((q["price"] - ref) * 100.0 / ref if ref and q["count"] else 0.0, inst.symbol))
    return sorted(rows, reverse=True)


class RobotFeed(StateFeed):
    """Robot list n of a side: 1 the strongest (weakest) five stocks now, as the market's strong
    (weak) list names them; 2 the day's volume-Keltner picks of that side; 3 the watch-list stocks
    moving that way. Recomputed every minute."""
    kind = "robot"

    def __init__(self, market, destination, key):
        super().__init__(market, destination, key)
        self.long, self.number = key
        self.minute = None

    def valid(self):
        return 1 <= self.number <= 3

    def sessions(self, now):
        return listed_sessions(self.market, now) if self.number != 2 else []

    def body(self, now):
        minute = now.replace(second=0, microsecond=0)
        if self.minute == minute and self.last is not None:
            return self.last
        self.minute = minute
        moves = by_change(self.market, now)
        if self.number == 1:
            picked = [s for _, s in (moves[:5] if self.long else list(reversed(moves[-5:])))]
        elif self.number == 2:
            day = self.market.market_day(now)
            listed = [i for i in self.market.of_kind("stock") if i.market in ("TWSE", "OTC")]
            rng = random.Random("%s:keltner:%s:%s" % (self.market.seed, self.long, day))
            picked = [i.symbol for i in rng.sample(listed, 8)][:4]
        else:
            watched = set(seeds.WATCH_LIST)
            picked = [s for change, s in moves if s in watched and (change > 0 if self.long else change < 0)]
        return compact({"stocks": [{"stockNo": s} for s in picked]})


class SentimentFeed(StateFeed):
    """The shares of rising and falling stocks among the traded ones, in percent (one decimal)."""
    kind = "sentiment"

    def sessions(self, now):
        return listed_sessions(self.market, now)

    def body(self, now):
        moves = by_change(self.market, now)
        up = sum(1 for change, _ in moves if change > 0)
        down = sum(1 for change, _ in moves if change < 0)
        if up + down == 0:
            up_p = down_p = 50.0
        else:
            up_p = round(up * 100.0 / (up + down), 1)
            down_p = round(100.0 - up_p, 1)
        return wrap({"up_p": up_p, "down_p": down_p})


def kama_points(market, inst, now):
    """(minute bar, KAMA, score) for each completed session minute to `now`: the Kaufman adaptive
    average of the minute closes, and a score from 0 to 100 that rises with the close above it and
    with the efficiency of the move."""
    bars = [b for b in market.minute_bars(inst, 1, now) if b["_time"] <= now]
    out = []
    kama = None
    closes = []
    fast, slow = 2.0 / (KAMA_FAST + 1), 2.0 / (KAMA_SLOW + 1)
    for bar in bars:
        closes.append(bar["close"])
        if kama is None:
            kama = bar["close"]
        else:
            window = closes[-KAMA_PERIOD - 1:]
            change = abs(window[-1] - window[0])
            volatility = sum(abs(a - b) for a, b in zip(window[1:], window[:-1]))
            efficiency = change / volatility if volatility else 0.0
            smoothing = (efficiency * (fast - slow) + slow) ** 2
            kama += smoothing * (bar["close"] - kama)
        lean = (bar["close"] - kama) / kama if kama else 0.0
        score = int(round(min(100.0, max(0.0, 50.0 + lean * 2500.0))))
        out.append((bar, kama, score))
    return out


class KamaFeed(StateFeed):
    """A stock's KAMA topics. key: (what, symbol); what is "value" (the latest KAMA as a number),
    "score" (the latest score), "title" (a caption) or "history" (every minute's entry)."""
    kind = "kama"

    def __init__(self, market, destination, key):
        super().__init__(market, destination, key)
        self.what, symbol = key
        self.inst = market.get(symbol)

    def valid(self):
        return self.inst is not None and self.inst.kind in ("stock", "etf")

    def body(self, now):
        if self.what == "title":
            return "%s %s KAMA" % (self.inst.symbol, self.inst.name)
        points = kama_points(self.market, self.inst, now)
        if not points:
            return None
        bar, kama, score = points[-1]
        if self.what == "value":
            return "%.2f" % kama
        if self.what == "score":
            return str(score)
        # The history's "kama" is the close's distance from the adaptive average, which the KAMA
        # chart draws around zero.
        return compact({"kamas": [{"time": b["_time"].strftime("%Y%m%d%H%M"), "kama": "%.2f" % (b["close"] - k),
                                   "scoringTable": str(s)} for b, k, s in points]})


def _format_pattern(text):
    """A destination text with one "%s" as a pattern whose group is the symbol."""
    if not text or "%s" not in text:
        return None
    before, after = text.split("%s", 1)
    return re.compile("^" + re.escape(before) + r"([0-9A-Za-z]+)" + re.escape(after) + "$")


def topic_feeds(destinations):
    """(pattern, feed class, key of the match) of every topic above, the KAMA texts' first."""
    out = []
    for text_id, what in ((3103, "title"), (3104, "score"), (3105, "history")):
        pattern = _format_pattern(destinations.text(text_id) if destinations else "")
        if pattern:
            out.append((pattern, KamaFeed, lambda m, what=what: (what, m.group(1))))
    out += [
        (re.compile(r"^/topic/(%s)$" % "|".join(MAIN_FEEDS)), MainListFeed, lambda m: m.group(1)),
        (re.compile(r"^/topic/(%s)\.(.+)$" % "|".join(STOCK_FEEDS)), StockDailyFeed,
         lambda m: (m.group(1), m.group(2))),
        (re.compile(r"^/topic/pool(Empty)?Filter$"), PoolFeed, lambda m: m.group(1) is None),
        (re.compile(r"^/topic/rebot(Empty)?\.(\d+)$"), RobotFeed, lambda m: (m.group(1) is None, int(m.group(2)))),
        (re.compile(r"^/topic/sentiment/star$"), SentimentFeed, lambda m: None),
        (re.compile(r"^/topic/kama\.(.+)$"), KamaFeed, lambda m: ("value", m.group(1))),
        (re.compile(r"^/topic/scoringTable\.(.+)$"), KamaFeed, lambda m: ("score", m.group(1))),
    ]
    return out
