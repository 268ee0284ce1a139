"""The account stream of the paper-trading accounts: every order reply and fill of an account is
published on "/topic/account.<broker account>" of the latest-message endpoints (chat and portfolio),
in the order the trading service told them (trading.py), one plain JSON body a message.

Account faults (faults.py) repeat a message, hold it back until the account's next message, delay
it, or swallow it; a message held back with nothing after it goes out after HOLD_SECONDS."""
import asyncio
import json

DESTINATION = "/topic/account."
HOLD_SECONDS = 2.0


class AccountStream:
    def __init__(self, ctx):
        self.ctx = ctx
        self._held = {}            # broker account -> bodies held back by a reorder fault
        self._lock = None          # created on the loop

    def _loop_lock(self):
        if self._lock is None:
            self._lock = asyncio.Lock()
        return self._lock

    def schedule(self):
        """Publishes what the trading service told, soon, from the running loop."""
        asyncio.get_running_loop().create_task(self.flush())

    async def flush(self):
        async with self._loop_lock():
            for account, message in self.ctx.trading.take_messages():
                await self._deliver(account, message)

    async def _deliver(self, account, message):
        body = json.dumps(message, ensure_ascii=False, separators=(",", ":"))
        fault = self.ctx.faults.take_account(message.get("fn"))
        action = fault.get("account") if fault else None
        held = self._held.pop(account, [])
        if action == "reorder":
            self._held[account] = held + [body]
            asyncio.get_running_loop().create_task(self._release_later(account, body))
            return
        if action == "delay":
            asyncio.get_running_loop().create_task(self._send_later(account, body, fault.get("delay_ms", 1000)))
        elif action != "silence":
            await self._send(account, body)
            if action == "repeat":
                await self._send(account, body)
        for late in held:
            await self._send(account, late)

    async def _send(self, account, body):
        await self.ctx.broker.publish(DESTINATION + account, body)

    async def _send_later(self, account, body, delay_ms):
        await asyncio.sleep(delay_ms / 1000.0)
        await self._send(account, body)

    async def _release_later(self, account, body):
        await asyncio.sleep(HOLD_SECONDS)
        async with self._loop_lock():
            held = self._held.get(account, [])
            if body in held:
                held.remove(body)
                await self._send(account, body)
