#!/usr/bin/env python3
"""Prints where the pointer of the X server on $DISPLAY is, as "x y" on the root window."""
import ctypes
import sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("xpointer: cannot open the display")
root = x11.XDefaultRootWindow(display)
windows = [ctypes.c_ulong() for _ in range(2)]
numbers = [ctypes.c_int() for _ in range(4)]
mask = ctypes.c_uint()
x11.XQueryPointer(display, root, *[ctypes.byref(w) for w in windows],
                  *[ctypes.byref(n) for n in numbers], ctypes.byref(mask))
print(numbers[0].value, numbers[1].value)
x11.XCloseDisplay(display)
