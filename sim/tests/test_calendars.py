"""Figures that belong to a day, in process (no server): the index future's open interest by investor
chains from day to day and a day's figures come once they are published; a company's events keep
their dates whatever day asks for them, fall on trading days and agree across the calendars that show
them; the market calendar has events on every trading day, today's among them."""
import datetime
import unittest

from qsim import calendar, chips_sets, company

from .test_company import make_sets

STOCKS = ("2330", "2317", "2303", "2882", "1446", "0056")
# Net open interest and its change of foreign investors, trusts and dealers.
INTEREST_COLUMNS = (5, 7, 9)


def day_of(text):
    return datetime.datetime.strptime(text.replace("/", ""), "%Y%m%d").date()


def at(sets, clock):
    sets.ctx.clock.set(datetime.datetime.strptime(clock, "%Y-%m-%d %H:%M"), 0)
    return sets


class FutureOpenInterestTest(unittest.TestCase):
    def test_a_days_interest_is_the_day_befores_and_its_change(self):
        for clock in ("2026-12-17 21:00", "2025-03-12 16:00", "2025-01-02 10:00"):
            rows = make_sets(clock).dataset("BU1-10012a", ["TXF", "120"])
            self.assertEqual(len(rows), 120)
            for newer, older in zip(rows, rows[1:]):
                self.assertEqual(day_of(older[0]), calendar.previous_trading_day(day_of(newer[0])))
                for column in INTEREST_COLUMNS:
                    with self.subTest(clock=clock, day=newer[0], column=column):
                        self.assertEqual(int(newer[column]), int(older[column]) + int(newer[column + 1]))

    def test_a_day_is_published_after_its_futures_session(self):
        # (clock, the newest day of the table): a trading day's figures come at 15:00; before that, at
        # night, before the open and on a weekend the newest is the day they were last published for.
        cases = (("2026-12-17 10:30", "20261216"), ("2026-12-17 14:59", "20261216"), ("2026-12-17 15:00", "20261217"),
                 ("2026-12-17 21:00", "20261217"), ("2026-12-18 02:00", "20261217"), ("2026-12-18 08:40", "20261217"),
                 ("2026-12-19 11:00", "20261218"), ("2026-12-21 09:00", "20261218"))
        for clock, newest in cases:
            with self.subTest(clock=clock):
                sets = make_sets(clock)
                rows = sets.dataset("BU1-10012a", ["TXF", "3"])
                self.assertEqual(len(rows), 3)
                self.assertEqual(rows[0][0], newest)
        # The exchange index's row carries the institutions' net interest as last published.
        for clock in ("2025-03-12 10:30", "2025-03-12 15:30"):
            with self.subTest(clock=clock):
                sets = make_sets(clock)
                chips = sets.dataset("BU1-10012a", ["TXF", "1"])[0]
                index = sets.dataset("BU1-10002a", ["001", "1"])[0]
                self.assertEqual(index[0], "20250312")
                self.assertEqual(int(index[26]), sum(int(chips[c]) for c in INTEREST_COLUMNS))


