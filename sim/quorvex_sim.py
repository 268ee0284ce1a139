#!/usr/bin/python3
"""The Quorvex local simulator: every REST service and STOMP stream the client talks to, on loopback
HTTP and HTTPS ports, with its own certificate authority, a seeded market and fault injection.
See sim/README.md."""
import argparse
import asyncio
import ipaddress
import json
import logging
import os
import signal
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)
sys.path.insert(0, HERE)

from aiohttp import web  # noqa: E402

from qsim import app, certs, datasets, destinations, faults, market, member, mounts, reqlog, stomp  # noqa: E402
from qsim import account_stream, content, graph, tokens, trading, twclock  # noqa: E402

log = logging.getLogger("quorvex-sim")

UPDATE_LIST = [
    {"App": 2, "Version": "6.29.1", "Content": "新增可轉債分析頁與盤中即時報價。<br>修正多視窗切換時的顯示問題。"},
    {"App": 2, "Version": "6.28.0", "Content": "大盤K線支援夜盤。"},
    {"Version": "6.27.3", "Content": "效能改善。"},
]


def address(text):
    host, _, port = text.rpartition(":")
    if not host or not port.isdigit():
        raise argparse.ArgumentTypeError("expected HOST:PORT, got %r" % text)
    return host.strip("[]"), int(port)


def is_loopback(host):
    if host == "localhost":
        return True
    try:
        return ipaddress.ip_address(host).is_loopback
    except ValueError:
        return False


def heartbeat(text):
    try:
        sx, sy = (int(x) for x in text.split(","))
        return sx, sy
    except ValueError:
        raise argparse.ArgumentTypeError("expected two numbers of milliseconds, e.g. 10000,10000")


def parse_args(argv):
    p = argparse.ArgumentParser(description="Local simulator of the Quorvex services.")
    p.add_argument("--http", type=address, default=("127.0.0.1", 47080), metavar="HOST:PORT",
                   help="plain HTTP and ws listener (default 127.0.0.1:47080; port 0 picks a free one)")
    p.add_argument("--https", type=address, default=("127.0.0.1", 47443), metavar="HOST:PORT",
                   help="HTTPS and wss listener (default 127.0.0.1:47443; port 0 picks a free one)")
    p.add_argument("--state", default=os.path.join(TOP, "build", "sim-state"),
                   help="folder for the CA, the server certificate, endpoints.json and requests.log")
    p.add_argument("--seed", default="quorvex", help="market seed (default: quorvex)")
    p.add_argument("--clock", help="pin the Taiwan time: 'YYYY-MM-DD HH:MM[:SS]' or 'HH:MM[:SS]' today")
    p.add_argument("--clock-rate", type=float, default=1.0, help="simulated seconds per real second (0 freezes)")
    p.add_argument("--tick-ms", type=int, default=1000, help="how often streams publish (default 1000 ms)")
    p.add_argument("--heartbeat", type=heartbeat, default=(10000, 10000),
                   help="heart-beat of CONNECTED in ms (default 10000,10000)")
    p.add_argument("--fault", action="append", default=[], metavar="SPEC",
                   help="inject a fault (JSON or key=value,...; see README); repeatable")
    p.add_argument("--accounts", default=os.path.join(HERE, "accounts.json"), help="member accounts seed file")
    p.add_argument("--settings", default=os.path.join(TOP, "APP", "settings.conf"),
                   help="the client's settings file whose URLs give the service paths")
    p.add_argument("--strings", default=os.path.join(TOP, "media", "string.txt"),
                   help="the client's string table, for the stream destinations")
    p.add_argument("--single-session", action="store_true",
                   help="a new login of an account ends its earlier sessions (their next request gets 912)")
    p.add_argument("--sms-interval", type=float, default=60.0,
                   help="seconds before a number may be texted a new code (default 60)")
    p.add_argument("--token-ttl", type=int, default=0, help="seconds a bearer token lives (0: until revoked)")
    p.add_argument("--current-version", default="6.29.1.1", help="version check: currentVersion")
    p.add_argument("--update-version", default="6.29.1.1", help="version check: updateVersion")
    p.add_argument("--submit-version", default="6.29.1.1", help="version check: submitVersion")
    p.add_argument("--date-key-format", default="%04d%02d%02d",
                   help="printf form of the non-trading days (year, month, day)")
    p.add_argument("--graph-token", default="graph-demo-token",
                   help="the access token the simulated Graph API accepts (default graph-demo-token)")
    p.add_argument("--allow-remote", action="store_true",
                   help="allow listening on an address other than loopback (the control API has no login)")
    p.add_argument("--verbose", action="store_true", help="log every request to standard output")
    options = p.parse_args(argv)
    for host, _ in (options.http, options.https):
        if not is_loopback(host) and not options.allow_remote:
            p.error("%s is not a loopback address; add --allow-remote to listen there" % host)
    return options


