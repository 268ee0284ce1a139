"""Quotes outside the stocks' session, in process (no server): a stock future's after-hours trades keep
to its basis against its stock, whose last price then is its close; a stock quoted without a
reference price stands at its last close before its first trade, not at zero."""
import datetime
import unittest

from qsim import calendar, feeds, seeds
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


if __name__ == "__main__":
    unittest.main()
