#!/usr/bin/python3
"""Textbook indicators of a daily OHLCV series, computed apart from the C++ code with numpy in
double precision, for ChartIndicatorsOracleTest.

Reads the fixture (date,open,high,low,close,volume,amount with a header line), rounds the prices to
single precision as the bars hold them, and prints one line per indicator: its name, then one value
per bar separated by blanks, "nan" where the textbook formula has no value yet (a window not full).
Only indicators that follow a standard formula exactly are printed: simple and exponential moving
averages, MACD, Bollinger bands, bias, and Wilder's ATR and directional indicators from the bar
where their first full window ends.
"""
import sys

import numpy as np

AVERAGE_PERIODS = [5, 10, 20, 60, 120, 240]


def read_fixture(path):
    data = np.genfromtxt(path, delimiter=',', skip_header=1, dtype=np.float64)
    prices = data[:, 1:5].astype(np.float32).astype(np.float64)
    return dict(open=prices[:, 0], high=prices[:, 1], low=prices[:, 2], close=prices[:, 3],
                volume=data[:, 5], amount=data[:, 6])


def sma(x, n):
    out = np.full(len(x), np.nan)
    if len(x) >= n:
        windows = np.lib.stride_tricks.sliding_window_view(x, n)
        out[n - 1:] = windows.mean(axis=1)
    return out


def population_deviation(x, n):
    out = np.full(len(x), np.nan)
    if len(x) >= n:
        windows = np.lib.stride_tricks.sliding_window_view(x, n)
        out[n - 1:] = windows.std(axis=1, ddof=0)
    return out


def ema(x, alpha):
    """Exponential average seeded with the first value (no bias adjustment)."""
    out = np.empty(len(x))
    out[0] = x[0]
    for i in range(1, len(x)):
        out[i] = out[i - 1] + alpha * (x[i] - out[i - 1])
    return out


def wilder(x, n):
    """Wilder's smoothing of x[1:], seeded at bar n with the mean of x[1..n]."""
    out = np.full(len(x), np.nan)
    if len(x) > n:
        out[n] = x[1:n + 1].mean()
        for i in range(n + 1, len(x)):
            out[i] = (out[i - 1] * (n - 1) + x[i]) / n
    return out


def main():
    bars = read_fixture(sys.argv[1])
    close, high, low = bars['close'], bars['high'], bars['low']
    lines = []

    def emit(name, values):
        lines.append(name + ' ' + ' '.join('nan' if np.isnan(v) else repr(float(v)) for v in values))

    for n in AVERAGE_PERIODS:
        emit(f'ma{n}', sma(close, n))
        emit(f'ema{n}', ema(close, 2.0 / (n + 1)))
        emit(f'volumeMa{n}', sma(bars['volume'], n))
        emit(f'amountMa{n}', sma(bars['amount'], n))
    emit('ema23', ema(close, 2.0 / 24))
    emit('ema23Product2', ema(close, 1.0 / 23))

    for n, name in ((5, 'bias5'), (20, 'bias20')):
        average = sma(close, n)
        emit(name, (close - average) / average * 100)

    weighted = (2 * close + high + low) / 4
    dif = ema(weighted, 2.0 / 11) - ema(weighted, 2.0 / 21)
    signal = ema(dif, 2.0 / 11)
    emit('macdDif', dif)
    emit('macdSignal', signal)
    emit('macdHistogram', dif - signal)

    mean = sma(close, 20)
    deviation = population_deviation(close, 20)
    for k in (1, 2):
        emit(f'bollUpper{k}', mean + k * deviation)
        emit(f'bollLower{k}', mean - k * deviation)

    previous_close = np.concatenate(([np.nan], close[:-1]))
    true_range = np.fmax(high - low, np.fmax(np.abs(high - previous_close), np.abs(low - previous_close)))
    true_range[0] = 0
    up = high - np.concatenate(([np.nan], high[:-1]))
    down = np.concatenate(([np.nan], low[:-1])) - low
    plus_dm = np.where((up > down) & (up > 0), up, 0.0)
    minus_dm = np.where((down > up) & (down > 0), down, 0.0)
    atr14 = wilder(true_range, 14)
    emit('atr14', atr14)
    emit('atr10', wilder(true_range, 10))
    plus_di = wilder(plus_dm, 14) / atr14 * 100
    minus_di = wilder(minus_dm, 14) / atr14 * 100
    emit('plusDi', plus_di)
    emit('minusDi', minus_di)
    # Wilder's ADX: the DX from bar 14 (the first full DI), seeded at bar 27 with the mean of its
    # first 14 values.
    dx = np.abs(plus_di - minus_di) / (plus_di + minus_di) * 100
    adx = np.full(len(dx), np.nan)
    if len(dx) > 27:
        adx[27] = dx[14:28].mean()
        for i in range(28, len(dx)):
            adx[i] = (adx[i - 1] * 13 + dx[i]) / 14
    emit('adx', adx)

    sys.stdout.write('\n'.join(lines) + '\nend\n')


if __name__ == '__main__':
    main()
