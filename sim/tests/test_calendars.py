"""Figures that belong to a day, in process (no server): the index future's open interest by investor
chains from day to day and a day's figures come once they are published, with the day's other
after-close figures (institutional, margin, main-force and day-trade); a closed session ranks its
sectors alike at every hour after it; a company's events keep
their dates whatever day asks for them, fall on trading days and agree across the calendars that show
them; the market calendar has events on every trading day, today's among them."""
import datetime
import unittest

from qsim import calendar, chips_sets, company, routes_market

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


# (clock, the newest day whose after-close figures are out): a Wednesday in its session, after it,
# before and after 15:00, at night, after midnight, the next morning before the open, and the Saturday.
AFTER_CLOSE_HOURS = (("2025-03-12 10:00", "20250311"), ("2025-03-12 14:00", "20250311"),
                     ("2025-03-12 14:59", "20250311"), ("2025-03-12 15:00", "20250312"),
                     ("2025-03-12 20:30", "20250312"), ("2025-03-13 00:30", "20250312"),
                     ("2025-03-13 08:45", "20250312"), ("2025-03-15 11:00", "20250314"))


def endpoint(sets, path):
    _, handler, args = sets.endpoint("GET", path)
    status, reply = handler(args, {}, "")
    assert status == 200, (path, status)
    return reply


class AfterCloseFiguresTest(unittest.TestCase):
    """The institutional rows (their margin figures and main force too), the day-trade lots and the
    futures chips of a day come after its close, all at once: every data set made of them has the same
    newest day at every hour, no row of a day that is still trading, and a row names the day of every
    figure it carries. A day's figures, once out, stay as they are."""

    @classmethod
    def setUpClass(cls):
        cls.sets = make_sets(AFTER_CLOSE_HOURS[0][0])
        cls.seen = {}
        for clock, newest in AFTER_CLOSE_HOURS:
            sets = at(cls.sets, clock)
            cls.seen[clock] = {
                "stock": sets.dataset("BU1-10002a", ["2330", "3"]),
                "index": sets.dataset("BU1-10002a", ["001", "2"]),
                "table": sets.dataset("BU1-10005b", []),
                "history": sets.dataset("BU1-10003a", ["GB999", "2"]),
                "txf": sets.dataset("BU1-10012a", ["TXF", "2"]),
                "indicator": sets.dataset("BU1-12189a", ["2330", "2"]),
                "ranking": sets.dataset("BU1-10004b", []),
                "foreign": endpoint(sets, "api/strategy/TUKS-10024b")["Data"],
                "days": sets.dataset("BU1-10001a", ["2330", "3"]),
                "week": sets.dataset("BU1-12181a", ["2330", "1"])[0],
            }

    def test_every_data_set_of_them_ends_on_the_day_published_last(self):
        for clock, newest in AFTER_CLOSE_HOURS:
            seen = self.seen[clock]
            with self.subTest(clock=clock):
                self.assertEqual([row[0] for row in seen["stock"]][0], newest)
                self.assertEqual(seen["index"][0][0], newest)
                self.assertEqual({row[1] for row in seen["table"]}, {newest})
                self.assertEqual(seen["history"][0][0], newest)
                self.assertEqual(seen["txf"][0][0], newest)
                self.assertEqual(seen["indicator"][0][0], newest)
                self.assertEqual({row[2].replace("/", "") for row in seen["ranking"]}, {newest})
                self.assertEqual({row[0].replace("/", "") for row in seen["foreign"]}, {newest})
                # The day K-line has every day that traded; a day's day-trade lots only once it is out.
                for row in seen["days"]:
                    self.assertEqual(row[49] == "", row[0] > newest, row[:8] + row[49:50])
                # The index's row names the day of its institutions' net open interest in the future.
                for index, txf in zip(seen["index"], seen["txf"]):
                    self.assertEqual(index[0], txf[0])
                    self.assertEqual(int(index[26]), sum(int(txf[c]) for c in INTEREST_COLUMNS))

    def test_a_days_figures_stay_as_they_came_out(self):
        # While a day is the newest out and its session's bar stays the day K-line's, the replies are
        # the same: the day before's through the session, the day's own from 15:00 into the night.
        for clocks in (("2025-03-12 10:00", "2025-03-12 14:00", "2025-03-12 14:59"),
                       ("2025-03-12 15:00", "2025-03-12 20:30", "2025-03-13 00:30")):
            first = self.seen[clocks[0]]
            for clock in clocks[1:]:
                for name in ("stock", "index", "table", "history", "txf", "indicator", "ranking", "week"):
                    with self.subTest(clock=clock, data=name):
                        if name == "week":
                            # The week's net buying holds the days of the week that are out.
                            self.assertEqual(self.seen[clock][name][22:27], first[name][22:27])
                        else:
                            self.assertEqual(self.seen[clock][name], first[name])
        # The week of a day in session holds the days before it; from 15:00 the day too.
        self.assertNotEqual(self.seen["2025-03-12 15:00"]["week"][22:27], self.seen["2025-03-12 14:00"]["week"][22:27])


