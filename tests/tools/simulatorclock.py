#!/usr/bin/python3
"""Plays the clock of the device simulator: starts its private bus and fake BlueZ, populates the
devices, then runs the once-a-second update by hand, 250 beats, checking after each what the
devices show: a heart-rate measurement every beat, a battery level one percent lower every 100
beats, a new RSSI and temperature of the sensor every 5, the next fix of the track from the LE
GPS every beat. Given a device name, removes that device
first, as a command may: the other devices' updates go on. Exits 0 when everything held."""

import importlib.machinery
import importlib.util
import os
import shutil
import sys
import tempfile

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
PROPERTIES = 'org.freedesktop.DBus.Properties'


def load_simulator():
    path = os.path.join(SOURCE_DIR, 'tools', 'device-simulator')
    loader = importlib.machinery.SourceFileLoader('device_simulator', path)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


def fail(text):
    print('simulatorclock: ' + text, file=sys.stderr, flush=True)
    sys.exit(1)


def wait_for(condition):
    context = GLib.MainContext.default()
    deadline = GLib.get_monotonic_time() + 5 * 1000000
    while not condition():
        if GLib.get_monotonic_time() > deadline:
            return False
        context.iteration(False)
    return True


def main():
    simulator_module = load_simulator()
    removed = sys.argv[1] if len(sys.argv) > 1 else None
    DBusGMainLoop(set_as_default=True)
    services = simulator_module.Services()
    workdir = tempfile.mkdtemp(prefix='simulatorclock-')
    try:
        bus = services.start('dbus-daemon', [
            'dbus-daemon', '--config-file=' + os.path.join(simulator_module.FAKE_DIR, 'bus.conf'),
            '--nofork', '--print-address=1', '--address=unix:path=' + os.path.join(workdir, 'bus')],
            stdout=simulator_module.subprocess.PIPE, stderr=simulator_module.subprocess.DEVNULL,
            text=True)
        address = bus.stdout.readline().strip()
        fake = services.start('fake BlueZ', [
            '/usr/bin/python3', os.path.join(simulator_module.FAKE_DIR, 'fakebluez.py'), '--bus',
            address, '--adapter', simulator_module.ADAPTER_ADDRESS],
            stdout=simulator_module.subprocess.PIPE, text=True)
        if fake.stdout.readline().strip() != 'ready':
            fail('the fake BlueZ did not start')

        simulator = simulator_module.Simulator(address)
        simulator.populate('/org/bluez/hci0')
        # This script is the clock.
        GLib.source_remove(simulator.timer)
        simulator.timer = 0
        control = simulator.control
        # Notifications on, as a client's StartNotify turns them on; the simulator learns it
        # from the signal.
        notified = (simulator.heart_rate, simulator.temperature, simulator.le_tx)
        for path in notified:
            control.SetProperty(path, 'Notifying', True)
        if not wait_for(lambda: all(simulator.notifying.get(path) for path in notified)):
            fail('the simulator never saw notifications turned on')

        devices = {simulator_module.HEART_RATE_NAME: simulator.monitor,
                   simulator_module.SENSOR_NAME: simulator.sensor,
                   simulator_module.GPS_NAME: simulator.gps,
                   simulator_module.LE_GPS_NAME: simulator.le_gps}
        if removed:
            control.RemoveDevice(devices[removed])

        def get(path, interface, name):
            return dbus.Interface(simulator.bus.get_object('org.bluez', path),
                                  PROPERTIES).Get(interface, name)

        groups = simulator.groups
        first_fix = simulator.le_gps_position
        for beat in range(1, 251):
            if simulator.tick() is not True:
                fail('beat %d: the update ends its timer' % beat)
            if removed != simulator_module.HEART_RATE_NAME:
                rate = bytes(get(simulator.heart_rate, 'org.bluez.GattCharacteristic1', 'Value'))
                if rate != bytes([0x00, 64 + beat * 7 % 19]):
                    fail('beat %d: heart rate %s' % (beat, rate.hex()))
                level = int(get(simulator.monitor, 'org.bluez.Battery1', 'Percentage'))
                if level != 90 - beat // 100:
                    fail('beat %d: battery %d %%' % (beat, level))
            if removed != simulator_module.SENSOR_NAME:
                fifth = beat // 5
                rssi = int(get(simulator.sensor, 'org.bluez.Device1', 'RSSI'))
                if rssi != (-71, -80, -63, -74)[fifth % 4]:
                    fail('beat %d: RSSI %d' % (beat, rssi))
                centi = int.from_bytes(bytes(control.Value(simulator.temperature)), 'little')
                if centi != 2150 + fifth % 7 * 5:
                    fail('beat %d: temperature %d' % (beat, centi))
            if removed != simulator_module.LE_GPS_NAME:
                # The last notification of the beat ends its fix, the one after the last beat's.
                fix = groups[(first_fix + beat - 1) % len(groups)]
                sent = bytes(get(simulator.le_tx, 'org.bluez.GattCharacteristic1', 'Value'))
                if not sent or not fix.endswith(sent):
                    fail('beat %d: the LE GPS notified %r' % (beat, sent))
        print('simulatorclock: 250 beats', flush=True)
    finally:
        services.stop()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == '__main__':
    main()
