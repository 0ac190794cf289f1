"""Drives the game's page in Debian's headless Chromium through the DevTools
protocol: serves a folder on 127.0.0.1, starts the browser with a fresh
profile, and sends the input events a person's mouse, fingers and keys would
(Input.dispatchMouseEvent / TouchEvent / KeyEvent). The game's state is read
through the page's hook, sniperPage.console(line), which runs one console
line in the game and returns what it printed.

Only Debian's python3-websocket is needed besides the standard library.
"""

import base64
import ctypes
import http.server
import itertools
import json
import os
import queue
import shutil
import signal
import socketserver
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request
import zlib

import websocket  # python3-websocket

CHROMIUM_FLAGS = [
    "--headless=new",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-extensions",
    "--mute-audio",
    # A page in a background tab must not be slowed down while it is driven.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
    # Sound may start without a gesture only where the test says so.
    "--autoplay-policy=user-gesture-required",
]


class PageError(Exception):
    pass


def find_chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise PageError("Debian's chromium is not installed (apt-get install chromium)")


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map)
    extensions_map.update({".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                           ".data": "application/octet-stream", ".js": "text/javascript"})

    def end_headers(self):
        # Each load asks again, so a rebuilt game is never mixed with an old one.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


class _Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


class StaticServer:
    """The folder on 127.0.0.1 at a port the system picks."""

    def __init__(self, folder):
        handler = lambda *a, **k: _Handler(*a, directory=folder, **k)  # noqa: E731
        self._server = _Server(("127.0.0.1", 0), handler)
        self.port = self._server.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.port
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()


class Page:
    """One DevTools connection to a page target."""

    def __init__(self, ws_url):
        self._ws = websocket.create_connection(ws_url, timeout=120, suppress_origin=True)
        self._ids = itertools.count(1)
        self.events = []
        self.console = []  # the page's console lines, in order

    def close(self):
        self._ws.close()

    def send(self, method, params=None, timeout=120):
        call_id = next(self._ids)
        self._ws.send(json.dumps({"id": call_id, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        while True:
            self._ws.settimeout(max(0.1, deadline - time.monotonic()))
            try:
                message = json.loads(self._ws.recv())
            except websocket.WebSocketTimeoutException:
                raise PageError("no answer to %s within %d s" % (method, timeout))
            if message.get("id") == call_id:
                if "error" in message:
                    raise PageError("%s: %s" % (method, message["error"].get("message")))
                return message.get("result", {})
            self._note(message)

    def _note(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Page.javascriptDialogOpening":
            # A dialog would hold the page (and every later call) for ever.
            self.console.append("dialog: " + message["params"].get("message", ""))
            self._ws.send(json.dumps({"id": next(self._ids), "method": "Page.handleJavaScriptDialog",
                                      "params": {"accept": False}}))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        self.events.append(message)

    def evaluate(self, expression, timeout=120):
        """The expression's value (a promise is awaited); a thrown error is a PageError."""
        result = self.send("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                                "returnByValue": True, "userGesture": False}, timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise PageError("%s: %s" % (expression[:80], details.get("exception", {}).get("description",
                                                                                        details.get("text"))))
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout, what):
        """Polls until the expression is truthy; its value. The bound is generous: it only
        catches a page that never gets there, it measures nothing."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except PageError as e:
                # A page being replaced (a reload) answers nothing until the new one runs.
                if "navigated or closed" not in str(e) and "context" not in str(e):
                    raise
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                problem = self.evaluate("window.sniperPage && sniperPage.problem")
                raise PageError("%s did not happen within %d s%s\n--- page console ---\n%s" % (
                    what, timeout, (" (the page says: %s)" % problem) if problem else "",
                    "\n".join(self.console[-40:])))
            # Let the page run a few of its frames between looks.
            time.sleep(0.05)

    # --- what the game is asked through its hook -------------------------------

    def game(self, line):
        """One console line run in the game; what it printed, without the last line break."""
        answer = self.evaluate("sniperPage.console(%s)" % json.dumps(line))
        if answer is None:
            raise PageError("the page's console hook is not there")
        return answer.rstrip("\n")

    def autoplay(self, what):
        return self.evaluate("Module.ccall('sniper_autoplay', 'string', ['string'], [%s])" % json.dumps(what),
                             timeout=600)

    # --- a person's input ---------------------------------------------------

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                   "buttons": 1 if kind == "mousePressed" else 0, "clickCount": 1})

    def touch_drag(self, start, end, steps=10):
        """One finger down at start, moved in steps to end, lifted."""
        (x0, y0), (x1, y1) = start, end
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x0, "y": y0, "id": 1}]})
        for i in range(1, steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            self.send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": x, "y": y, "id": 1}]})
            # One move a frame, as a finger gives them.
            self.evaluate("new Promise(r => requestAnimationFrame(() => r()))")
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def pinch(self, centre, gap_from, gap_to, steps=10):
        """Two fingers down on either side of centre, gap_from pixels apart, spread (or
        brought together) level in steps to gap_to, lifted."""
        x, y = centre

        def fingers(gap):
            return [{"x": x - gap / 2, "y": y, "id": 1}, {"x": x + gap / 2, "y": y, "id": 2}]

        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": fingers(gap_from)})
        self.evaluate("new Promise(r => requestAnimationFrame(() => r()))")
        for i in range(1, steps + 1):
            self.send("Input.dispatchTouchEvent", {"type": "touchMove",
                                                   "touchPoints": fingers(gap_from + (gap_to - gap_from) * i / steps)})
            self.evaluate("new Promise(r => requestAnimationFrame(() => r()))")
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def key(self, key, code, key_code):
        for kind in ("keyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                 "windowsVirtualKeyCode": key_code})

    def screenshot(self):
        """The page as PNG bytes."""
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        return base64.b64decode(data)

    def set_size(self, width, height, touch=False):
        self.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": 1,
                                                         "mobile": False})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5 if touch else 1})


def _end_with_parent():
    # A test killed by its time-out takes its browser with it (Linux: the parent's death signal).
    try:
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except OSError:
        pass


class Browser:
    """Headless Chromium with a fresh profile, closed with everything it started."""

    def __init__(self, width=1280, height=720, extra_flags=(), cpus=None):
        self.user_dir = tempfile.mkdtemp(prefix="sniper-web-")
        flags = CHROMIUM_FLAGS + ["--user-data-dir=" + self.user_dir, "--remote-debugging-port=0",
                                  "--remote-debugging-address=127.0.0.1", "--window-size=%d,%d" % (width, height)]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to run as root otherwise
        flags += list(extra_flags)
        pinned = ["taskset", "-c", cpus] if cpus else []  # the benchmark's two cores
        self.process = subprocess.Popen(pinned + [find_chromium()] + flags + ["about:blank"], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        preexec_fn=_end_with_parent)
        self.pages = []
        try:
            self.port = self._devtools_port()
        except BaseException:
            self.close()
            raise

    def _devtools_port(self):
        marker = os.path.join(self.user_dir, "DevToolsActivePort")
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise PageError("chromium ended at once: " + self.process.stderr.read().decode(errors="replace")[-2000:])
            try:
                with open(marker) as f:
                    first = f.readline().strip()
                if first:
                    return int(first)
            except (OSError, ValueError):
                pass
            time.sleep(0.05)
        raise PageError("chromium did not open its DevTools port")

    def new_tab(self, url, width=1280, height=720):
        """Another tab of the same browser (same profile, same storage), loading url."""
        with urllib.request.urlopen(urllib.request.Request(
                "http://127.0.0.1:%d/json/new?about:blank" % self.port, method="PUT"), timeout=30) as answer:
            target = json.load(answer)
        page = Page(target["webSocketDebuggerUrl"])
        page.target_id = target["id"]
        self.pages.append(page)
        for domain in ("Page.enable", "Runtime.enable"):
            page.send(domain)
        page.set_size(width, height)
        page.send("Page.navigate", {"url": url})
        return page

    def close_tab(self, page):
        with urllib.request.urlopen("http://127.0.0.1:%d/json/close/%s" % (self.port, page.target_id), timeout=30):
            pass
        self.pages.remove(page)
        page.close()

    def _targets(self):
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port, timeout=30) as answer:
            return json.load(answer)

    def open(self, url, width=1280, height=720, touch=False, init_script=None):
        """The first page, driven at the given size (CSS pixels, ratio 1), loading url;
        init_script runs in every document of the page before its own scripts."""
        target = next(t for t in self._targets() if t.get("type") == "page")
        page = Page(target["webSocketDebuggerUrl"])
        page.target_id = target["id"]
        self.pages.append(page)
        for domain in ("Page.enable", "Runtime.enable"):
            page.send(domain)
        page.set_size(width, height, touch)
        if init_script:
            page.send("Page.addScriptToEvaluateOnNewDocument", {"source": init_script})
        page.send("Page.navigate", {"url": url})
        return page

    def close(self):
        for page in self.pages:
            try:
                page.close()
            except Exception:  # noqa: BLE001 - the browser goes anyway
                pass
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stderr.close()
        shutil.rmtree(self.user_dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


# --- pictures -----------------------------------------------------------------

def read_png(data):
    """(width, height, rows of RGBA bytes) of an 8-bit RGB or RGBA PNG, not interlaced."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PageError("not a PNG")
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise PageError("PNG kind not read here (depth %d, colour %d)" % (depth, colour))
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        if channels == 3:
            line = bytearray(itertools.chain.from_iterable(
                (line[i], line[i + 1], line[i + 2], 255) for i in range(0, stride, 3)))
        rows.append(bytes(line))
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(  # noqa: E731
        ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def differing_share(a, b, tolerance):
    """The share of pixels where some colour channel differs by more than tolerance."""
    (wa, ha, ra), (wb, hb, rb) = a, b
    if (wa, ha) != (wb, hb):
        raise PageError("sizes differ: %dx%d and %dx%d" % (wa, ha, wb, hb))
    off = 0
    for row_a, row_b in zip(ra, rb):
        for i in range(0, len(row_a), 4):
            if (abs(row_a[i] - row_b[i]) > tolerance or abs(row_a[i + 1] - row_b[i + 1]) > tolerance or
                    abs(row_a[i + 2] - row_b[i + 2]) > tolerance):
                off += 1
    return off / float(wa * ha)
