"""The company model and the data sets made from it, in process (no server): the keys are the forms
the client reads, the figures of different data sets hold together, and the same seed gives the same
rows whatever day asks for them."""
import datetime
import os
import re
import types
import unittest

from qsim import company, datasets, destinations, feeds, market, seeds, signals, strategy, twclock

HERE = os.path.dirname(os.path.abspath(__file__))
STRINGS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "media", "string.txt")
DAY = "2025-03-12 10:30"
STOCKS = ("2330", "2317", "2303", "2882", "1446")


def make_sets(clock_text=DAY, seed="quorvex"):
    clock = twclock.TaiwanClock(twclock.parse_clock(clock_text), 0)
    ctx = types.SimpleNamespace(clock=clock, market=market.Market(seed, clock), destinations=None,
                                options=types.SimpleNamespace(strings=STRINGS, date_key_format="%04d%02d%02d"))
    return datasets.DataSets(ctx)


SETS = make_sets()


def rows(code, symbol, count):
    return SETS.dataset(code, [symbol, str(count)])


def number(text):
    return float(text) if text else 0.0


class StatementsTest(unittest.TestCase):
    def test_quarters_are_keyed_yyyy0q_up_to_99_with_one_missing(self):
        newest = company.latest_reported(SETS.today())
        for symbol in STOCKS:
            with self.subTest(symbol=symbol):
                performance = rows("BU25-15026a", symbol, 99)
                self.assertEqual(len(performance), 99)
                keys = [row[0] for row in performance]
                self.assertTrue(all(re.fullmatch(r"\d{4}0[1-4]", k) for k in keys), keys[:3])
                self.assertTrue(all(len(row) == company.PERFORMANCE_WIDTH for row in performance))
                indexes = [company.quarter_of_key(k) for k in keys]
                self.assertEqual(indexes, sorted(indexes, reverse=True))
                gaps = [a - b for a, b in zip(indexes, indexes[1:]) if a - b != 1]
                self.assertEqual(gaps, [2])                         # one quarter never answered
                self.assertLessEqual(indexes[0], newest)
                self.assertTrue(any("" in row[1:] for row in performance))   # some cells are empty
        # The stock without a fourth quarter misses the newest reported one.
        keys = [row[0] for row in rows("BU25-15026a", seeds.NO_FOURTH_QUARTER, 12)]
        last_q4 = newest - newest % 4 - 1 if newest % 4 != 3 else newest
        self.assertNotIn(company.quarter_key(last_q4), keys)
        self.assertIn(company.quarter_key(last_q4 - 4), keys)

    def test_eps_is_the_parents_income_over_the_shares(self):
        for symbol in STOCKS:
            performance = {row[0]: row for row in rows("BU25-15026a", symbol, 40)}
            summary = {row[0]: row for row in rows("BU1-10038a", symbol, 20)}
            for key, row in list(performance.items())[:16]:
                with self.subTest(symbol=symbol, key=key):
                    shares = number(row[33]) / company.PAR           # thousands of shares
                    self.assertAlmostEqual(number(row[10]), number(row[47]) / shares, delta=0.006)
                    # Column 9 adds the year's quarters so far.
                    k = company.quarter_of_key(key)
                    year_rows = [performance.get(company.quarter_key(k - n)) for n in range(k % 4 + 1)]
                    if all(year_rows):
                        to_date = sum(number(r[47]) for r in year_rows) / shares
                        self.assertAlmostEqual(number(row[9]), to_date, delta=0.006)
                    # The book value is the parent's: the equity less the minority's (column 71).
                    self.assertAlmostEqual(number(row[12]) * shares, number(row[45]) - number(row[71]),
                                           delta=shares * 0.006)
                    s = summary.get(key)
                    if s:
                        self.assertAlmostEqual(number(s[14]) / number(s[12]), number(s[1]), delta=0.006)
                        self.assertEqual(s[11], row[33])
            # The valuation's EPS is the newest summary's.
            newest = rows("BU1-10038a", symbol, 1)[0]
            value = SETS.dataset("BU1-10009b", [symbol])[0]
            self.assertAlmostEqual(float(value["eps"]), number(newest[14]) / number(newest[12]), delta=0.006)

    def test_cash_changes_by_the_three_flows_and_assets_balance(self):
        performance = rows("BU25-15026a", "2317", 40)
        for newer, older in zip(performance, performance[1:]):
            if company.quarter_of_key(newer[0]) - company.quarter_of_key(older[0]) != 1:
                continue
            with self.subTest(key=newer[0]):
                flows = number(newer[18]) + number(newer[19]) + number(newer[20])
                self.assertAlmostEqual(flows, number(newer[21]), delta=2)
                self.assertAlmostEqual(number(newer[35]) - number(older[35]), number(newer[21]), delta=2)
                self.assertAlmostEqual(number(newer[3]), number(newer[5]) + number(newer[45]), delta=2)
                self.assertGreater(number(newer[35]), 0)

    def test_months_and_years_add_up_to_the_quarters(self):
        performance = {row[0]: row for row in rows("BU25-15026a", "2330", 20)}
        months = rows("BU25-15027a", "2330", 60)
        self.assertTrue(all(re.fullmatch(r"\d{6}", row[0]) for row in months))
        year, month = company.latest_revenue_month(SETS.today())
        self.assertEqual(months[0][0], "%04d%02d" % (year, month))
        by_month = {row[0]: number(row[1]) for row in months}
        checked = 0
        for key, row in performance.items():
            y, q = int(key[:4]), int(key[5])
            names = ["%04d%02d" % (y, 3 * (q - 1) + m) for m in (1, 2, 3)]
            if all(n in by_month for n in names):
                self.assertAlmostEqual(sum(by_month[n] for n in names), number(row[13]), delta=3)
                checked += 1
        self.assertGreater(checked, 3)
        capex = rows("BU25-15031a", "2330", 20)
        self.assertEqual([row[0] for row in capex], [str(int(capex[0][0]) - n) for n in range(20)])
        last = capex[1]
        quarters = [performance.get("%s0%d" % (last[0], q)) for q in (1, 2, 3, 4)]
        if all(quarters):
            self.assertAlmostEqual(number(last[1]), sum(number(r[90]) for r in quarters), delta=4)
        self.assertLess(number(last[1]), 0)
        # Basic data: a year a row, the capital of its last quarter, par 10.
        basic = rows("BU25-14681a", "2330", 99)
        self.assertEqual(basic[0][0], str(SETS.today().year))
        self.assertTrue(all(row[24] == "10" and len(row) == 30 for row in basic))