class Context:
    """Everything the handlers share."""


def make_context(options):
    ctx = Context()
    ctx.options = options
    options.update_list = UPDATE_LIST
    options.setup_name = "TavrunelSetup.exe"
    start = twclock.parse_clock(options.clock) if options.clock else None
    ctx.clock = twclock.TaiwanClock(start, options.clock_rate)
    ctx.market = market.Market(options.seed, ctx.clock)
    ctx.destinations = destinations.Destinations(options.strings)
    if ctx.destinations.source != "built-in" and 108 in destinations.read_string_table(options.strings):
        fmt = destinations.read_string_table(options.strings)[108]
        if fmt.count("%") == 3:
            options.date_key_format = fmt
    ctx.mounts = mounts.Mounts(options.settings)
    ctx.tokens = tokens.Tokens(options.token_ttl)
    ctx.graph = graph.Graph(options.graph_token)
    ctx.faults = faults.Faults()
    for spec in options.fault:
        ctx.faults.add(faults.parse_spec(spec))
    ctx.log = reqlog.RequestLog(os.path.join(options.state, "requests.log"))
    ctx.accounts = member.Accounts(options.accounts, options.sms_interval)
    ctx.member = member.MemberService(ctx, ctx.accounts)
    ctx.content = content.MemberContent(ctx, ctx.accounts)
    ctx.member.handlers.update(ctx.content.handlers)
    ctx.datasets = datasets.DataSets(ctx)
    ctx.trading = trading.Trading(ctx)
    ctx.account_stream = account_stream.AccountStream(ctx)
    ctx.broker = stomp.Broker(ctx)
    ctx.retained = {}
    ctx.endpoints = {}
    return ctx


async def serve(options):
    os.makedirs(options.state, exist_ok=True)
    paths = certs.ensure_certificates(options.state)
    ctx = make_context(options)
    application = app.build_app(ctx)
    # The verbose log tells each request's time in the handler, in seconds, after its size.
    runner = web.AppRunner(application, access_log=log if options.verbose else None, handle_signals=False,
                           access_log_format='%a %t "%r" %s %b %Tf')
    await runner.setup()
    plain = web.TCPSite(runner, options.http[0], options.http[1], reuse_address=True, shutdown_timeout=1.0)
    secure = web.TCPSite(runner, options.https[0], options.https[1], ssl_context=certs.server_context(paths),
                         reuse_address=True, shutdown_timeout=1.0)
    await plain.start()
    await secure.start()
    http_port = plain._server.sockets[0].getsockname()[1]
    https_port = secure._server.sockets[0].getsockname()[1]
    ctx.endpoints = {"http": "http://%s:%d" % (options.http[0], http_port),
                     "https": "https://%s:%d" % (options.https[0], https_port),
                     "ca": paths["ca.pem"], "pid": os.getpid(), "mounts": ctx.mounts.describe()}
    ctx.broker.start()
    tmp = os.path.join(options.state, "endpoints.json.tmp")
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(ctx.endpoints, f, indent=2)
    os.replace(tmp, os.path.join(options.state, "endpoints.json"))
    print("quorvex-sim: ready http=%s https=%s ca=%s clock=%s seed=%s" % (
        ctx.endpoints["http"], ctx.endpoints["https"], paths["ca.pem"], ctx.clock.describe()["now"],
        ctx.market.seed), flush=True)

    stop = asyncio.Event()
    loop = asyncio.get_running_loop()
    for sig in (signal.SIGINT, signal.SIGTERM):
        loop.add_signal_handler(sig, stop.set)
    await stop.wait()
    await ctx.broker.stop()
    await runner.cleanup()
    ctx.log.close()


def main(argv=None):
    options = parse_args(sys.argv[1:] if argv is None else argv)
    logging.basicConfig(level=logging.INFO if options.verbose else logging.WARNING,
                        format="quorvex-sim: %(asctime)s.%(msecs)03d %(message)s", datefmt="%H:%M:%S")
    # The reply threads and the event loop take turns every millisecond (not every five), so that a
    # request arriving while a long reply is made is read and answered soon.
    sys.setswitchinterval(0.001)
    try:
        asyncio.run(serve(options))
    except OSError as exc:
        print("quorvex-sim: cannot start: %s" % exc, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
