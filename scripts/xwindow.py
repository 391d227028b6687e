#!/usr/bin/env python3
"""Drives a window on an X display the way a user would, without a window
manager: finds it by title, clicks into it, and closes it as its close box
does (WM_DELETE_WINDOW).

Usage:
  xwindow.py find TITLE          prints "ID WIDTH HEIGHT X Y" of the largest
                                 viewable top-level window with that title
  xwindow.py click ID X Y        left click at X, Y inside the window
  xwindow.py close ID            asks the window to close
  xwindow.py clickclose ID X Y   a click at X, Y and, right behind it, the close
                                 request, so that the program finds the close
                                 waiting while it handles the click
  xwindow.py key ID KEYSYM       presses and releases a key (an X keysym name
                                 such as "n") with the pointer over the window
  xwindow.py grab ID FILE.png    saves a picture of the window
  xwindow.py ink < PAGE.pgm      prints the share, in percent, of dark pixels
                                 of a grey page (binary PGM on standard input)
  xwindow.py ink FILE.png X Y W H
                                 the same for a rectangle of a picture that
                                 grab saved
  xwindow.py same A.png B.png X Y W H
                                 exit status 0 when both pictures agree in
                                 that rectangle
Exit status 1 when no such window is shown.
"""
import ctypes
import ctypes.util
import sys

xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")

Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int),
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", Window),
        ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
        ("window", Window), ("message_type", Atom),
        ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = Window
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                            ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
xlib.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]
xlib.XInternAtom.restype = Atom
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
xlib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(Window)]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
                                    ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                    ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XFree.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xlib.XStringToKeysym.restype = ctypes.c_ulong
xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
xlib.XKeysymToKeycode.restype = ctypes.c_ubyte
xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
    ]


xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                           ctypes.c_ulong, ctypes.c_int]

ClientMessage = 33
ZPixmap = 2
IsViewable = 2


def open_display():
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("xwindow.py: cannot open the display")
    return display


def top_level_windows(display):
    root = xlib.XDefaultRootWindow(display)
    root_out, parent = Window(), Window()
    children = ctypes.POINTER(Window)()
    count = ctypes.c_uint()
    xlib.XQueryTree(display, root, ctypes.byref(root_out), ctypes.byref(parent), ctypes.byref(children),
                    ctypes.byref(count))
    windows = [children[i] for i in range(count.value)]
    if children:
        xlib.XFree(children)
    return root, windows


def window_title(display, window):
    """_NET_WM_NAME in UTF-8 where the window has one (WM_NAME holds other
    scripts as compound text), else WM_NAME."""
    utf8 = xlib.XInternAtom(display, b"UTF8_STRING", 0)
    actual, form = Atom(), ctypes.c_int()
    count, remaining = ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.POINTER(ctypes.c_ubyte)()
    if xlib.XGetWindowProperty(display, window, xlib.XInternAtom(display, b"_NET_WM_NAME", 0), 0, 1024, 0, utf8,
                               ctypes.byref(actual), ctypes.byref(form), ctypes.byref(count),
                               ctypes.byref(remaining), ctypes.byref(data)) == 0 and data:
        text = ctypes.string_at(data, count.value).decode("utf-8", "replace")
        xlib.XFree(data)
        if actual.value == utf8:
            return text
    name = ctypes.c_char_p()
    if not xlib.XFetchName(display, window, ctypes.byref(name)) or not name.value:
        return None
    text = name.value.decode("utf-8", "replace")
    xlib.XFree(name)
    return text


def find(display, title):
    root, windows = top_level_windows(display)
    best = None
    for window in windows:
        found = window_title(display, window)
        if found != title:
            continue
        attributes = XWindowAttributes()
        xlib.XGetWindowAttributes(display, window, ctypes.byref(attributes))
        if attributes.map_state != IsViewable:
            continue
        x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
        xlib.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                   ctypes.byref(child))
        area = attributes.width * attributes.height
        if best is None or area > best[0]:
            best = (area, window, attributes.width, attributes.height, x.value, y.value)
    return best


