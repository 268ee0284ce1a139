#!/usr/bin/python3
"""Reference values of the bar indicators, computed apart from the C++ code in double precision.

Generates the same pseudo-random bars as BarIndicatorsTest.cpp (MakeBars) and prints, for a few
checkpoint bars, every indicator field in the order of kFields there. Paste the output into the
test's kReference table when a definition changes.
"""
import math
import struct

CHECKPOINTS = [1, 2, 3, 4, 5, 6, 19, 21, 22, 40, 60, 121, 239, 259]
COUNT = 260
PERIODS = [5, 10, 20, 60, 120, 240]


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def make_bars(seed, count, in_shares):
    state = seed
    def rand():
        nonlocal state
        state = (state * 1103515245 + 12345) & 0xFFFFFFFF
        return (state >> 16) & 0x7FFF
    bars = []
    prev = 10000
    for _ in range(count):
        close = max(500, prev + rand() % 301 - 150)
        open_ = max(500, prev + rand() % 101 - 50)
        high = max(open_, close) + rand() % 80
        low = min(open_, close) - rand() % 80
        volume = 100 + rand() % 5000
        if rand() % 17 == 0:
            volume = 0
        amount = volume * 1000.0 * (close / 100.0) * (0.99 + (rand() % 21) / 1000.0)
        w0 = rand() % 1000
        w1 = 0 if rand() % 4 == 0 else rand() % 500
        w2 = rand() % 200 - 120
        bars.append(dict(close=f32(close / 100.0), open=f32(open_ / 100.0), high=f32(high / 100.0),
                         low=f32(low / 100.0), volume=volume, amount=amount, w=[w0, w1, w2]))
        prev = close
    return bars