class DividendsTest(unittest.TestCase):
    def test_a_distribution_goes_ex_after_it_was_declared(self):
        today = SETS.today()
        ahead = 0
        for symbol in STOCKS:
            performance = {row[0] for row in rows("BU25-15026a", symbol, 99)}
            for row in rows("BU1-10011a", symbol, 20):
                self.assertEqual(len(row), 33)
                for group in range(4):
                    b = 1 + 8 * group
                    declared, ex, paid = row[b:b + 3]
                    if not declared:
                        self.assertEqual(row[b:b + 8], [""] * 8)
                        continue
                    with self.subTest(symbol=symbol, year=row[0], group=group):
                        self.assertTrue(declared < ex < paid, row[b:b + 3])
                        self.assertLessEqual(declared, today.strftime("%Y%m%d"))
                        days = row[b + 6]
                        if ex > today.strftime("%Y%m%d"):
                            ahead += 1
                            self.assertEqual(days, "")
                        else:
                            self.assertTrue(days == "null" or days.isdigit(), days)
                            self.assertGreater(number(row[b + 5]), 0)
                        # Paid out of a reported quarter (a stock's missing one aside).
                        if symbol != seeds.NO_FOURTH_QUARTER:
                            key = "%s%02d" % (row[0], group + 1)
                            self.assertTrue(key in performance or company.quarter_of_key(key) ==
                                            company.of(SETS.market, SETS.market.get(symbol)).missing(today), key)
        self.assertGreater(ahead, 0)   # the quarterly payer has one declared ahead

    def test_fund_distributions_of_an_etf(self):
        etf = rows("BU1-10028a", seeds.DISTRIBUTION_ETF, 20)
        self.assertGreater(len(etf), 12)
        for row in etf:
            self.assertEqual(len(row), 8)
            self.assertTrue(re.fullmatch(r"\d{8}", row[1]) and re.fullmatch(r"\d{8}", row[3]))
            self.assertTrue(row[7] in ("", "null") or row[7].isdigit())
        self.assertEqual(rows("BU1-10028a", "2330", 20), [])

    def test_an_etfs_yearly_dividends_add_up_its_distributions(self):
        for symbol in (seeds.DISTRIBUTION_ETF, "0050"):
            distributions = rows("BU1-10028a", symbol, 60)
            years = rows("BU1-10011a", symbol, 10)
            self.assertGreater(len(years), 3, symbol)
            for row in years:
                with self.subTest(symbol=symbol, year=row[0]):
                    self.assertEqual(len(row), 33)
                    paid = sum(number(d[4]) for d in distributions if d[1][:4] == row[0])
                    cash = sum(number(row[4 + 8 * g]) for g in range(4))
                    self.assertAlmostEqual(cash, paid, places=6)
                    for g in range(4):
                        ex = row[2 + 8 * g]
                        if ex:
                            self.assertEqual(ex[:4], row[0])
                            self.assertEqual((int(ex[4:6]) - 1) // 3, g)
                            self.assertEqual(number(row[5 + 8 * g]), 0)


class HoldersTest(unittest.TestCase):
    def test_classes_and_holders_never_exceed_the_shares(self):
        for symbol in STOCKS:
            lots = SETS.market.get(symbol).shares // 1000
            for row in rows("BU1-10013a", symbol, 12):
                with self.subTest(symbol=symbol, day=row[0]):
                    self.assertEqual(len(row), 51)
                    holders = [int(row[5 + 3 * k]) for k in range(15)]
                    held = [int(row[6 + 3 * k]) for k in range(15)]
                    self.assertEqual(sum(holders), int(row[3]))
                    self.assertEqual(sum(held), int(row[4]))
                    self.assertEqual(int(row[4]), lots)
                    self.assertTrue(all(h > 0 for h in holders) and all(v >= 0 for v in held))
                    self.assertTrue(calendar_day(row[0]).weekday() < 5)
            top = rows("BU1-10016a", symbol, 10)
            self.assertLessEqual(sum(int(r[3]) for r in top), lots)
            self.assertEqual([r[2] for r in top], [str(n) for n in range(1, 11)])
            before = rows("BU1-10020a", symbol, 10)
            self.assertEqual([r[2] for r in before], [r[2] for r in top])
            for now, then in zip(top, before):
                self.assertTrue(re.fullmatch(r"\d{4}/\d{2}", now[0]) and now[1] == then[1])
                if then[4].lstrip("+-").isdigit():
                    self.assertEqual(int(then[3]) + int(then[4]), int(now[3]))
            for row in rows("BU25-15030a", symbol, 12):
                pledged, directors, managers, large, total = (int(v) for v in row[1:])
                self.assertEqual(total, lots)
                self.assertLessEqual(directors + managers + large, total)
                self.assertLessEqual(pledged, directors + managers)

    def test_a_week_under_way_has_no_holdings_count_yet(self):
        # Each week is counted on its last trading day: mid-week the newest count is the last
        # week's, on that day and after it the week's own; the board's rows keep the same dates.
        cases = (("2025-03-12 10:30", "20250307"),   # Wednesday
                 ("2025-03-14 10:30", "20250314"),   # Friday
                 ("2025-03-15 11:00", "20250314"),   # Saturday
                 ("2025-03-17 08:40", "20250314"),   # Monday before the open
                 ("2025-02-27 10:30", "20250227"))   # Thursday before a Friday holiday
        for clock, newest in cases:
            sets = make_sets(clock)
            for code in ("BU1-10013a", "BU25-15030a"):
                with self.subTest(clock=clock, code=code):
                    dates = [row[0] for row in sets.dataset(code, ["2330", "6"])]
                    self.assertEqual(dates[0], newest)
                    self.assertEqual(len(dates), 6)
                    days = [calendar_day(d) for d in dates]
                    self.assertEqual(len({d.isocalendar()[:2] for d in days}), 6)     # one a week
                    self.assertTrue(all(a > b for a, b in zip(days, days[1:])))

    def test_margin_balances_never_fall_below_zero_and_move_by_the_flows(self):
        for symbol in STOCKS:
            chips = rows("BU1-10002a", symbol, 200)
            for newer, older in zip(chips, chips[1:]):
                with self.subTest(symbol=symbol, day=newer[0]):
                    margin, short, lending = int(newer[32]), int(newer[37]), int(newer[39])
                    self.assertTrue(margin >= 0 and short >= 0 and lending >= 0)
                    self.assertEqual(margin - int(older[32]), int(newer[27]))
                    self.assertEqual(short - int(older[37]), int(newer[29]))
                    self.assertEqual(int(newer[28]) - int(newer[31]), int(newer[27]))
                    self.assertEqual(int(newer[36]) - int(newer[38]), int(newer[29]))


def calendar_day(text):
    return datetime.date(int(text[:4]), int(text[4:6]), int(text[6:8]))


class DailyRowsTest(unittest.TestCase):
    def test_every_candle_has_its_indicator_row(self):
        for symbol in ("2330", "1446", seeds.DISTRIBUTION_ETF):
            candles = rows("BU1-10001a", symbol, 300)
            indicator = rows("BU1-12189a", symbol, 300)
            chips = {row[0]: row for row in rows("BU1-10002a", symbol, 300)}
            # The main force comes out with the institutional rows, after the day's close: in the
            # session the newest indicator row is the day before's.
            self.assertEqual(candles[0][0], "20250312")
            self.assertEqual([r[0] for r in indicator][:len(candles) - 1], [r[0] for r in candles[1:]])
            for row in indicator[:120]:
                self.assertEqual(len(row), 33)
                self.assertEqual(row[5], chips[row[0]][35])            # series A, one day
                # Twenty days of series A add the one-day values.
                i = indicator.index(row)
                self.assertEqual(int(row[27]), sum(int(r[5]) for r in indicator[i:i + 20]))
            for n, candle in enumerate(candles[:100]):
                closes = [float(r[6]) for r in candles[n:n + 5]]
                self.assertAlmostEqual(float(candle[23]), sum(closes) / 5, delta=0.006)
                # The day-trade lots too: empty for the day in session.
                self.assertEqual(candle[49] == "", n == 0, candle[:8])
                self.assertLessEqual(int(candle[49] or 0), int(candle[7]))
            profile = rows("BU1-10017a", symbol, 300)
            self.assertEqual([r[0] for r in profile], [r[0] for r in candles])

    def test_related_codes_name_listed_stocks(self):
        listed = {row[0] for row in SETS.dataset("BU25-14693b", [])}
        for symbol in STOCKS:
            row = rows("BU25-14681a", symbol, 1)[0]
            pieces = [p for column in (19, 20, 21) for p in row[column].split(",") if row[column]]
            unknown = [p for p in pieces if p not in listed]
            if symbol == seeds.NO_FOURTH_QUARTER:
                self.assertEqual(unknown, ["9999", ""])
            else:
                self.assertEqual(unknown, [], symbol)


class SeedTest(unittest.TestCase):
    def test_the_same_seed_gives_the_same_rows_and_a_quarter_keeps_its_figures(self):
        again = make_sets()
        later = make_sets("2025-09-01 10:00")
        for code, count in (("BU25-15026a", 30), ("BU1-10011a", 10), ("BU1-10013a", 4), ("BU1-12189a", 30)):
            self.assertEqual(rows(code, "2317", count), again.dataset(code, ["2317", str(count)]))
        old = {row[0]: row for row in rows("BU25-15026a", "2317", 30)}
        new = {row[0]: row for row in later.dataset("BU25-15026a", ["2317", "30"])}
        common = sorted(set(old) & set(new))
        self.assertGreater(len(common), 20)
        for key in common:
            self.assertEqual(old[key], new[key])
        self.assertGreater(max(new), max(old))      # a later day has published more quarters


class SignalsTest(unittest.TestCase):
    def test_topics_publish_only_up_to_the_clock_and_cover_the_watch_list(self):
        clock = twclock.TaiwanClock(twclock.parse_clock(DAY), 0)
        m = market.Market("quorvex", clock)
        names = destinations.Destinations(STRINGS)
        now = clock.now()
        for topic in ("longShortWarning", "infantry", "turnoverKamaShort", "volumeEnergy", "dailyVE1"):
            feed = feeds.make_feed(m, names, "chat", "/topic/" + topic, "sub-0")
            bodies = feed.initial(now)
            while not bodies:            # the sessions it prices from are made a few a pump
                bodies = feed.poll(now)
            body = bodies[0]
            for item in __import__("json").loads(body)["stocks"]:
                self.assertLessEqual(item["time"], now.strftime("%Y-%m-%d %H:%M:%S"))
                self.assertTrue(re.fullmatch(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d", item["time"]))
                if topic == "longShortWarning":
                    self.assertIn(item["type"], signals.WARNING_TYPES)
        found = signals.of(m)
        for symbol in seeds.WATCH_LIST:
            inst = m.get(symbol)
            kinds = [k for k in signals.SIGNAL_KINDS + ("warning",) if found.stock_history(inst, k, now)]
            self.assertTrue(kinds, symbol)
        # Later in the day there is more to say, never less.
        later = now + datetime.timedelta(hours=2)
        self.assertGreaterEqual(len(found.market_list("infantry", later)), len(found.market_list("infantry", now)))

    def test_energy_surges_and_the_minute_profile(self):
        sets = make_sets()
        ctx = types.SimpleNamespace(market=sets.market, clock=sets.ctx.clock, options=sets.ctx.options)
        services = strategy.DataTransServices(ctx)
        surges = services.brixwold_energy("BW_O_98", {"stockNo": "2330"}, None)["stocks"]
        self.assertTrue(surges)
        for item in surges:
            self.assertTrue(re.fullmatch(r"\d{4}/\d\d/\d\d \d\d:\d\d:\d\d", item["triggerTime"]), item)
            self.assertLessEqual(item["triggerTime"], "2025/03/12 10:30:00")
        profile = services.brixwold_volume_avg("BW_O_126", {"stockNo": "2330"}, None)["volumeAvg"].split(",")
        self.assertEqual(profile[0].split("_")[0], "0901")
        self.assertEqual(profile[-1].split("_")[0], "1330")
        self.assertEqual(len(profile), 270)
        self.assertTrue(all(re.fullmatch(r"\d{4}_\d+\.\d", p) for p in profile))


if __name__ == "__main__":
    unittest.main()