def grab(display, window, path):
    attributes = XWindowAttributes()
    xlib.XGetWindowAttributes(display, window, ctypes.byref(attributes))
    width, height = attributes.width, attributes.height
    image = xlib.XGetImage(display, window, 0, 0, width, height, 0xFFFFFFFF, ZPixmap)
    if not image or image.contents.bits_per_pixel != 32:
        sys.exit("xwindow.py: cannot read the window's pixels")
    stride = image.contents.bytes_per_line
    raw = ctypes.string_at(image.contents.data, stride * height)
    rows = []
    for y in range(height):
        row = raw[y * stride:y * stride + width * 4]
        # Little-endian 32-bit pixels: blue, green, red, unused.
        rgb = bytearray(width * 3)
        rgb[0::3] = row[2::4]
        rgb[1::3] = row[1::4]
        rgb[2::3] = row[0::4]
        rows.append(b"\x00" + bytes(rgb))
    import struct
    import zlib

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def png_pixels(path):
    import struct
    import zlib
    with open(path, "rb") as f:
        data = f.read()
    position, idat, size = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            size = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    return size, zlib.decompress(idat)


def png_region(path, left, top, width, height):
    size, pixels = png_pixels(path)
    stride = size[0] * 3 + 1
    # grab writes no row filters: each row is a zero byte, then its pixels.
    right = min(left + width, size[0])
    return [pixels[y * stride + 1 + 3 * left:y * stride + 1 + 3 * right]
            for y in range(top, min(top + height, size[1]))]


def png_ink(path, left, top, width, height):
    size, pixels = png_pixels(path)
    stride = size[0] * 3 + 1
    dark = total = 0
    for y in range(top, min(top + height, size[1])):
        row = pixels[y * stride + 1:(y + 1) * stride]
        for x in range(left, min(left + width, size[0])):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            dark += (r + g + b) < 3 * 128
            total += 1
    return round(100 * dark / max(1, total))


def ink(stream):
    data = stream.read()
    fields = []
    position = 0
    # Header: magic, width, height, maximum, each after blanks or comments.
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position) + 1
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    position += 1
    width, height, maximum = int(fields[1]), int(fields[2]), int(fields[3])
    pixels = data[position:position + width * height]
    dark = sum(1 for value in pixels if value < maximum // 2)
    return round(100 * dark / max(1, width * height))


def close(display, window):
    event = XEvent()
    event.xclient.type = ClientMessage
    event.xclient.window = window
    event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    xlib.XSync(display, 0)


def move_to(display, window, left, top):
    root, _ = top_level_windows(display)
    x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
    xlib.XTranslateCoordinates(display, window, root, left, top, ctypes.byref(x), ctypes.byref(y),
                               ctypes.byref(child))
    xtst.XTestFakeMotionEvent(display, -1, x.value, y.value, 0)


def click(display, window, left, top):
    move_to(display, window, left, top)
    xtst.XTestFakeButtonEvent(display, 1, 1, 50)
    xtst.XTestFakeButtonEvent(display, 1, 0, 50)
    xlib.XSync(display, 0)


def main(argv):
    if len(argv) == 2 and argv[1] == "ink":
        print(ink(sys.stdin.buffer))
        return 0
    if len(argv) == 8 and argv[1] == "same":
        box = [int(v) for v in argv[4:8]]
        return 0 if png_region(argv[2], *box) == png_region(argv[3], *box) else 1
    if len(argv) == 7 and argv[1] == "ink":
        print(png_ink(argv[2], *(int(v) for v in argv[3:7])))
        return 0
    if len(argv) < 3:
        sys.exit(__doc__)
    display = open_display()
    command = argv[1]
    if command == "find":
        best = find(display, argv[2])
        if best is None:
            return 1
        print(best[1], best[2], best[3], best[4], best[5])
        return 0
    window = int(argv[2], 0)
    if command == "close":
        close(display, window)
        return 0
    if command == "grab":
        grab(display, window, argv[3])
        return 0
    if command in ("click", "clickclose"):
        click(display, window, int(argv[3]), int(argv[4]))
        if command == "clickclose":
            close(display, window)
        return 0
    if command == "key":
        attributes = XWindowAttributes()
        xlib.XGetWindowAttributes(display, window, ctypes.byref(attributes))
        move_to(display, window, attributes.width // 2, attributes.height // 2)
        code = xlib.XKeysymToKeycode(display, xlib.XStringToKeysym(argv[3].encode()))
        if not code:
            sys.exit("xwindow.py: no key for " + argv[3])
        xtst.XTestFakeKeyEvent(display, code, 1, 0)
        xtst.XTestFakeKeyEvent(display, code, 0, 50)
        xlib.XSync(display, 0)
        return 0
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
