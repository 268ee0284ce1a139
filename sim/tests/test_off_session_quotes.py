"""Quotes outside the stocks' session, in process (no server): a stock future's after-hours trades keep
to its basis against its stock, whose last price then is its close; a stock quoted without a
reference price stands at its last close before its first trade, not at zero; the last session's
price, change and volume stand through the night, a weekend and a holiday until the next trading
day's 08:25 reset, when the next reference is published."""
import datetime
import json
import unittest

from qsim import calendar, feeds, market_api, seeds
from qsim.instruments import tick_size

from .test_company import make_sets

# Moments of the futures' after-hours session: an evening, past midnight, a Saturday's small hours,
# and the evening of a day whose stocks moved far.
NIGHTS = ("2026-12-17 21:00", "2026-12-18 04:30", "2025-03-12 22:00", "2025-03-15 03:00", "2025-03-14 15:00")
BASIS = 0.015


class StockFuturesAtNightTest(unittest.TestCase):
    def test_every_trade_of_the_night_keeps_the_basis_against_the_stocks_close(self):
        for clock in NIGHTS:
            sets = make_sets(clock)
            market, now = sets.market, sets.ctx.clock.now()
            futures = [f for f in market.of_kind("future") if f.symbol != "TXF"]
            self.assertTrue(futures)
            for future in futures:
                stock = market.get(future.underlying)
                session, _ = market.current_session(future, now)
                self.assertTrue(session.night, (clock, future.symbol))
                close = market.day_bar(stock, session.day).close
                # The basis rounded to the future's ticks either way.
                slack = tick_size(future.ticks, close) / close
                outside = [price for price in session.prices if abs(price / close - 1) > BASIS + slack]
                with self.subTest(clock=clock, future=future.symbol, stock=close):
                    self.assertEqual(outside[:5], [])
                # What the spread page shows at that moment: the quote against the stock's.
                q = market.quote(future, now)
                spread, ratio = feeds.future_spread(market, future, q["price"], now)
                with self.subTest(clock=clock, future=future.symbol, ratio=ratio):
                    self.assertLessEqual(abs(ratio), (BASIS + slack) * 100)


class UnreferencedBeforeTheOpenTest(unittest.TestCase):
    def test_it_stands_at_its_last_close_until_its_first_trade(self):
        for clock in ("2025-03-13 08:45", "2026-12-17 08:59", "2025-03-13 08:30"):
            sets = make_sets(clock)
            market, now = sets.market, sets.ctx.clock.now()
            bare = market.get(next(iter(seeds.unreferenced(market))))
            q = market.quote(bare, now)
            last = market.day_bar(bare, calendar.previous_trading_day(q["day"])).close
            tick = tick_size(bare.ticks, last)
            bids, asks = market.depth(bare, q)
            with self.subTest(clock=clock, quote=q):
                self.assertEqual(q["count"], 0)
                self.assertEqual((q["reference"], q["limits"]), (0.0, None))   # still quoted without one
                self.assertEqual((q["price"], q["open"], q["high"], q["low"]), (last,) * 4)
                self.assertTrue(abs(q["bid"] - last) <= tick + 1e-9 and abs(q["ask"] - last) <= tick + 1e-9)
                self.assertEqual((len(bids), len(asks)), (5, 5))
                for price, _ in bids + asks:
                    self.assertLessEqual(abs(price - last), 6 * tick + 1e-9)
        # Once it trades, its quote is the trade's.
        sets = make_sets("2025-03-13 10:30")
        bare = sets.market.get(next(iter(seeds.unreferenced(sets.market))))
        q = sets.market.quote(bare, sets.ctx.clock.now())
        self.assertGreater(q["count"], 0)
        self.assertEqual(q["price"], q["session"].prices[q["count"] - 1])


def _hours(first, last):
    """Every whole hour from `first` to `last` (both "YYYY-MM-DD HH:MM"), and the minutes named."""
    moment, end = (datetime.datetime.strptime(t, "%Y-%m-%d %H:%M") for t in (first, last))
    out = []
    while moment <= end:
        out.append(moment.strftime("%Y-%m-%d %H:%M"))
        moment += datetime.timedelta(hours=1)
    return out


