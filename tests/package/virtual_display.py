"""A virtual X display of a test's own, and closing a program's windows there the way a window
manager's close button does: a WM_DELETE_WINDOW message, which the program answers as it answers
the user (its close handlers run), unlike a signal, which ends it without them.

Xlib is reached through ctypes, so the test needs nothing beyond the X server and libX11."""

import ctypes
import os
import subprocess
import time

_x11 = ctypes.CDLL("libX11.so.6")
_Display = ctypes.c_void_p
_Window = _Atom = ctypes.c_ulong

_x11.XOpenDisplay.restype = _Display
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [_Display]
_x11.XDefaultRootWindow.restype = _Window
_x11.XDefaultRootWindow.argtypes = [_Display]
_x11.XInternAtom.restype = _Atom
_x11.XInternAtom.argtypes = [_Display, ctypes.c_char_p, ctypes.c_int]
_x11.XQueryTree.argtypes = [_Display, _Window, ctypes.POINTER(_Window), ctypes.POINTER(_Window),
                            ctypes.POINTER(ctypes.POINTER(_Window)), ctypes.POINTER(ctypes.c_uint)]
_x11.XGetWindowProperty.argtypes = [_Display, _Window, _Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, _Atom,
                                    ctypes.POINTER(_Atom), ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                    ctypes.POINTER(ctypes.c_void_p)]
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XFlush.argtypes = [_Display]

_XA_CARDINAL = 6
_IS_VIEWABLE = 2
_CLIENT_MESSAGE = 33


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", _Window), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", _Display), ("window", _Window), ("message_type", _Atom), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


_x11.XGetWindowAttributes.argtypes = [_Display, _Window, ctypes.POINTER(_WindowAttributes)]
_x11.XSendEvent.argtypes = [_Display, _Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_Event)]


class VirtualDisplay:
    """Xvfb on the first free display; `name` is what DISPLAY takes."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                                        "-screen", "0", "1024x768x24"],
                                       pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            self.server.kill()
            self.server.wait()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.display = _x11.XOpenDisplay(self.name.encode())
        if not self.display:
            self.__exit__(None, None, None)
            raise RuntimeError("cannot open the display " + self.name)
        return self

    def __exit__(self, *_):
        if getattr(self, "display", None):
            _x11.XCloseDisplay(self.display)
            self.display = None
        self.server.terminate()
        self.server.wait(timeout=30)

    def _atom(self, name):
        return _x11.XInternAtom(self.display, name.encode(), 0)

    def _pid_of(self, window):
        kind, size, count, after = _Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        if _x11.XGetWindowProperty(self.display, window, self._atom("_NET_WM_PID"), 0, 1, 0, _XA_CARDINAL,
                                   ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count),
                                   ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
            return None
        pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if count.value == 1 else None
        _x11.XFree(data)
        return pid

    def _viewable(self, window):
        attributes = _WindowAttributes()
        return (_x11.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)) != 0
                and attributes.map_state == _IS_VIEWABLE)

    def shown_windows(self, pid):
        """The top-level windows of process pid that are on the screen now."""
        root, parent, count = _Window(), _Window(), ctypes.c_uint()
        children = ctypes.POINTER(_Window)()
        _x11.XQueryTree(self.display, _x11.XDefaultRootWindow(self.display), ctypes.byref(root),
                        ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count))
        windows = [children[i] for i in range(count.value)]
        if children:
            _x11.XFree(children)
        return [w for w in windows if self._pid_of(w) == pid and self._viewable(w)]

    def wait_for_windows(self, pid, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            windows = self.shown_windows(pid)
            if windows:
                return windows
            time.sleep(0.2)
        return []

    def close(self, window):
        """Asks the window to close, as its title bar's close button does."""
        event = _Event()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self._atom("WM_PROTOCOLS")
        event.xclient.format = 32
        event.xclient.data[0] = self._atom("WM_DELETE_WINDOW")
        _x11.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        _x11.XFlush(self.display)
