"""The Taiwan trading calendar of the simulated market: weekdays that are not market holidays."""
import datetime

# Fixed-date market holidays; the lunar ones are approximated by a fixed week per year.
FIXED_HOLIDAYS = ((1, 1), (2, 28), (4, 4), (4, 5), (5, 1), (10, 10))
LUNAR_NEW_YEAR = {
    2023: datetime.date(2023, 1, 20), 2024: datetime.date(2024, 2, 8), 2025: datetime.date(2025, 1, 27),
    2026: datetime.date(2026, 2, 16), 2027: datetime.date(2027, 2, 5), 2028: datetime.date(2028, 1, 25),
}


def holidays(year):
    days = {datetime.date(year, m, d) for m, d in FIXED_HOLIDAYS}
    start = LUNAR_NEW_YEAR.get(year, datetime.date(year, 2, 1))
    days.update(start + datetime.timedelta(days=i) for i in range(5))
    return {d for d in days if d.weekday() < 5}


_cache = {}


def is_trading_day(day):
    year = day.year
    if year not in _cache:
        _cache[year] = holidays(year)
    return day.weekday() < 5 and day not in _cache[year]


def previous_trading_day(day):
    day -= datetime.timedelta(days=1)
    while not is_trading_day(day):
        day -= datetime.timedelta(days=1)
    return day


def next_trading_day(day):
    day += datetime.timedelta(days=1)
    while not is_trading_day(day):
        day += datetime.timedelta(days=1)
    return day


def trading_days(first, last):
    """Trading days from `first` to `last`, both included, in order."""
    out = []
    day = first
    while day <= last:
        if is_trading_day(day):
            out.append(day)
        day += datetime.timedelta(days=1)
    return out


def non_trading_weekdays(first, last):
    out = []
    for year in range(first.year, last.year + 1):
        out.extend(sorted(d for d in holidays(year) if first <= d <= last))
    return out