class InstitutionalFiguresTest(unittest.TestCase):
    def test_a_days_institutional_figures_stay_across_the_next_mornings_reset(self):
        # 2025-03-12's figures come out at 15:00 and stay: at night, before the next trading day's
        # 08:25 reset, after its 08:30 start (when the day K-line turns from the session's trades to
        # the finished bar), and once the next day's are out beside them.
        day = "20250312"
        sets = make_sets("2025-03-12 15:00")

        def figures():
            history = {key: {row[0]: row for row in sets.dataset("BU1-10003a", [key, "3"])}[day]
                       for key in ("Y9999", "X9999", "Z9999", "GB999")}
            stocks = {no: {row[0]: row for row in sets.dataset("BU1-10002a", [no, "3"])}[day] for no in STOCKS}
            index = {row[0]: row for row in sets.dataset("BU1-10002a", ["001", "3"])}[day]
            return history, stocks, index

        at(sets, "2025-03-12 15:00")
        out = figures()
        table = sets.dataset("BU1-10005b", [])
        for clock in ("2025-03-12 20:30", "2025-03-13 08:20", "2025-03-13 08:31", "2025-03-13 10:00",
                      "2025-03-13 16:00"):
            at(sets, clock)
            with self.subTest(clock=clock):
                self.assertEqual(figures(), out)
                if clock < "2025-03-13 15:00":
                    self.assertEqual(sets.dataset("BU1-10005b", []), table)


class SectorRankingsTest(unittest.TestCase):
    def test_a_closed_session_ranks_its_sectors_alike_at_every_hour_after_it(self):
        # After the close, at night, after midnight (its close then the reference of every quote) and
        # on the weekend, a session's long and short rankings hold the same sectors in the same order,
        # none of them in both.
        sessions = (("2025-03-12 14:00", ("2025-03-12 20:30", "2025-03-13 00:30", "2025-03-13 08:20")),
                    ("2025-03-14 14:00", ("2025-03-15 11:00", "2025-03-17 07:00")))
        sets = make_sets(sessions[0][0])
        routes = routes_market.MarketRoutes(sets)
        for closed, later in sessions:
            at(sets, closed)
            lists = {main: [[row["sector"] for row in routes.sector_ranking(main, side)[1]["data"]]
                            for side in (True, False)] for main in (True, False)}
            for main, (long, short) in lists.items():
                self.assertTrue(long and short, (closed, main))
                self.assertFalse(set(long) & set(short), (closed, main))
            for clock in later:
                at(sets, clock)
                for main in (True, False):
                    with self.subTest(closed=closed, clock=clock, main=main):
                        shown = [[row["sector"] for row in routes.sector_ranking(main, side)[1]["data"]]
                                 for side in (True, False)]
                        self.assertEqual(shown, lists[main])


    def test_no_sector_ranks_from_the_reset_to_its_first_trade(self):
        # From the next trading day's 08:25 reset to the open the day has no figures yet: no sector
        # stands flat with no money flowing in either list; once the session trades, they rank again.
        sets = make_sets("2025-03-13 08:25")
        routes = routes_market.MarketRoutes(sets)
        for clock, ranked in (("2025-03-13 08:20", True), ("2025-03-13 08:25", False), ("2025-03-13 08:45", False),
                              ("2025-03-13 08:59", False), ("2025-03-13 09:05", True)):
            at(sets, clock)
            for main in (True, False):
                with self.subTest(clock=clock, main=main):
                    rows = [routes.sector_ranking(main, side)[1]["data"] for side in (True, False)]
                    self.assertEqual(bool(rows[0] or rows[1]), ranked)

    def test_every_figure_of_a_ranking_has_its_sides_sign(self):
        # A long row neither falls nor flows out and a short one neither rises nor flows in, by each
        # figure as written; a figure that shows as zero has no sign.
        sets = make_sets("2025-03-12 10:00")
        routes = routes_market.MarketRoutes(sets)
        for clock in ("2025-03-12 09:10", "2025-03-12 10:00", "2025-03-12 14:00", "2025-03-12 20:30", "2025-03-13 00:30",
                      "2025-03-13 10:00", "2025-03-15 11:00"):
            at(sets, clock)
            for main in (True, False):
                for side, sign in ((True, 1), (False, -1)):
                    for row in routes.sector_ranking(main, side)[1]["data"]:
                        figures = [text for key, text in row.items() if key != "sector"]
                        with self.subTest(clock=clock, main=main, row=row):
                            self.assertFalse(any(text.startswith("-0.00") for text in figures))
                            self.assertTrue(all(float(text.rstrip("億萬")) * sign >= 0 for text in figures))


class UpDownTest(unittest.TestCase):
    def test_the_counts_and_the_trend_are_of_one_day_at_every_hour(self):
        # After the close, at night, after midnight and on the Saturday the bands count the last
        # session's stocks and its trend ends on those counts; from the next day's reset to its open
        # the day has neither, and in its session both are the day's.
        sets = make_sets("2025-03-12 14:00")
        routes = routes_market.MarketRoutes(sets)
        bands = len(routes_market.UP_DOWN_BANDS)
        for clock, out in (("2025-03-12 14:00", True), ("2025-03-12 20:30", True), ("2025-03-13 00:30", True),
                           ("2025-03-13 08:20", True), ("2025-03-13 08:27", False), ("2025-03-13 08:45", False),
                           ("2025-03-13 10:00", True), ("2025-03-15 11:00", True)):
            at(sets, clock)
            counts = [int(c) for c in routes.up_down("count")[1][bands:]]
            trend = routes.up_down("trend")[1][bands:]
            with self.subTest(clock=clock):
                self.assertEqual(sum(counts) > 0, out)
                self.assertEqual(all(trend), out)
                if out:
                    self.assertEqual([int(minutes[-1][1]) for minutes in trend], counts)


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
