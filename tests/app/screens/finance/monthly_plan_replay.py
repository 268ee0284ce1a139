#!/usr/bin/env python3
"""An independent replay of the calculator's monthly plan over the fixture of MonthlyPlanTest's
ReplayedPlanAgreesWithTheScript: prints the figures that test expects. Run it after changing the
fixture and copy its output into the test."""

AMOUNT, DAY, YEARS = 2500.0, 15, 3


def candles():
    """Every 5th, 15th and 25th of 40 months from January 2022, the close cycling over a pattern."""
    pattern = [40.0, 42.5, 39.0, 45.0, 47.5, 44.0, 50.0, 52.0, 49.5, 55.0, 58.0, 53.5]
    out, k = [], 0
    for month in range(40):
        year, mon = 2022 + month // 12, month % 12 + 1
        for day in (5, 15, 25):
            out.append((year * 10000 + mon * 100 + day, pattern[k % len(pattern)]))
            k += 1
    return out


# Ex-dividend day, payment day, cash per share, oldest first (as the plan's sequence has them).
DIVIDENDS = [(20220620, 20220715, 1.5), (20230620, 20230715, 2.0), (20231220, 20240110, 0.5), (20240620, 20240715, 2.5)]


def replay():
    cs = candles()
    price = cs[-1][1]
    rows, y, m, due = [], 0, 0, 0
    for date, close in cs:
        if y == 0 and m == 0:
            y, m = date // 10000, date % 10000 // 100
            due = (y * 100 + m) * 100 + DAY
            if date > due:
                m += 1
                if m > 12:
                    m, y = 1, y + 1
                due = (y * 100 + m) * 100 + DAY
        if date < due:
            continue
        m += 1
        if m > 12:
            m, y = 1, y + 1
        due = (y * 100 + m) * 100 + DAY
        rows.append((date, close))
    rows = rows[-YEARS * 12:]
    invested = AMOUNT * len(rows)
    gain = sum((price - c) * AMOUNT / c for _, c in rows)
    dividends = sum(sum(cash for ex, _, cash in DIVIDENDS if ex > d) * AMOUNT / c for d, c in rows)
    window_results = []
    for k in range(YEARS):
        window = rows[-(k + 1) * 12:]
        reinvested = {d: 0.0 for d, _ in rows}
        inv = div = g = 0.0
        for d, c in window:
            shares = (reinvested[d] + AMOUNT) / c
            running = 0.0
            for ex, pay, cash in DIVIDENDS:
                if ex <= d:
                    continue
                later = next((dd for dd, _ in rows if dd > pay), None)
                if later is not None:
                    reinvested[later] += cash * shares
                running += cash
            inv += AMOUNT
            div += running * shares
            g += (price - c) * shares
        window_results.append((inv, div, g))
    inv, div, g = window_results[-1]
    annual = (((inv + div + g) / inv) ** (1.0 / YEARS) - 1) * 100
    print("purchases %d, first %d, price %.2f" % (len(rows), rows[0][0], price))
    print("invested %.0f gain %.4f dividends %.4f" % (invested, gain, dividends))
    for k, (i, d, gg) in enumerate(window_results):
        print("window %d: invested %.0f dividends %.4f gain %.4f" % (k + 1, i, d, gg))
    print("annual %.4f" % annual)


if __name__ == "__main__":
    replay()
