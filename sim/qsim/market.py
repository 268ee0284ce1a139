"""The seeded market: a daily series per instrument, and for each trading day an
intraday trade path that opens and closes on that day's daily values. Everything is a function of the
seed and the simulated time, so the same seed and clock give the same quotes, bars and ticks."""
import bisect
import datetime
import hashlib
import math
import random

from . import calendar, instruments, seeds
from .instruments import limit_prices, round_tick, step_tick, tick_size

def _hash01(*parts):
    digest = hashlib.blake2b(":".join(str(p) for p in parts).encode(), digest_size=8).digest()
    return int.from_bytes(digest, "big") / 2.0 ** 64


class DayBar:
    __slots__ = ("date", "open", "high", "low", "close", "volume", "amount")

    def __init__(self, date, o, h, l, c, v, amount):
        self.date, self.open, self.high, self.low, self.close = date, o, h, l, c
        self.volume, self.amount = v, amount


class Session:
    """The trades of one instrument on one session. Times are seconds from the day's midnight (a
    night session runs past 86400)."""

    def __init__(self, inst, day, night, reference):
        self.inst, self.day, self.night, self.reference = inst, day, night, reference
        self.times, self.prices, self.volumes, self.totals, self.buys = [], [], [], [], []
        self.amounts = []   # the running traded amount (price times volume) after each trade
        self.highs, self.lows, self.buy_totals = [], [], []   # running figures of the day
        self.open_time = self.close_time = 0

    def count_at(self, seconds):
        """How many trades happened at or before `seconds`."""
        return bisect.bisect_right(self.times, seconds)

    def trade(self, i):
        return self.times[i], self.prices[i], self.volumes[i], self.totals[i], self.buys[i]


