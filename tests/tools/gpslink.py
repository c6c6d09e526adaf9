#!/usr/bin/python3
"""Run inside the device simulator: a BlueZ client of the Bluetooth GPS's Serial Port service.

Connects twice; on each link prints the first sentences the GPS streams ("nmea: ..."), writes a
line of bytes that are no text and a line of text, and prints the answers ("answer: ..."). Exits 0
when both links did so, 1 after 15 s.
"""

import os
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

SERIAL_PORT = '00001101-0000-1000-8000-00805f9b34fb'
PROFILE = 'org.bluez.Profile1'


class Client(dbus.service.Object):
    def __init__(self, bus, loop):
        super().__init__(bus, '/test/gpslink')
        self.bus = bus
        self.loop = loop
        self.links = 0
        self.fd = -1
        self.received = b''
        self.sentences = 0
        self.status = 1
        objects = dbus.Interface(bus.get_object('org.bluez', '/'),
                                 'org.freedesktop.DBus.ObjectManager').GetManagedObjects()
        self.device = next(path for path, interfaces in objects.items()
                           if interfaces.get('org.bluez.Device1', {}).get('Name')
                           == 'Corvina BT-GPS')
        dbus.Interface(bus.get_object('org.bluez', '/org/bluez'),
                       'org.bluez.ProfileManager1').RegisterProfile(
            '/test/gpslink', SERIAL_PORT, {'Role': 'client'})

    def connect(self):
        self.links += 1
        self.sentences = 0
        dbus.Interface(self.bus.get_object('org.bluez', self.device),
                       'org.bluez.Device1').ConnectProfile(
            SERIAL_PORT, reply_handler=lambda: None, error_handler=self.failed)

    def failed(self, error):
        print('error: %s' % error.get_dbus_name(), flush=True)
        self.loop.quit()

    @dbus.service.method(PROFILE, in_signature='oha{sv}', out_signature='')
    def NewConnection(self, device, fd, properties):
        self.fd = fd.take()
        GLib.io_add_watch(self.fd, GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP,
                          self.readable)

    @dbus.service.method(PROFILE, in_signature='o', out_signature='')
    def RequestDisconnection(self, device):
        pass

    @dbus.service.method(PROFILE, in_signature='', out_signature='')
    def Release(self):
        pass

    def readable(self, fd, condition):
        data = os.read(fd, 4096)
        if not data:
            print('end of link %d' % self.links, flush=True)
            return False
        self.received += data
        while b'\n' in self.received:
            line, self.received = self.received.split(b'\n', 1)
            if not self.take(line.rstrip(b'\r').decode('ascii')):
                return False
        return True

    def take(self, line):
        if line.startswith('$PCRVA,'):
            print('answer: ' + line, flush=True)
            if 'hello' not in line:
                return True
            os.close(self.fd)
            if self.links == 2:
                self.status = 0
                self.loop.quit()
            else:
                # The GPS drops the closed link; a new one streams again.
                dbus.Interface(self.bus.get_object('org.bluez', self.device),
                               'org.bluez.Device1').DisconnectProfile(
                    SERIAL_PORT, reply_handler=self.connect, error_handler=self.failed)
            return False
        self.sentences += 1
        if self.sentences <= 3:
            print('nmea %d: %s' % (self.links, line), flush=True)
        if self.sentences == 3:
            os.write(self.fd, b'\xc3\xbc\xff\x00^*\r\nhello, GPS %d\r\n' % self.links)
        return True


def main():
    DBusGMainLoop(set_as_default=True)
    loop = GLib.MainLoop()
    client = Client(dbus.SystemBus(), loop)
    client.connect()
    GLib.timeout_add_seconds(15, loop.quit)
    loop.run()
    return client.status


if __name__ == '__main__':
    sys.exit(main())
