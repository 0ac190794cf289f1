"""A game controller plugged in through the kernel's /dev/uinput: a device
with the buttons, sticks, triggers and d-pad of a common USB pad, whose
events the game reads through SDL exactly as a real pad's. Written with the
kernel's uinput ioctls directly, so it needs nothing installed."""

import fcntl
import os
import struct
import time

UINPUT = "/dev/uinput"

EV_SYN, EV_KEY, EV_ABS = 0x00, 0x01, 0x03
SYN_REPORT = 0

BTN_A, BTN_B, BTN_X, BTN_Y = 0x130, 0x131, 0x133, 0x134
BTN_TL, BTN_TR, BTN_SELECT, BTN_START, BTN_MODE, BTN_THUMBL, BTN_THUMBR = (
    0x136, 0x137, 0x13A, 0x13B, 0x13C, 0x13D, 0x13E)
BUTTONS = (BTN_A, BTN_B, BTN_X, BTN_Y, BTN_TL, BTN_TR, BTN_SELECT, BTN_START, BTN_MODE, BTN_THUMBL, BTN_THUMBR)

ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ, ABS_HAT0X, ABS_HAT0Y = 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x10, 0x11
STICK = (-32768, 32767)
# code: (minimum, maximum), as the common USB pad's driver reports them.
AXES = {ABS_X: STICK, ABS_Y: STICK, ABS_RX: STICK, ABS_RY: STICK, ABS_Z: (0, 255), ABS_RZ: (0, 255),
        ABS_HAT0X: (-1, 1), ABS_HAT0Y: (-1, 1)}

BUS_USB = 0x03
# The vendor and product of a pad SDL knows the layout of.
VENDOR, PRODUCT, VERSION = 0x045E, 0x028E, 0x0114


def _iow(number, size):
    return (1 << 30) | (size << 16) | (ord("U") << 8) | number


UI_SET_EVBIT = _iow(100, 4)
UI_SET_KEYBIT = _iow(101, 4)
UI_SET_ABSBIT = _iow(103, 4)
UINPUT_SETUP = struct.Struct("HHHH80sI")  # struct input_id, name, ff_effects_max
UI_DEV_SETUP = _iow(3, UINPUT_SETUP.size)
ABS_SETUP = struct.Struct("Hxxiiiiii")  # code, struct input_absinfo
UI_ABS_SETUP = _iow(4, ABS_SETUP.size)
UI_DEV_CREATE = ord("U") << 8 | 1
UI_DEV_DESTROY = ord("U") << 8 | 2
EVENT = struct.Struct("llHHi")  # struct timeval, type, code, value


def unavailable():
    """Why no virtual controller can be made here, or None."""
    if not os.path.exists(UINPUT):
        return f"{UINPUT} does not exist here (no uinput module, or the container does not pass it in)"
    if not os.access(UINPUT, os.W_OK):
        return f"{UINPUT} is not writable by this user"
    return None


class VirtualPad:
    def __init__(self, name="Sniper test pad"):
        self.name = name
        self.fd = os.open(UINPUT, os.O_WRONLY | os.O_NONBLOCK)
        try:
            fcntl.ioctl(self.fd, UI_SET_EVBIT, EV_KEY)
            for b in BUTTONS:
                fcntl.ioctl(self.fd, UI_SET_KEYBIT, b)
            fcntl.ioctl(self.fd, UI_SET_EVBIT, EV_ABS)
            for code, (low, high) in AXES.items():
                fcntl.ioctl(self.fd, UI_SET_ABSBIT, code)
                flat = 128 if high > 255 else 0
                fcntl.ioctl(self.fd, UI_ABS_SETUP, ABS_SETUP.pack(code, 0, low, high, 16 if flat else 0, flat, 0))
            fcntl.ioctl(self.fd, UI_DEV_SETUP, UINPUT_SETUP.pack(BUS_USB, VENDOR, PRODUCT, VERSION, name.encode(), 0))
            fcntl.ioctl(self.fd, UI_DEV_CREATE)
        except OSError:
            os.close(self.fd)
            raise

    def event_node(self, seconds=5.0):
        """The /dev/input node the kernel made for the pad, once it is there to
        be opened, or None (a container whose /dev the kernel does not fill)."""
        deadline = time.monotonic() + seconds
        while True:
            for entry in sorted(os.listdir("/sys/class/input")) if os.path.isdir("/sys/class/input") else []:
                if not entry.startswith("event"):
                    continue
                try:
                    with open(f"/sys/class/input/{entry}/device/name") as f:
                        named = f.read().strip() == self.name
                except OSError:
                    continue
                node = f"/dev/input/{entry}"
                if named and os.access(node, os.R_OK):
                    return node
            if time.monotonic() > deadline:
                return None
            time.sleep(0.05)

    def _emit(self, kind, code, value):
        now = time.time()
        os.write(self.fd, EVENT.pack(int(now), int((now % 1) * 1e6), kind, code, value))

    def _sync(self):
        self._emit(EV_SYN, SYN_REPORT, 0)

    def button(self, code, down):
        self._emit(EV_KEY, code, 1 if down else 0)
        self._sync()

    def axis(self, code, value):
        self._emit(EV_ABS, code, value)
        self._sync()

    def close(self):
        try:
            fcntl.ioctl(self.fd, UI_DEV_DESTROY)
        finally:
            os.close(self.fd)
