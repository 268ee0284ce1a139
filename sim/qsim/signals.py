"""The Brixwold strategy signals of the seeded market: for every stock, trading day and kind of signal,
the moments of the session at which the signal fired, each with the trade price of that moment. The
moments are drawn from the seed, so a day's signals are fixed in advance; what has been published is
what lies at or before the simulated clock. The stream topics, the energy-surge transactions and the
pools all read their rows from here, so a stock flagged on one is flagged at the same moment on the
others.

Kinds: the turnover KAMA and infantry signals (long and short), the two daily volume-energy signals
(VE1, VE2), the energy surge, and the long/short warnings, whose type names the side and the period
("long15" ... "short120")."""
import datetime
import hashlib

from . import calendar, seeds

SIGNAL_KINDS = ("turnoverKama", "turnoverKamaShort", "infantry", "infantryShort", "VE1", "VE2", "surge")
WARNING_TYPES = tuple(side + period for side in ("long", "short") for period in ("15", "30", "60", "120"))
OPEN, LAST = 9 * 3600 + 60, 13 * 3600 + 25 * 60       # the moments a signal may fire
HISTORY_DAYS = 10                                     # trading days of a stock's daily topics
POOL_DAYS = 5                                         # trading days the warning pools look back


def _hash01(*parts):
    digest = hashlib.blake2b(":".join(str(p) for p in parts).encode(), digest_size=8).digest()
    return int.from_bytes(digest, "big") / 2.0 ** 64


class Signal:
    """One firing; its price (the last trade at its moment), change and rate are looked up in the
    stock's session when first asked for, so that drawing a day's signals of every stock stays cheap."""
    __slots__ = ("market", "inst", "kind", "type", "moment", "_priced")

    def __init__(self, market, inst, kind, type_, moment):
        self.market, self.inst, self.kind, self.type, self.moment = market, inst, kind, type_, moment
        self._priced = None

    @property
    def symbol(self):
        return self.inst.symbol

    def prices(self):
        """(price, change, change rate in percent) at the signal's moment."""
        if self._priced is None:
            price, ref = self.market.price_at(self.inst, self.moment)
            self._priced = (price, price - ref, (price - ref) * 100.0 / ref if ref else 0.0)
        return self._priced

    def item(self, with_type=False, stamp="%Y-%m-%d %H:%M:%S"):
        """The signal as a "stocks" element of the topics."""
        price, spread, rate = self.prices()
        out = {"stockNo": self.symbol, "time": self.moment.strftime(stamp), "price": "%.2f" % price,
               "pxSpread": "%.2f" % spread, "pxSpreadRate": "%.2f" % rate}
        if with_type:
            out["type"] = self.type
        else:
            out["spreadType"] = "1" if spread > 0 else "2" if spread < 0 else "0"
        return out


class Signals:
    def __init__(self, market):
        self.market = market
        self._days = {}       # (symbol, day, kind) -> [Signal] of the whole day

    def stocks(self):
        return sorted((i for i in self.market.of_kind("stock") if i.market in ("TWSE", "OTC")), key=lambda i: i.symbol)

    def day_signals(self, inst, day, kind):
        """The signals of a kind ("warning" for the long/short warnings) on a trading day, in time order."""
        key = (inst.symbol, day, kind)
        found = self._days.get(key)
        if found is not None:
            return found
        if len(self._days) > 60000:
            self._days.clear()
        found = self._days[key] = self._draw(inst, day, kind)
        return found

    def _draw(self, inst, day, kind):
        seed = self.market.seed
        watched = inst.symbol in seeds.WATCH_LIST
        # A watched stock fires every kind now and then and at least one kind every day.
        chance = 0.35 if watched else 0.08
        count = 0
        pick = _hash01(seed, inst.symbol, day, kind, "count")
        if pick < chance:
            count = 1 + (pick < chance / 3)
        if watched and not count:
            kinds = SIGNAL_KINDS + ("warning",)
            if kinds[int(_hash01(seed, inst.symbol, day, "daily") * len(kinds))] == kind:
                count = 1
        out = []
        for n in range(count):
            secs = OPEN + int(_hash01(seed, inst.symbol, day, kind, n, "at") * (LAST - OPEN))
            type_ = ""
            if kind == "warning":
                side = "short" if _hash01(seed, inst.symbol, day, n, "side") < 0.45 else "long"
                type_ = side + ("15", "30", "60", "120")[int(_hash01(seed, inst.symbol, day, n, "period") * 4)]
            moment = datetime.datetime.combine(day, datetime.time()) + datetime.timedelta(seconds=secs)
            out.append(Signal(self.market, inst, kind, type_, moment))
        out.sort(key=lambda s: s.moment)
        return out

    def published(self, inst, day, kind, now):
        return [s for s in self.day_signals(inst, day, kind) if s.moment <= now]

    def today(self, now):
        return self.market.market_day(now)

    def days_back(self, now, count):
        """The last `count` trading days up to the current one, oldest first."""
        day = self.today(now)
        out = [day]
        while len(out) < count:
            day = calendar.previous_trading_day(day)
            out.append(day)
        return list(reversed(out))

    def market_list(self, kind, now):
        """Today's published signals of a kind over every stock, in time order; before the first of
        the day, those of the trading day before (the service repeats yesterday's list until then)."""
        day = self.today(now)
        found = [s for inst in self.stocks() for s in self.published(inst, day, kind, now)]
        if not found:
            before = calendar.previous_trading_day(day)
            found = [s for inst in self.stocks() for s in self.day_signals(inst, before, kind)]
        found.sort(key=lambda s: (s.moment, s.symbol))
        return found

    def stock_history(self, inst, kind, now, days=HISTORY_DAYS):
        """A stock's published signals of a kind over its last trading days, in time order."""
        out = []
        for day in self.days_back(now, days):
            out.extend(self.published(inst, day, kind, now))
        return out

    def pool(self, long, now):
        """The warning pool of a side: each stock's latest warning of that side over the last days."""
        latest = {}
        for inst in self.stocks():
            for s in self.stock_history(inst, "warning", now, POOL_DAYS):
                if s.type.startswith("long") == long:
                    latest[s.symbol] = s
        return sorted(latest.values(), key=lambda s: (s.moment, s.symbol), reverse=True)


def of(market):
    cached = getattr(market, "_signals", None)
    if cached is None:
        cached = market._signals = Signals(market)
    return cached
