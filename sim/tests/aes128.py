"""A small pure-Python AES-128 (FIPS-197) with CBC and PKCS#7, written for the tests so that they do
not check the simulator's encryption with the simulator's own code."""


def _xtime(a):
    a <<= 1
    return (a ^ 0x11B) & 0xFF if a & 0x100 else a


def _mul(a, b):
    out = 0
    while b:
        if b & 1:
            out ^= a
        a = _xtime(a)
        b >>= 1
    return out


def _sbox():
    box = [0] * 256
    for x in range(256):
        inv = 0
        if x:
            inv = next(y for y in range(1, 256) if _mul(x, y) == 1)
        s = inv
        for shift in range(1, 5):
            s ^= ((inv << shift) | (inv >> (8 - shift))) & 0xFF
        box[x] = s ^ 0x63
    return box


SBOX = _sbox()
INV_SBOX = [0] * 256
for _i, _v in enumerate(SBOX):
    INV_SBOX[_v] = _i


def expand_key(key):
    assert len(key) == 16
    words = [list(key[i:i + 4]) for i in range(0, 16, 4)]
    rcon = 1
    for i in range(4, 44):
        w = list(words[i - 1])
        if i % 4 == 0:
            w = w[1:] + w[:1]
            w = [SBOX[b] for b in w]
            w[0] ^= rcon
            rcon = _xtime(rcon)
        words.append([a ^ b for a, b in zip(words[i - 4], w)])
    return [sum(words[r * 4:r * 4 + 4], []) for r in range(11)]


def _add(state, rk):
    return [a ^ b for a, b in zip(state, rk)]


def _shift(state, inverse=False):
    out = [0] * 16
    for c in range(4):
        for r in range(4):
            src = (c + r) % 4 if not inverse else (c - r) % 4
            out[c * 4 + r] = state[src * 4 + r]
    return out


def _mix(state, inverse=False):
    m = (14, 11, 13, 9) if inverse else (2, 3, 1, 1)
    out = []
    for c in range(4):
        col = state[c * 4:c * 4 + 4]
        for r in range(4):
            out.append(_mul(col[0], m[(0 - r) % 4]) ^ _mul(col[1], m[(1 - r) % 4]) ^
                       _mul(col[2], m[(2 - r) % 4]) ^ _mul(col[3], m[(3 - r) % 4]))
    return out


def encrypt_block(rks, block):
    s = _add(list(block), rks[0])
    for rnd in range(1, 11):
        s = [SBOX[b] for b in s]
        s = _shift(s)
        if rnd != 10:
            s = _mix(s)
        s = _add(s, rks[rnd])
    return bytes(s)


def decrypt_block(rks, block):
    s = _add(list(block), rks[10])
    for rnd in range(9, -1, -1):
        s = _shift(s, inverse=True)
        s = [INV_SBOX[b] for b in s]
        s = _add(s, rks[rnd])
        if rnd:
            s = _mix(s, inverse=True)
    return bytes(s)


def cbc_encrypt(key, iv, data):
    pad = 16 - len(data) % 16
    data = data + bytes([pad]) * pad
    rks = expand_key(key)
    out, prev = b"", iv
    for i in range(0, len(data), 16):
        prev = encrypt_block(rks, bytes(a ^ b for a, b in zip(data[i:i + 16], prev)))
        out += prev
    return out


def cbc_decrypt(key, iv, data):
    assert len(data) % 16 == 0
    rks = expand_key(key)
    out, prev = b"", iv
    for i in range(0, len(data), 16):
        block = data[i:i + 16]
        out += bytes(a ^ b for a, b in zip(decrypt_block(rks, block), prev))
        prev = block
    pad = out[-1]
    if not 1 <= pad <= 16 or out[-pad:] != bytes([pad]) * pad:
        raise ValueError("bad padding")
    return out[:-pad]
