"""Transport checks under "/_sim/http/": plain HTTP behaviours that the client's REST transport is tested
against (statuses, reply kinds, sizes, redirects, slow replies, and an echo of exactly what arrived).
They belong to no service and are not logged as service requests."""
import asyncio
import base64
import struct
import zlib

from aiohttp import web


def png_picture(width, height):
    """An RGB PNG whose pixel (x, y) from the top-left is (x, y, 7 * (x + y)) mod 256."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + bytes(v & 0xFF for x in range(width) for v in (x, y, 7 * (x + y)))
                    for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def pattern_bytes(count):
    """The bytes every size route serves: byte i is (7 * i) mod 256."""
    return bytes((7 * i) & 0xFF for i in range(count))


async def handle(request, what):
    query = request.query
    if what == "echo":
        body = await request.read()
        return web.json_response({
            "method": request.method,
            "version": "%d.%d" % (request.version.major, request.version.minor),
            "query": request.raw_path.partition("?")[2],  # as sent, not decoded
            "content_type": request.headers.get("Content-Type", ""),
            "content_length": request.headers.get("Content-Length", ""),
            "agent": request.headers.get("User-Agent", ""),
            "headers": {k: v for k, v in request.headers.items()},
            "body": base64.b64encode(body).decode("ascii"),
        })
    if what.startswith("status/"):
        status = int(what[len("status/"):])
        if status in (204, 304):
            return web.Response(status=status)
        return web.Response(status=status, text="status %d" % status, content_type="text/plain")
    if what.startswith("bytes/"):
        count = int(what[len("bytes/"):])
        data = pattern_bytes(count)
        ctype = query.get("type", "application/octet-stream")
        if query.get("unsized"):
            # No length: the reply ends when the connection closes.
            response = web.StreamResponse(headers={"Content-Type": ctype})
            response.force_close()
            await response.prepare(request)
            for start in range(0, count, 4096):
                await response.write(data[start:start + 4096])
            await response.write_eof()
            return response
        return web.Response(body=data, headers={"Content-Type": ctype})
    if what.startswith("picture/"):
        size = what[len("picture/"):].split(".")[0]
        width, _, height = size.partition("x")
        return web.Response(body=png_picture(int(width), int(height)), headers={"Content-Type": "image/png"})
    if what == "reply":
        # The reply's type from the query and its body from the request body, else from `text`.
        body = await request.read() if request.can_read_body else query.get("text", "").encode("utf-8")
        return web.Response(body=body, headers={"Content-Type": query.get("type", "text/plain")})
    if what == "redirect":
        status = int(query.get("status", "302"))
        # Without a target it sends the client back to itself, for ever.
        return web.Response(status=status, headers={"Location": query.get("to", request.path_qs)}, text="moved",
                            content_type="text/plain")
    if what == "slow":
        await asyncio.sleep(int(query.get("ms", "1000")) / 1000.0)
        return web.Response(text="slow", content_type="text/plain")
    return web.json_response({"error": "unknown transport check"}, status=404)