def compute(bars, in_shares):
    n_bars = len(bars)
    C = [b['close'] for b in bars]
    H = [b['high'] for b in bars]
    L = [b['low'] for b in bars]
    units = [b['volume'] / 1000.0 if in_shares else float(b['volume']) for b in bars]
    out = [dict() for _ in bars]

    def sma(values, n, i):
        return sum(values[i - n + 1:i + 1]) / n if i + 1 >= n else 0.0

    for i in range(n_bars):
        o = out[i]
        o['ma'] = [sma(C, n, i) for n in PERIODS]
        o['volumeMa'] = [sma(units, n, i) for n in PERIODS]
        o['bias20'] = (C[i] - o['ma'][2]) / o['ma'][2] * 100 if o['ma'][2] > 0 else 0.0

    # Exponential averages seeded with the first close.
    for key, n_list in (('ema', PERIODS), ('ema23', [23])):
        for j, n in enumerate(n_list):
            a = 2.0 / (n + 1)
            value = C[0]
            for i in range(n_bars):
                value = C[0] if i == 0 else value + (C[i] - value) * a
                out[i].setdefault(key, []).append(value)
    for o in out:
        o['ema23'] = o['ema23'][0]

    # Breakout state over the two previous closes.
    state = 0
    for i in range(n_bars):
        if i > 0:
            window = C[max(0, i - 2):i]
            if C[i] > max(window):
                state = 1
            elif C[i] < min(window):
                state = -1
        out[i]['trend'] = state

    for key, n in (('rsiShort', 3), ('rsiLong', 6)):
        up = down = 0.0
        for i in range(n_bars):
            if n_bars < n + 1 or i < n:
                out[i][key] = [0.0, 0.0, 0.0]
                continue
            if i == n:
                changes = [C[k] - C[k - 1] for k in range(1, n)]
                up = sum(c for c in changes if c > 0) / n
                down = sum(-c for c in changes if c < 0) / n
            else:
                change = C[i] - C[i - 1]
                up += (max(change, 0.0) - up) / n
                down += (max(-change, 0.0) - down) / n
            out[i][key] = [up / (up + down) * 100 if up + down > 0 else 0.0, up, down]

    k = d = 50.0
    for i in range(n_bars):
        if i + 1 < 5:
            out[i]['kd'] = [0.0, 0.0]
            continue
        hi, lo = max(H[i - 4:i + 1]), min(L[i - 4:i + 1])
        rsv = (C[i] - lo) / (hi - lo) * 100 if hi != lo else 0.0
        k = k + (rsv - k) / 3
        d = d + (k - d) / 3
        out[i]['kd'] = [k, d]

    fast = slow = signal = None
    for i in range(n_bars):
        p = (2 * C[i] + H[i] + L[i]) / 4
        if i == 0:
            fast, slow, signal = p, p, 0.0
        fast += (p - fast) * 2 / 11
        slow += (p - slow) * 2 / 21
        signal += (fast - slow - signal) * 2 / 11
        out[i]['macd'] = [fast, slow, signal, fast - slow - signal]

    for i in range(n_bars):
        if i + 1 < 20:
            out[i]['boll'] = [0.0] * 4
            continue
        window = C[i - 19:i + 1]
        mean = sum(window) / 20
        dev = math.sqrt(sum((c - mean) ** 2 for c in window) / 20)
        out[i]['boll'] = [mean + dev, mean - dev, mean + 2 * dev, mean - 2 * dev]

    atr10 = atr14 = pdm = mdm = adx = 0.0
    pdi = mdi = 0.0
    middle = 0.0
    for i in range(n_bars):
        o = out[i]
        if i == 0:
            o['atr10'] = o['atr14'] = 0.0
            o['dm'] = [0.0, 0.0]
            o['di'] = [0.0, 0.0, 0.0]
            o['band'] = [0.0, 0.0, 0.0]
            continue
        tr = max(H[i] - L[i], abs(H[i] - C[i - 1]), abs(L[i] - C[i - 1]))
        n14, n10 = min(14, i), min(10, i)
        atr14 = (atr14 * (n14 - 1) + tr) / n14
        atr10 = (atr10 * (n10 - 1) + tr) / n10
        up, dn = H[i] - H[i - 1], L[i - 1] - L[i]
        pdm = (pdm * (n14 - 1) + (up if up > dn and up > 0 else 0.0)) / n14
        mdm = (mdm * (n14 - 1) + (dn if dn > up and dn > 0 else 0.0)) / n14
        # The directional lines start at the bar with 14 moves behind it; the ADX is the running
        # mean of the DX from there until it spans the period, then Wilder's average.
        if i < 14:
            pdi = mdi = adx = 0.0
        elif atr14 != 0:
            pdi, mdi = pdm / atr14 * 100, mdm / atr14 * 100
            dx = abs(pdi - mdi) / (pdi + mdi) * 100 if pdi + mdi != 0 else 0.0
            counted = min(14, i + 1 - 14)
            adx = (adx * (counted - 1) + dx) / counted
        o['atr10'], o['atr14'] = atr10, atr14
        o['dm'] = [pdm, mdm]
        o['di'] = [pdi, mdi, adx]
        typical = (H[i] + L[i] + 2 * C[i]) / 4
        middle = typical if i == 1 else middle + (typical - middle) * 2 / 11
        o['band'] = [middle + atr10, middle, middle - atr10]

    previous_cost1 = 0.0
    for i in range(n_bars):
        costs = []
        for line in range(3):
            if i + 1 < 22:
                costs.append(0.0)
                continue
            if line == 1 and bars[i]['w'][1] == 0:
                costs.append(previous_cost1)
                continue
            weights = total = 0
            for b in bars[i - 21:i + 1]:
                if b['volume'] > 0:
                    weights += b['w'][line]
                    total += b['w'][line] * b['amount'] / (b['volume'] * 1000)
            costs.append(total / weights if weights > 0 else 0.0)
        previous_cost1 = costs[1]
        out[i]['cost'] = costs

    # Parabolic SAR; the step of bar 1 is not set, so it starts at 0.
    for o in out:
        o['sar'] = [0.0, 0, 0.0, 0.0, 0]
    if n_bars >= 2:
        falling = H[1] < H[0] and L[1] < L[0]
        sar, extreme, direction, step = (H[0], L[0], -1, 0.0) if falling else (L[0], H[0], 1, 0.0)
        out[1]['sar'] = [sar, direction, extreme, 0.0, 0]
        for i in range(2, n_bars):
            previous_direction = direction
            if direction > 0:
                if H[i - 1] > extreme:
                    extreme, step = H[i - 1], min(0.2, step + 0.02)
                sar = min(sar + step * (extreme - sar), L[i - 1], L[i - 2])
                if sar > L[i]:
                    direction, sar, step, extreme = -1, extreme, 0.02, L[i]
            else:
                if L[i - 1] < extreme:
                    extreme, step = L[i - 1], min(0.2, step + 0.02)
                sar = max(sar + step * (extreme - sar), H[i - 1], H[i - 2])
                if H[i] > sar:
                    direction, sar, step, extreme = 1, extreme, 0.02, H[i]
            out[i]['sar'] = [sar, direction, extreme, step, int(direction != previous_direction)]
    return out


def row(o):
    values = (o['ma'] + o['ema'] + o['volumeMa'] + [o['ema23']] + o['macd'] + o['rsiShort'] + o['rsiLong']
              + o['kd'] + o['boll'] + [o['atr10']] + o['band'] + [o['atr14']] + o['dm'] + o['di'] + o['cost']
              + [o['trend'], o['bias20']] + o['sar'])
    return ', '.join('%.9g' % v for v in values)


if __name__ == '__main__':
    for seed, in_shares in ((7, False), (2024, True)):
        out = compute(make_bars(seed, COUNT, in_shares), in_shares)
        print('// seed %d%s' % (seed, ', volume in shares' if in_shares else ''))
        for i in CHECKPOINTS:
            print('{ %d, { %s } },' % (i, row(out[i])))