class Market:
    def __init__(self, seed, clock):
        self.seed = str(seed)
        self.clock = clock
        self.table = instruments.build(self.seed)
        self._daily = {}       # (symbol, date) -> DayBar
        self._sessions = {}    # (symbol, date, night) -> Session
        self._noise = {}       # (symbol, octave, cell) -> the octave's value at the cell
        self._closes = {}      # (symbol, date) -> the close before rounding and limits
        self._brokers = None
        self._sub_indices = {}
        # Stock futures alternate (by code) between standing 1.5 % above and 1.5 % below their
        # stocks, so that the spread page lists pairs both ways.
        stock_futures = sorted(i.symbol for i in self.table.values() if i.kind == "future" and i.underlying and i.symbol != "TXF")
        self._basis_side = {symbol: (1 if n % 2 == 0 else -1) for n, symbol in enumerate(stock_futures)}

    # ----- instruments -----
    def get(self, symbol):
        return self.table.get(symbol)

    def of_kind(self, *kinds):
        return [i for i in self.table.values() if i.kind in kinds]

    def sub_index(self, number):
        """The industry index number `number` ("/topic/securitiesIndex.N"), made on first use."""
        symbol = "IDX%d" % number
        inst = self._sub_indices.get(symbol)
        if inst is None:
            rng = random.Random("%s:%s" % (self.seed, symbol))
            inst = instruments.Instrument(symbol=symbol, name="類股指數%d" % number, kind="index",
                                          market="TWSE", exchange="TSE", listed=0,
                                          base=round(rng.uniform(40, 900), 2), sigma=0.011, gap=5.0,
                                          lot_volume=rng.randrange(20000, 600000), limit=None,
                                          ticks="index")
            self._sub_indices[symbol] = inst
        return inst

    def brokers(self):
        if self._brokers is None:
            self._brokers = instruments.brokers(self.seed)
        return self._brokers

    # ----- daily series -----
    # A day's close is base x exp(L(day)), where L sums value noise over octaves of 1 to 512 days:
    # short octaves give the daily moves, the longest ones the slow swings, and because the noise is
    # bounded the price stays around its base. Any day is computed on its own, in a few hashes.
    OCTAVES = 10

    def _gauss(self, *parts):
        """A deterministic, roughly normal number (the sum of four uniforms) of the parts."""
        digest = hashlib.blake2b(":".join(str(p) for p in parts).encode(), digest_size=8).digest()
        total = sum(int.from_bytes(digest[i:i + 2], "big") for i in range(0, 8, 2)) / 65536.0
        return (total - 2.0) * math.sqrt(3.0)

    def _level(self, inst, ordinal):
        level = 0.0
        for k in range(self.OCTAVES):
            span = 1 << k
            cell, frac = divmod(ordinal, span)
            t = frac / span
            t = t * t * (3 - 2 * t)
            a = self._octave_value(inst, k, cell)
            b = self._octave_value(inst, k, cell + 1)
            level += inst.sigma * math.sqrt(span) * 0.4 * (a + (b - a) * t)
        return level

    def _octave_value(self, inst, k, cell):
        """The noise of octave k at a cell, kept: a cell of octave k serves 2**k days in a row."""
        key = (inst.symbol, k, cell)
        value = self._noise.get(key)
        if value is None:
            if len(self._noise) > 400000:
                self._noise.clear()
            value = self._noise[key] = self._gauss(self.seed, inst.symbol, k, cell)
        return value

    def _raw_close(self, inst, day):
        key = (inst.symbol, day)
        close = self._closes.get(key)
        if close is None:
            if len(self._closes) > 200000:
                self._closes.clear()
            close = self._closes[key] = inst.base * math.exp(self._level(inst, day.toordinal()))
        return close

    def day_bar(self, inst, day):
        """The bar of a trading day (None for other days)."""
        if not calendar.is_trading_day(day):
            return None
        key = (inst.symbol, day)
        bar = self._daily.get(key)
        if bar is None:
            if inst.kind == "future" and inst.underlying in self.table:
                bar = self._derived_bar(inst, day)
            elif self.index_members(inst):
                bar = self._index_bar(inst, day)
            else:
                bar = self._make_bar(inst, day)
            if len(self._daily) > 300000:
                self._daily.clear()
            self._daily[key] = bar
        return bar

    def _make_bar(self, inst, day):
        prev = round_tick(inst.ticks, self._raw_close(inst, calendar.previous_trading_day(day)))
        g = [self._gauss(self.seed, inst.symbol, "day", day.toordinal(), i) for i in range(4)]
        close = round_tick(inst.ticks, self._raw_close(inst, day))
        opening = round_tick(inst.ticks, prev * math.exp(g[0] * inst.sigma / 3))
        high = round_tick(inst.ticks, max(opening, close) * (1 + abs(g[1]) * inst.sigma / 2), "up")
        low = round_tick(inst.ticks, min(opening, close) * (1 - abs(g[2]) * inst.sigma / 2), "down")
        limits = limit_prices(inst, prev)
        if limits:
            up, down = limits
            close, opening = min(max(close, down), up), min(max(opening, down), up)
            high, low = min(max(high, close, opening), up), max(min(low, close, opening), down)
        volume = max(1, int(inst.lot_volume * math.exp(0.35 * g[3])))
        mean = (opening + close + high + low) / 4
        return DayBar(day, opening, high, low, close, volume, int(volume * mean * self._unit(inst)))

    # ----- the market indices: their stocks' market value -----
    INDEX_MARKETS = {"001": "TWSE", "101": "OTC"}

    def index_members(self, inst):
        """The stocks whose market value an index is (the exchange's or the OTC market's listed
        stocks, but a stock quoted without a reference, which adds no change), or [] for another
        instrument."""
        want = self.INDEX_MARKETS.get(inst.symbol) if inst.kind == "index" else None
        if want is None:
            return []
        members = getattr(self, "_index_members", {})
        if inst.symbol not in members:
            skip = seeds.unreferenced(self)
            members[inst.symbol] = sorted((i for i in self.of_kind("stock") if i.market == want and i.symbol not in skip),
                                          key=lambda i: i.symbol)
            self._index_members = members
        return members[inst.symbol]

    def index_weight(self, inst):
        """Index points per NT$ of its stocks' market value: the index stands at its base when every
        stock stands at its own."""
        base = sum(i.shares * i.base for i in self.index_members(inst))
        return inst.base / base if base else 0.0

    def index_value(self, inst, prices):
        """The index at its stocks' prices ({symbol: price})."""
        weight = self.index_weight(inst)
        return round(weight * sum(i.shares * prices[i.symbol] for i in self.index_members(inst)), 2)

    # Calendar days before the market day over which an index is made of its stocks' bars (a year
    # and its weeks, what its yearly figures span); before them it walks on its own, joined to the
    # first.
    INDEX_MEMBER_DAYS = 400

    def _index_bar(self, inst, day):
        """An index's day: its stocks' market value at their opening prices, their closes, and for
        its high and low that at the middle between their bodies' ends and their highs (lows): a
        past day's range without making every stock's session (today's comes from the session).
        Before that year (the long day K-lines, the month K-lines of twenty years), its own walk,
        scaled to meet the first day made of its stocks, so that no reply makes every stock's bars of
        years."""
        first = self.market_day(self.clock.now()) - datetime.timedelta(days=self.INDEX_MEMBER_DAYS)
        if day < first:
            while not calendar.is_trading_day(first):
                first += datetime.timedelta(days=1)
            joined = self.day_bar(inst, first)
            scale = joined.close / self._raw_close(inst, first)
            own = self._make_bar(inst, day)
            return DayBar(day, *(round(v * scale, 2) for v in (own.open, own.high, own.low, own.close)),
                          own.volume, int(own.amount * scale))
        bars = {i.symbol: self.day_bar(i, day) for i in self.index_members(inst)}
        value = lambda pick: self.index_value(inst, {s: pick(b) for s, b in bars.items()})
        opening, close = value(lambda b: b.open), value(lambda b: b.close)
        high = max(opening, close, value(lambda b: (max(b.open, b.close) + b.high) / 2))
        low = min(opening, close, value(lambda b: (min(b.open, b.close) + b.low) / 2))
        g = self._gauss(self.seed, inst.symbol, "day", day.toordinal(), 3)
        volume = max(1, int(inst.lot_volume * math.exp(0.35 * g)))
        mean = (opening + close + high + low) / 4
        return DayBar(day, opening, high, low, close, volume, int(volume * mean * self._unit(inst)))

    def _index_session_values(self, inst, day, times):
        """The index at each of its session's times: its stocks' market value at their last trades
        then (at the reference before their first)."""
        weight = self.index_weight(inst)
        totals = [0.0] * len(times)
        for member in self.index_members(inst):
            session = self.session(member, day)
            shares, prices, stamps = member.shares, session.prices, session.times
            n, last = 0, session.reference
            for k, t in enumerate(times):
                while n < len(stamps) and stamps[n] <= t:
                    last = prices[n]
                    n += 1
                totals[k] += shares * last
        return [round(weight * total, 2) for total in totals]

    def _derived_bar(self, inst, day):
        """A future's day follows its underlying's day with a small basis (a stock future's about
        1.5 % either way)."""
        under = self.day_bar(self.table[inst.underlying], day)
        g = [self._gauss(self.seed, inst.symbol, "basis", day.toordinal(), i) for i in range(2)]
        factor = self._basis(inst, g[0])
        o, h, l, c = (round_tick(inst.ticks, x * factor) for x in (under.open, under.high, under.low, under.close))
        volume = max(1, int(inst.lot_volume * math.exp(0.35 * g[1])))
        return DayBar(day, o, max(h, o, c), min(l, o, c), c, volume, int(volume * c * self._unit(inst)))

    def _basis(self, inst, noise=0.0):
        """A future's price over its underlying's: a stock future's a fixed 1.5 % either way, so that
        it moves with its stock through the session and from day to day; the index future's about
        0.05 % with a little noise of the day."""
        side = self._basis_side.get(inst.symbol)
        return 1 + 0.015 * side if side else 1.0005 + 0.0015 * noise

    def _stock_future_path(self, inst, day, times, limits):
        """A stock future's prices at its session's times: its stock's last trade then (its opening
        price before the stock's first trade) at the fixed basis, within the future's limits."""
        stock = self.table[inst.underlying]
        session = self.session(stock, day)
        factor = self._basis(inst)
        path, n, last = [], 0, session.prices[0]
        for t in times:
            while n < len(session.times) and session.times[n] <= t:
                last = session.prices[n]
                n += 1
            price = round_tick(inst.ticks, last * factor)
            if limits:
                price = min(max(price, limits[1]), limits[0])
            path.append(price)
        return path

    def _night_band(self, inst, day):
        """(lowest, highest) price of a stock future's after-hours session, or None for another
        instrument: between its stock's close of the day (the stock's last price all night) and that
        close at the future's basis, each rounded to the future's ticks as in session, so that the
        future keeps to its basis while its stock does not trade. The session opens at the basis (its
        reference, the day's close)."""
        if not self._basis_side.get(inst.symbol) or inst.underlying not in self.table:
            return None
        close = self.day_bar(self.table[inst.underlying], day).close
        ends = (round_tick(inst.ticks, close), round_tick(inst.ticks, close * self._basis(inst)))
        return min(ends), max(ends)

    @staticmethod
    def _unit(inst):
        """Money per price point and volume unit: 1000 shares a lot, 200 a TXF point, and for an
        index (whose volume is the market's lots) an average share price of about 95."""
        return {"future": 200 if inst.symbol == "TXF" else 2000, "index": 95000 / inst.base}.get(inst.kind, 1000)

    def reference(self, inst, day):
        """The previous close before trading day `day` (the day's reference price)."""
        bar = self.day_bar(inst, calendar.previous_trading_day(day))
        return bar.close if bar else inst.base

    def published_reference(self, inst, q, now):
        """(reference, limits) that the quote stream publishes with the quote `q` at `now`. Once the
        next trading day's reset has come (its 08:25), that day's reference is out: the close of the
        finished day session, with its limits. Until then, through the night, a weekend or a holiday,
        the session stands against its own reference. A stock quoted without a reference keeps none."""
        if q["night"] or q["day"] >= self.exchange_day(now) or inst.symbol in seeds.unreferenced(self):
            return q["reference"], q["limits"]
        bar = self.day_bar(inst, q["day"])
        if bar is None:
            return q["reference"], q["limits"]
        return bar.close, limit_prices(inst, bar.close)

    # ----- the exchange's day: one rule for every figure at every hour -----
    RESET = datetime.time(8, 25)

    def rolled(self, now):
        """Whether the exchange's day has moved past the market day's session at `now`: from the reset
        of the next trading day (08:25, five minutes before that day becomes the market day) every
        figure stands against that session's close, as the quote stream's reference does
        (published_reference). The night after a session, a weekend and a holiday are not."""
        today = now.date()
        return calendar.is_trading_day(today) and now.time() >= self.RESET and today > self.market_day(now)

    def exchange_day(self, now):
        """The trading day whose reference is current at `now`: the market day, or once it has rolled,
        today, whose reference is the market day's close."""
        return now.date() if self.rolled(now) else self.market_day(now)

    def shown_quote(self, inst, now=None):
        """The quote as the market shows it at `now`: with the reference and limits the quote stream
        publishes, so that a change against it is the change every page shows."""
        now = now or self.clock.now()
        q = self.quote(inst, now)
        reference, limits = self.published_reference(inst, q, now)
        return dict(q, reference=reference, limits=limits)

    def move(self, inst, days, now=None):
        """(price now, the close `days` sessions before the exchange's day, the bars of those sessions
        that have traded): what a `days`-day figure moves by; over one day the move against the
        reference."""
        now = now or self.clock.now()
        start = self.exchange_day(now)
        for _ in range(days):
            start = calendar.previous_trading_day(start)
        base = self.day_bar(inst, start)
        bars = [b for b in self.day_bars(inst, days + 1, now) if b.date > start]
        q = self.quote(inst, now)
        # Before its first trade a stock stands at the last close: it has not moved.
        price = q["price"] if q["count"] else self.reference(inst, q["day"])
        return price, base.close if base else inst.base, bars

    def day_bars(self, inst, count, now=None):
        """Up to `count` day bars of the days that have traded, ending with the current trading day
        (partial while it trades) once it has a trade, else with the day before: before the open the
        last `count` days are the sessions before it."""
        now = now or self.clock.now()
        today = self.market_day(now)
        live = self.live_day_bar(inst, today, now)
        days = []
        day = today
        while len(days) < count - (1 if live is not None else 0):
            day = calendar.previous_trading_day(day)
            days.append(day)
        out = [self.day_bar(inst, d) for d in reversed(days)]
        if live is not None:
            out.append(live)
        return out

    def live_day_bar(self, inst, day, now):
        session = self.session(inst, day)
        n = session.count_at(self.seconds_of(now, day))
        if n == 0:
            return None
        amount = sum(p * v for p, v in zip(session.prices[:n], session.volumes[:n])) * self._unit(inst)
        return DayBar(day, session.prices[0], session.highs[n - 1], session.lows[n - 1],
                      session.prices[n - 1], session.totals[n - 1], int(amount))

    def period_bars(self, inst, period, count, now=None):
        """Week ("W") or month ("M") bars made of the day bars, newest last."""
        days = self.day_bars(inst, count * (6 if period == "W" else 24), now)
        groups = []
        for bar in days:
            key = bar.date.isocalendar()[:2] if period == "W" else (bar.date.year, bar.date.month)
            if groups and groups[-1][0] == key:
                groups[-1][1].append(bar)
            else:
                groups.append((key, [bar]))
        out = []
        for _, group in groups[-count:]:
            out.append(DayBar(group[-1].date, group[0].open, max(b.high for b in group),
                              min(b.low for b in group), group[-1].close, sum(b.volume for b in group),
                              sum(b.amount for b in group)))
        return out

    # ----- sessions and trades -----
    @staticmethod
    def seconds_of(now, day):
        return int((now - datetime.datetime.combine(day, datetime.time())).total_seconds())

    def hours(self, inst, night=False):
        """(open, last continuous second, closing-call second or None) in seconds from midnight."""
        if inst.kind == "future":
            return (15 * 3600, 29 * 3600, None) if night else (8 * 3600 + 45 * 60, 13 * 3600 + 45 * 60, None)
        if inst.exchange == "ES":
            return 9 * 3600, 15 * 3600, None
        if inst.kind == "index":
            return 9 * 3600, 13 * 3600 + 30 * 60, None
        return 9 * 3600, 13 * 3600 + 25 * 60, 13 * 3600 + 30 * 60

    def market_day(self, now):
        """The trading day whose data is current at `now`: today from 08:30 on a trading day, else the
        last trading day before."""
        day = now.date()
        if calendar.is_trading_day(day) and now.time() >= datetime.time(8, 30):
            return day
        return calendar.previous_trading_day(day)

    def has_session(self, inst, day, night=False):
        """Whether the session's trades are made already (a first look at a session makes them)."""
        return (inst.symbol, day, night) in self._sessions

    def session(self, inst, day, night=False):
        key = (inst.symbol, day, night)
        session = self._sessions.get(key)
        if session is None:
            session = self._make_session(inst, day, night)
            if len(self._sessions) > 4000:
                self._sessions.clear()
            # Threads that made one session at once all keep the first made: feeds tell a new
            # session from the one they follow by identity.
            session = self._sessions.setdefault(key, session)
        return session

    def _make_session(self, inst, day, night):
        bar = self.day_bar(inst, day)
        reference = bar.close if night else self.reference(inst, day)
        session = Session(inst, day, night, reference)
        start, last, closing = self.hours(inst, night)
        session.open_time, session.close_time = start, closing or last
        rng = random.Random("%s:%s:%s:%s" % (self.seed, inst.symbol, day.isoformat(), int(night)))
        times = []
        t = start
        while t <= last:
            times.append(t)
            t += max(1, int(rng.expovariate(1.0 / inst.gap)) + 1)
        if closing:
            times.append(closing)
        members = self.index_members(inst) if not night else []
        if members and times[-1] != last:
            times.append(last)    # the closing calls' prices make the index's close
        n = len(times)
        if night:
            target_open, target_close = reference, round_tick(inst.ticks, reference * math.exp(rng.gauss(0, inst.sigma / 2)))
            low_bound, high_bound = self._night_band(inst, day) or (0.0, float("inf"))
            target_close = min(max(target_close, low_bound), high_bound)
        else:
            target_open, target_close = bar.open, bar.close
            low_bound, high_bound = bar.low, bar.high
        limits = limit_prices(inst, reference)
        if limits:
            high_bound, low_bound = min(high_bound, limits[0]), max(low_bound, limits[1])
        price = target_open
        weights = [rng.lognormvariate(0, 0.8) for _ in range(n)]
        scale = (bar.volume if not night else bar.volume // 3) / sum(weights)
        total = 0
        prev = price
        high = low = price
        buy_total = 0
        ticks, gauss, uniform = inst.ticks, rng.gauss, rng.random
        prices, volumes, totals, buys = session.prices, session.volumes, session.totals, session.buys
        amounts, amount = session.amounts, 0.0
        highs, lows, buy_totals = session.highs, session.lows, session.buy_totals
        session.times.extend(times)
        if members:
            path = self._index_session_values(inst, day, times)
        elif not night and self._basis_side.get(inst.symbol) and inst.underlying in self.table:
            path = self._stock_future_path(inst, day, times, limits)
        elif inst.kind == "index":
            path = self._index_path(inst, rng, n, target_open, target_close, low_bound, high_bound)
        else:
            path = None
        for i in range(n):
            if path is not None:
                price = path[i]
            elif i == n - 1:
                price = target_close
            elif i > 0:
                drift = (target_close - price) / tick_size(ticks, price) / (n - i)
                steps = max(-3, min(3, int(round(gauss(drift, 0.9)))))
                if steps:
                    price = step_tick(ticks, price, steps)
                price = min(max(price, low_bound), high_bound)
            volume = max(1, int(round(weights[i] * scale)))
            total += volume
            prices.append(price)
            volumes.append(volume)
            totals.append(total)
            amount += price * volume
            amounts.append(amount)
            buy = price > prev or (price == prev and uniform() < 0.5)
            buys.append(buy)
            if i == 0 or price > high:
                high = price
            if i == 0 or price < low:
                low = price
            highs.append(high)
            lows.append(low)
            if buy:
                buy_total += volume
            buy_totals.append(buy_total)
            prev = price
        return session

    @staticmethod
    def _index_path(inst, rng, n, start, end, low, high):
        """An index's values through its session: a random walk tied to the day bar's open and
        close (a bridge), its steps sized so that the day swings about as far as the index's daily
        volatility, kept within the day's high and low. An index moves by hundredths of a point, far
        below its daily swing, so tick steps would only creep from the open to the close."""
        step = start * inst.sigma * 0.8 / math.sqrt(max(1, n))
        walk, value = [], 0.0
        for _ in range(n):
            walk.append(value)
            value += rng.gauss(0, step)
        last = walk[-1] if n > 1 else 0.0
        path = []
        for i in range(n):
            share = i / (n - 1) if n > 1 else 1.0
            value = start + (end - start) * share + walk[i] - last * share
            path.append(round(min(max(value, low), high), 2))
        return path

    def current_session(self, inst, now):
        """The session whose trades are current at `now` and its seconds value for `now`. A futures
        night session of day D runs from 15:00 of D to 05:00 of the next calendar day."""
        if inst.kind == "future":
            today = now.date()
            if now.time() < datetime.time(5, 0):
                yesterday = today - datetime.timedelta(days=1)
                if calendar.is_trading_day(yesterday):
                    return self.session(inst, yesterday, True), self.seconds_of(now, yesterday)
            elif now.time() >= datetime.time(15, 0) and calendar.is_trading_day(today):
                return self.session(inst, today, True), self.seconds_of(now, today)
        return self.day_session(inst, now)

    def day_session(self, inst, now):
        """The day session current at `now`, else the last one that ended, and its seconds value for
        `now`: a future's regular quote, bars and details keep to it while its night session trades."""
        day = self.market_day(now)
        return self.session(inst, day), self.seconds_of(now, day)

    def night_session(self, inst, now):
        """A future's after-hours session current at `now`, else the last one that ended, and its
        seconds value for `now` (past the session's end when it has ended)."""
        session, secs = self.current_session(inst, now)
        if session.night:
            return session, secs
        day = now.date() if now.time() >= datetime.time(15, 0) else now.date() - datetime.timedelta(days=1)
        while not calendar.is_trading_day(day):
            day -= datetime.timedelta(days=1)
        return self.session(inst, day, True), self.seconds_of(now, day)

    def session_at(self, inst, now, night=False, regular=False):
        """The session a feed follows at `now`: the current one, a future's after-hours session
        (`night`) or its day session (`regular`), each current or last ended."""
        if night:
            return self.night_session(inst, now)
        return self.day_session(inst, now) if regular else self.current_session(inst, now)

    def price_at(self, inst, moment):
        """(the last trade price at `moment` in the session of its day, the reference before its
        first, and that reference): the price a signal of that moment carries."""
        day = moment.date()
        session = self.session(inst, day)
        done = session.count_at(self.seconds_of(moment, day))
        return (session.prices[done - 1] if done else session.reference), session.reference

    # ----- quotes -----
    def quote(self, inst, now=None, night=False, regular=False):
        """The instrument's state at `now`: a dict of the latest trade and the day's figures (of a
        future's after-hours session when `night`, of its day session when `regular`)."""
        now = now or self.clock.now()
        session, secs = self.session_at(inst, now, night, regular)
        return self.quote_at(inst, session, session.count_at(secs))

    def quote_at(self, inst, session, n):
        """The state after the first `n` trades of a session."""
        ref = session.reference
        limits = limit_prices(inst, ref)
        if inst.symbol in seeds.unreferenced(self):
            # The stock the screen tests use for a quote without a reference price (nor limits).
            ref, limits = 0.0, None
        q = {"symbol": inst.symbol, "day": session.day, "night": session.night, "reference": ref,
             "limits": limits, "count": n, "session": session}
        if n == 0:
            # Before its first trade it stands at the session's reference, the last close (a stock
            # quoted without a reference price too, though it publishes none).
            last = session.reference
            q.update(price=last, volume=0, total=0, time=None, buy=True, high=last, low=last, open=last, seq=0,
                     buy_total=0)
        else:
            t, price, volume, total, buy = session.trade(n - 1)
            q.update(price=price, volume=volume, total=total, time=self.stamp(session, t), buy=buy,
                     high=session.highs[n - 1], low=session.lows[n - 1], open=session.prices[0], seq=n,
                     buy_total=session.buy_totals[n - 1])
        bid, ask = self.best_prices(inst, q)
        q["bid"], q["ask"] = bid, ask
        return q

    @staticmethod
    def stamp(session, seconds):
        return datetime.datetime.combine(session.day, datetime.time()) + datetime.timedelta(seconds=seconds)

    def best_prices(self, inst, q):
        price = q["price"]
        if q["buy"]:
            ask, bid = price, step_tick(inst.ticks, price, -1)
        else:
            bid, ask = price, step_tick(inst.ticks, price, 1)
        limits = q["limits"]
        if limits:
            ask = min(ask, limits[0])
            bid = max(bid, limits[1])
        return bid, ask

    def depth(self, inst, q, levels=5):
        """(bids, asks): up to `levels` (price, volume) pairs from the best outward."""
        limits = q["limits"]
        stamp = q["count"]
        bids, asks = [], []
        price = q["bid"]
        for k in range(levels):
            if limits and price < limits[1] or price <= 0:
                break
            bids.append((price, 1 + int(_hash01(self.seed, inst.symbol, stamp, "b", k) * 300)))
            price = step_tick(inst.ticks, price, -1)
        price = q["ask"]
        for k in range(levels):
            if limits and price > limits[0]:
                break
            asks.append((price, 1 + int(_hash01(self.seed, inst.symbol, stamp, "a", k) * 300)))
            price = step_tick(inst.ticks, price, 1)
        return bids, asks

    def trades_between(self, inst, session, first, last):
        """Trade indexes first..last-1 of a session, as tuples (time, price, volume, total, buy, seq)."""
        out = []
        for i in range(first, last):
            t, price, volume, total, buy = session.trade(i)
            out.append((self.stamp(session, t), price, volume, total, buy, i + 1))
        return out

    def minute_bars(self, inst, period=1, now=None, day=None, night=False, regular=False):
        """Minute bars of the current (or given) session up to `now`, labelled by their end minute;
        `night`, `regular`: of a future's after-hours or day session, current or last ended."""
        now = now or self.clock.now()
        if day is None:
            session, secs = self.session_at(inst, now, night, regular)
            return self.minute_bars_of(inst, session, session.count_at(secs), period)
        session = self.session(inst, day)
        return self.minute_bars_of(inst, session, len(session.times), period)

    def minute_bars_of(self, inst, session, n, period=1):
        """Bars of `period` minutes made of the first `n` trades of a session."""
        bars = []
        for i in range(n):
            t, price, volume, _, buy = session.trade(i)
            # A bar is labelled by the minute it ends; a trade on the closing second closes the last bar.
            minute = t // 60 if t % 60 == 0 and t >= session.close_time else t // 60 + 1
            slot = ((minute - 1) // period + 1) * period
            if bars and bars[-1]["_slot"] == slot:
                bar = bars[-1]
                bar["high"] = max(bar["high"], price)
                bar["low"] = min(bar["low"], price)
                bar["close"] = price
                bar["volume"] += volume
                bar["_amount"] += price * volume
                bar["_buy"] += volume if buy else 0
            else:
                bar = {"_slot": slot, "_time": self.stamp(session, slot * 60), "open": price,
                       "high": price, "low": price, "close": price, "volume": volume,
                       "_amount": price * volume, "_buy": volume if buy else 0}
                bars.append(bar)
            # The session's running volume and amount at the bar's end (the day's average price so far).
            bar["_day_volume"], bar["_day_amount"] = session.totals[i], session.amounts[i]
        return bars
