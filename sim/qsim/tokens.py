"""Bearer tokens the simulator hands out ("tuk" for the market-data centre and its streams, "tav",
"ostrel", "cblogic", "lecturer" for the sibling services) and the member tokens of the logins."""
import secrets
import threading
import time


class Tokens:
    def __init__(self, ttl=0):
        self._lock = threading.Lock()
        self._tokens = {}    # token -> (service, expiry or 0)
        self._serials = {}   # token -> (service, how many that service had issued with it)
        self._issued = {}    # service -> tokens issued
        self._aged = 0.0     # seconds the tokens' clock runs ahead of the real one (tests age tokens)
        self.ttl = ttl

    def _now(self):
        return time.monotonic() + self._aged

    def age(self, seconds):
        """Moves the tokens' clock on, so that tests see tokens expire without waiting for them."""
        with self._lock:
            self._aged += max(0.0, float(seconds))

    def issue(self, service):
        token = secrets.token_hex(24)
        with self._lock:
            self._tokens[token] = (service, self._now() + self.ttl if self.ttl else 0)
            self._issued[service] = self._issued.get(service, 0) + 1
            self._serials[token] = (service, self._issued[service])
        return token

    def serial(self, service, token):
        """The issue number of a token of the service (1 for its first), revoked ones too; 0 for a
        token the service never issued. Logs name tokens by it, never by their text."""
        with self._lock:
            entry = self._serials.get(token)
        return entry[1] if entry and entry[0] == service else 0

    def valid(self, service, token):
        if not token:
            return False
        with self._lock:
            entry = self._tokens.get(token)
            now = self._now()
        if entry is None or entry[0] != service:
            return False
        return entry[1] == 0 or now < entry[1]

    def revoke(self, service=None):
        with self._lock:
            before = len(self._tokens)
            self._tokens = {t: e for t, e in self._tokens.items() if service not in (None, e[0])}
            return before - len(self._tokens)
