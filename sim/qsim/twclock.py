"""The simulated Taiwan wall clock (UTC+8, no daylight saving): real time by default, or started at a
pinned time and running at a chosen rate (0 freezes it)."""
import datetime
import time

TAIWAN = datetime.timezone(datetime.timedelta(hours=8), "Asia/Taipei")


def parse_clock(text, today=None):
    """Reads "YYYY-MM-DD HH:MM[:SS]", "YYYY-MM-DDTHH:MM[:SS]", "YYYY-MM-DD" (09:30) or "HH:MM[:SS]"
    (on today's Taiwan date) as a naive Taiwan time."""
    text = text.strip().replace("T", " ")
    today = today or datetime.datetime.now(TAIWAN).date()
    for fmt in ("%Y-%m-%d %H:%M:%S", "%Y-%m-%d %H:%M", "%Y/%m/%d %H:%M:%S", "%Y/%m/%d %H:%M"):
        try:
            return datetime.datetime.strptime(text, fmt)
        except ValueError:
            pass
    for fmt in ("%Y-%m-%d", "%Y/%m/%d"):
        try:
            return datetime.datetime.strptime(text, fmt).replace(hour=9, minute=30)
        except ValueError:
            pass
    for fmt in ("%H:%M:%S", "%H:%M"):
        try:
            t = datetime.datetime.strptime(text, fmt).time()
            return datetime.datetime.combine(today, t)
        except ValueError:
            pass
    raise ValueError("unreadable clock %r (use YYYY-MM-DD HH:MM[:SS] or HH:MM[:SS])" % text)


class TaiwanClock:
    def __init__(self, start=None, rate=1.0, monotonic=time.monotonic):
        self._monotonic = monotonic
        self.set(start, rate)

    def set(self, start=None, rate=None):
        """Pins the clock to `start` (naive Taiwan time; None: real time) running at `rate`."""
        if rate is not None:
            self.rate = float(rate)
        elif not hasattr(self, "rate"):
            self.rate = 1.0
        if start is None:
            start = datetime.datetime.now(TAIWAN).replace(tzinfo=None)
            self.pinned = False
        else:
            self.pinned = True
        self._start = start
        self._origin = self._monotonic()

    def now(self):
        elapsed = (self._monotonic() - self._origin) * self.rate
        return self._start + datetime.timedelta(seconds=elapsed)

    def describe(self):
        return {"now": self.now().strftime("%Y-%m-%d %H:%M:%S"), "pinned": self.pinned, "rate": self.rate}
