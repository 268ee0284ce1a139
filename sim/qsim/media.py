"""The files of the information pages that the file server hands out: the items' chart pictures
("media/<name>.png"), the video site's thumbnails ("thumbs/vi/<id>/hqdefault.jpg", a PNG as the
site's pictures may be), the video host's player pages ("resources/hlsplay.html",
"resources/videoplay.html", which play the address given as their query), the hosted videos'
playlists and files ("media/<id>.m3u8", "media/<id>.mp4") and the research reports' PDF files
("research/<id>.pdf"). Pictures are drawn from the name, so the same name always gives the same
bytes."""
import functools
import hashlib
import html
import random
import struct
import urllib.parse
import zlib

BACKGROUND = (16, 18, 24)
GRID = (47, 52, 66)
UP = (232, 74, 74)
DOWN = (35, 178, 107)
ACCENT = (240, 180, 41)


def _png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6))
            + chunk(b"IEND", b""))


def _fill(rows, left, top, right, bottom, colour):
    width = len(rows[0]) // 3
    left, right = max(0, left), min(width, right)
    top, bottom = max(0, top), min(len(rows), bottom)
    if left >= right:
        return
    span = bytes(colour) * (right - left)
    for y in range(top, bottom):
        rows[y][left * 3:right * 3] = span


def _rng(name):
    return random.Random(int.from_bytes(hashlib.sha256(name.encode("utf-8")).digest()[:8], "big"))


@functools.lru_cache(maxsize=64)
def chart_picture(name, width=720, height=400):
    """A candle chart on the terminal's dark background: grid lines, candles, a moving average."""
    rng = _rng(name)
    rows = [bytearray(bytes(BACKGROUND) * width) for _ in range(height)]
    for y in range(40, height, 60):
        _fill(rows, 0, y, width, y + 1, GRID)
    for x in range(60, width, 120):
        _fill(rows, x, 0, x + 1, height, GRID)
    count = 40
    step = width // count
    price = 100.0
    closes = []
    for i in range(count):
        open_ = price
        price = max(20.0, price + rng.gauss(0.4, 3.0))
        high = max(open_, price) + abs(rng.gauss(0, 1.5))
        low = min(open_, price) - abs(rng.gauss(0, 1.5))
        closes.append(price)
        candles = (open_, high, low, price)
        y = lambda v: int(height - 30 - (v - 40.0) * (height - 60) / 140.0)
        colour = UP if price >= open_ else DOWN
        x = i * step + step // 2
        _fill(rows, x, y(candles[1]), x + 1, y(candles[2]) + 1, colour)
        top, bottom = sorted((y(open_), y(price)))
        _fill(rows, x - step // 3, top, x + step // 3 + 1, max(bottom, top + 1) + 1, colour)
    for i in range(4, count):
        average = sum(closes[i - 4:i + 1]) / 5
        y = int(height - 30 - (average - 40.0) * (height - 60) / 140.0)
        x = i * step + step // 2
        _fill(rows, x - step // 2, y, x + step // 2, y + 2, ACCENT)
    return _png(width, height, rows)


@functools.lru_cache(maxsize=64)
def thumbnail_picture(video_id, width=480, height=360):
    """A video frame: a slate-blue field with a lighter band and a play mark, as thumbnails look."""
    rng = _rng(video_id)
    base = (30 + rng.randrange(30), 40 + rng.randrange(40), 70 + rng.randrange(60))
    rows = [bytearray(bytes(base) * width) for _ in range(height)]
    _fill(rows, 0, height * 2 // 3, width, height, (base[0] // 2, base[1] // 2, base[2] // 2))
    _fill(rows, 24, 24, width // 2, 40, (230, 232, 238))
    _fill(rows, 24, 52, width // 3, 64, (154, 160, 174))
    return _png(width, height, rows)


def player_page(kind, query):
    """The video host's player page for the address in its query (percent-encoded)."""
    address = urllib.parse.unquote(query)
    if not address.lower().startswith(("https://", "http://")):
        address = ""
    source = html.escape(address, quote=True)
    kind_text = "HLS 直播串流" if kind == "hls" else "影音播放"
    return ("<!DOCTYPE html><html lang=\"zh-Hant\"><head><meta charset=\"utf-8\"><title>%s</title></head>"
            "<body style=\"margin:0;background:#101218;color:#e6e8ee;font-family:sans-serif\">"
            "<p style=\"padding:8px 16px;margin:0;color:#9aa0ae\">%s</p>"
            "<video id=\"player\" controls autoplay style=\"width:100%%;max-height:90vh;background:#000\" src=\"%s\"></video>"
            "</body></html>" % (kind_text, kind_text, source))


def playlist(video_id, base):
    """A small HLS playlist of the hosted video."""
    return ("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:10\n#EXTINF:10.0,\n%smedia/%s.mp4\n#EXT-X-ENDLIST\n"
            % (base, urllib.parse.quote(video_id)))


def video_file():
    """Placeholder bytes for a hosted video's file (the simulator carries no real video)."""
    return b"\x00\x00\x00\x18ftypmp42\x00\x00\x00\x00mp42isom" + b"\x00" * 64


def research_pdf(title):
    """A one-page PDF with the report's title (ASCII only, as the simulator writes it)."""
    text = "".join(c if 32 <= ord(c) < 127 and c not in "()\\" else " " for c in title)
    stream = ("BT /F1 18 Tf 72 720 Td (%s) Tj ET" % text).encode("ascii")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for n, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % n + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)