class CompanyCalendarTest(unittest.TestCase):
    DAYS = ("2026-12-16 10:00", "2026-12-17 10:00", "2026-12-24 10:00", "2027-01-04 07:00", "2027-03-01 10:00")

    def events(self, clock):
        sets = make_sets(clock)
        return sets, {symbol: sets.dataset("BU1-10036a", [symbol, "999"]) for symbol in STOCKS}

    def test_events_keep_their_dates_from_day_to_day(self):
        seen = [self.events(clock) for clock in self.DAYS]
        for (_, before), (_, after) in zip(seen, seen[1:]):
            for symbol in STOCKS:
                older, newer = before[symbol], after[symbol]
                self.assertTrue(older and newer, symbol)
                # Over the days both list (past the oldest, which the row limit may have cut), both
                # list the same events on the same dates.
                first = max(older[-1][0], newer[-1][0])
                last = min(older[0][0], newer[0][0])
                span = lambda rows: sorted((r[0], r[3], r[5]) for r in rows if first < r[0] <= last)
                with self.subTest(symbol=symbol, first=first, last=last):
                    self.assertEqual(span(older), span(newer))

    def test_every_calendar_date_is_a_trading_day(self):
        for clock in self.DAYS[1::2]:
            sets, events = self.events(clock)
            dates = [(symbol, "10036", r[0]) for symbol, rows in events.items() for r in rows]
            for code, columns in (("BU1-10033a", (4, 5)), ("BU1-10034a", (6, 7))):
                for symbol in STOCKS:
                    dates += [(symbol, code, r[c]) for r in sets.dataset(code, [symbol, "999"]) for c in columns if r[c]]
            for month in ("202612", "202701", "202705", "202606", "202607"):
                dates += [(r[0], "market", r[2]) for r in sets.dataset("D7-14600b", [month])]
            self.assertGreater(len(dates), 500)
            for symbol, code, text in dates:
                with self.subTest(clock=clock, symbol=symbol, code=code, date=text):
                    self.assertTrue(calendar.is_trading_day(day_of(text)))

    def test_the_calendars_agree_with_the_companys_dividends_and_each_other(self):
        sets, events = self.events("2026-12-17 10:00")
        stock_names = sets.text(175, "").split(",")
        market_names = sets.text(174, "").split(",")
        for symbol in ("2330", "2317", "2303", "2882"):
            c = company.of(sets.market, sets.market.get(symbol))
            dists = c.distributions(sets.today())
            cash = {(company.ymd(d.ex), company.ymd(d.paid)) for d in dists if d.cash > 0}
            shown = {(r[4].replace("/", ""), r[5].replace("/", "")) for r in sets.dataset("BU1-10033a", [symbol, "999"])
                     if r[4]}
            with self.subTest(symbol=symbol, code="BU1-10033a"):
                self.assertTrue(shown)
                self.assertLessEqual(shown, cash)
            # The company's ex-dividend days are its calendar's 除息 events.
            ex_days = {r[0] for r in events[symbol] if r[3] == stock_names[3]}
            with self.subTest(symbol=symbol, code="BU1-10036a"):
                self.assertTrue(ex_days)
                self.assertLessEqual(ex_days, {ex for ex, _ in cash})
            # The market calendar of a month lists the company's events of the month under its names.
            for r in events[symbol]:
                if r[3] not in market_names:
                    continue
                month = sets.dataset("D7-14600b", [r[0][:6]])
                with self.subTest(symbol=symbol, event=r):
                    self.assertIn([symbol, r[0], r[3]], [[m[0], m[2], m[3]] for m in month])


class MarketCalendarTest(unittest.TestCase):
    def test_every_trading_day_has_events_on_its_own_date(self):
        sets = make_sets("2026-12-01 10:00")
        day = datetime.date(2026, 11, 25)
        while day <= datetime.date(2027, 2, 10):
            # Before the market day turns, during the session and in the evening alike.
            for hour in ("07:00", "10:00", "20:00"):
                rows = at(sets, day.isoformat() + " " + hour).dataset("D7-14600b", [])
                dates = {r[2] for r in rows}
                with self.subTest(day=day, hour=hour):
                    self.assertEqual(day.strftime("%Y%m%d") in dates, calendar.is_trading_day(day))
                    self.assertTrue(all(calendar.is_trading_day(day_of(d)) for d in dates))
            day += datetime.timedelta(days=1)

    def test_a_month_has_events_on_each_of_its_trading_days(self):
        sets = make_sets("2026-12-17 10:00")
        for month in ("202612", "202701", "202602", "202506"):
            first = datetime.date(int(month[:4]), int(month[4:]), 1)
            last = (first + datetime.timedelta(days=32)).replace(day=1) - datetime.timedelta(days=1)
            dates = {r[2] for r in sets.dataset("D7-14600b", [month])}
            with self.subTest(month=month):
                self.assertEqual(dates, {d.strftime("%Y%m%d") for d in calendar.trading_days(first, last)})


if __name__ == "__main__":
    unittest.main()