# (moments, the session whose figures they show, whether the next reference is out): a Wednesday's
# session through its night to the Thursday's reset and open; a Friday's through the weekend to the
# Monday; the last session of a year through the New Year holiday (a Friday) and its weekend.
STANDING = (
    (_hours("2025-03-12 14:00", "2025-03-13 08:00") + ["2025-03-13 08:24"], "2025-03-12", False),
    (["2025-03-13 08:25", "2025-03-13 08:29"], "2025-03-12", True),
    (["2025-03-13 08:30", "2025-03-13 08:45"], "2025-03-13", False),
    (_hours("2025-03-14 14:00", "2025-03-17 08:00") + ["2025-03-17 08:24"], "2025-03-14", False),
    (["2025-03-17 08:25"], "2025-03-14", True),
    (_hours("2026-12-31 14:00", "2027-01-04 08:00"), "2026-12-31", False),
    (["2027-01-04 08:27"], "2026-12-31", True),
)
STANDING_SYMBOLS = ("2330", "001", "TXF")


class TheLastSessionStandsUntilTheNextResetTest(unittest.TestCase):
    """What the quote stream, the index stream and the last match publish, and the simulator's own
    quote, at every hour from a session's close to the next trading day's open."""

    def test_price_change_and_volume_stand_until_the_reset(self):
        # One market for every moment: its sessions are the seed's, whatever the clock.
        sets = make_sets(STANDING[0][0][0])
        market = sets.market
        for moments, day, rolled in STANDING:
            for clock in moments:
                sets.ctx.clock.set(datetime.datetime.strptime(clock, "%Y-%m-%d %H:%M"), 0)
                now = sets.ctx.clock.now()
                for symbol in STANDING_SYMBOLS:
                    inst = market.get(symbol)
                    own = market.quote(inst, now, regular=True)
                    bar = market.day_bar(inst, own["day"])
                    with self.subTest(clock=clock, symbol=symbol):
                        self.assertEqual(own["day"].isoformat(), day)
                        expected = bar.close if rolled else market.reference(inst, own["day"])
                        self.assertEqual(own["reference"], market.reference(inst, own["day"]))
                        feed = feeds.FutureQuoteFeed(market, "", (symbol, 0, False, True)) if inst.kind == "future" \
                            else feeds.QuoteFeed(market, "", symbol)
                        feed.start(now)
                        streamed = json.loads(json.loads(feed.initial(now)[0])["content"])
                        self.assertEqual(float(streamed["bullBearRefPx"].split(",")[2]), expected, streamed)
                        last = market_api.match(sets, inst, own)
                        self.assertEqual(float(last["reference"]), expected, last)
                        self.assertEqual(market.shown_quote(inst, now)["reference"] if inst.kind != "future" else expected,
                                         expected)
                        if own["day"] < now.date() or now.time() >= datetime.time(14, 0):
                            # The whole session has traded: its close and its volume stand.
                            self.assertEqual((own["price"], own["total"]), (bar.close, own["session"].totals[-1]))
                        if inst.kind == "index":
                            index = feeds.IndexFeed(market, "", symbol)
                            index.start(now)
                            figures = json.loads(json.loads(index.initial(now)[0])["content"])
                            self.assertEqual(float(figures["previousClose"]), expected, figures)

    def test_a_running_stream_publishes_the_next_reference_at_the_reset_only(self):
        sets = make_sets("2025-03-14 20:00")
        market, clock = sets.market, sets.ctx.clock
        inst = market.get("2330")
        close = market.day_bar(inst, datetime.date(2025, 3, 14)).close
        quote, index = feeds.QuoteFeed(market, "", "2330"), feeds.IndexFeed(market, "", "001")
        quote.start(clock.now())
        index.start(clock.now())
        # Through the night and the weekend nothing changes: nothing is sent.
        for clock_text in _hours("2025-03-14 21:00", "2025-03-17 08:00") + ["2025-03-17 08:24"]:
            clock.set(datetime.datetime.strptime(clock_text, "%Y-%m-%d %H:%M"), 0)
            with self.subTest(clock=clock_text):
                self.assertEqual(quote.poll(clock.now()), [])
                self.assertEqual(index.poll(clock.now()), [])
        # At the reset the next reference goes out once, the last trade as it was.
        clock.set(datetime.datetime(2025, 3, 17, 8, 25), 0)
        rolled = [json.loads(json.loads(body)["content"]) for body in quote.poll(clock.now())]
        self.assertEqual(len(rolled), 1)
        self.assertEqual(float(rolled[0]["bullBearRefPx"].split(",")[2]), close)
        self.assertEqual(float(rolled[0]["match"].split(",")[0]), close)
        self.assertEqual(len(index.poll(clock.now())), 1)
        clock.set(datetime.datetime(2025, 3, 17, 8, 26), 0)
        self.assertEqual(quote.poll(clock.now()), [])


if __name__ == "__main__":
    unittest.main()
