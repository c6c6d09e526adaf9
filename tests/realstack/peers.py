#!/usr/bin/python3
"""The peers of the real-stack bed, played through bluetoothd's own D-Bus API.

Each peer is a virtual controller of btvirt (see README.md for the roles):
  hci1  "Corvina HR"     LE only: advertises a GATT application (heart rate, battery, a test
                         service, and a Nordic UART Service that streams NMEA lines)
  hci2  "Corvina GPS"    BR/EDR only: a Serial Port server that streams NMEA lines and echoes
  hci3  "Corvina GPS 2"  BR/EDR only, class of device 0 (btvirt's own): the same server
  hci4  "Corvina Dual"   both bearers: the GATT application, advertised, and paired over BR/EDR
  hci5  "Corvina Late"   LE only: advertises only when told (StartAdvertising)
  hci6                   BR/EDR only, neither discoverable nor paired: the other end of the spare
                         links that keep a peer's connection handles in step with the central's
hci0 is the central, the default adapter of the program under test. Before it says "ready" (on
descriptor 3), this process pairs the central with every BR/EDR peer, as a user would.

Tests drive the peers through org.corvina.RealStack.Peers at /org/corvina/peers (bus name
org.corvina.RealStack); every method answers at once.
"""

import glob
import os
import socket
import sys
import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BLUEZ = 'org.bluez'
PROPERTIES = 'org.freedesktop.DBus.Properties'
OBJECT_MANAGER = 'org.freedesktop.DBus.ObjectManager'
ADAPTER = 'org.bluez.Adapter1'
DEVICE = 'org.bluez.Device1'
GATT_SERVICE = 'org.bluez.GattService1'
GATT_CHARACTERISTIC = 'org.bluez.GattCharacteristic1'
GATT_DESCRIPTOR = 'org.bluez.GattDescriptor1'
ADVERTISEMENT = 'org.bluez.LEAdvertisement1'
CONTROL = 'org.corvina.RealStack.Peers'

SERIAL_PORT_UUID = '00001101-0000-1000-8000-00805f9b34fb'
# The server's own profile UUID: a profile registered as 0x1101 would hold the Serial Port UUID
# for the whole system and refuse the program under test its client registration. The record
# still names 0x1101, so the central finds a Serial Port service.
SERVER_UUID = 'c0c0a000-5e71-4a1b-9000-00805f9b34fb'
SERVER_CHANNEL = 3
SDP_PSM = 1
# btvirt gives each controller's links the lowest free handles from this one.
FIRST_HANDLE = 42

HEART_RATE = '0000180d-0000-1000-8000-00805f9b34fb'
MEASUREMENT = '00002a37-0000-1000-8000-00805f9b34fb'
BODY_LOCATION = '00002a38-0000-1000-8000-00805f9b34fb'
BATTERY = '0000180f-0000-1000-8000-00805f9b34fb'
BATTERY_LEVEL = '00002a19-0000-1000-8000-00805f9b34fb'
TEST_SERVICE = 'c0c0b000-5e71-4a1b-9000-00805f9b34fb'
WRITABLE = 'c0c0b001-5e71-4a1b-9000-00805f9b34fb'
REFUSING = 'c0c0b002-5e71-4a1b-9000-00805f9b34fb'
DESCRIBED = 'c0c0b003-5e71-4a1b-9000-00805f9b34fb'
DESCRIPTOR = 'c0c0b0d1-5e71-4a1b-9000-00805f9b34fb'
UART_SERVICE = '6e400001-b5a3-f393-e0a9-e50e24dcca9e'
UART_RX = '6e400002-b5a3-f393-e0a9-e50e24dcca9e'
UART_TX = '6e400003-b5a3-f393-e0a9-e50e24dcca9e'
# What a UART bridge puts in one notification when it goes by the default ATT MTU (23).
UART_PIECE = 20

NMEA = [
    '$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47',
    '$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A',
]

SERIAL_RECORD = """<?xml version="1.0" encoding="UTF-8" ?>
<record>
  <attribute id="0x0001"><sequence><uuid value="0x1101" /></sequence></attribute>
  <attribute id="0x0004">
    <sequence>
      <sequence><uuid value="0x0100" /></sequence>
      <sequence><uuid value="0x0003" /><uint8 value="0x%02x" /></sequence>
    </sequence>
  </attribute>
  <attribute id="0x0005"><sequence><uuid value="0x1002" /></sequence></attribute>
  <attribute id="0x0009">
    <sequence><sequence><uuid value="0x1101" /><uint16 value="0x0102" /></sequence></sequence>
  </attribute>
  <attribute id="0x0100"><text value="Serial Port" /></attribute>
</record>
""" % SERVER_CHANNEL


def log(*words):
    print('%.2f' % time.monotonic(), *words, flush=True)


def byte_array(data):
    return dbus.Array([dbus.Byte(b) for b in bytes(data)], signature='y')


def hex_of(value):
    return bytes(value).hex()


def failed(message):
    return dbus.DBusException(message, name='org.bluez.Error.Failed')


class Agent(dbus.service.Object):
    """Accepts every pairing and service: "just works" on both sides."""

    @dbus.service.method('org.bluez.Agent1', in_signature='', out_signature='')
    def Release(self):
        pass

    @dbus.service.method('org.bluez.Agent1', in_signature='o', out_signature='')
    def RequestAuthorization(self, device):
        log('agent: authorize', device)

    @dbus.service.method('org.bluez.Agent1', in_signature='os', out_signature='')
    def AuthorizeService(self, device, uuid):
        log('agent: service', device, uuid)

    @dbus.service.method('org.bluez.Agent1', in_signature='ou', out_signature='')
    def RequestConfirmation(self, device, passkey):
        log('agent: confirm', device, passkey)

    @dbus.service.method('org.bluez.Agent1', in_signature='o', out_signature='u')
    def RequestPasskey(self, device):
        return dbus.UInt32(0)

    @dbus.service.method('org.bluez.Agent1', in_signature='o', out_signature='s')
    def RequestPinCode(self, device):
        return '0000'

    @dbus.service.method('org.bluez.Agent1', in_signature='', out_signature='')
    def Cancel(self):
        pass


class Characteristic(dbus.service.Object):
    def __init__(self, bus, path, service, uuid, flags, value=b'', refuse_writes=False):
        super().__init__(bus, path)
        self.path = path
        self.service = service
        self.uuid = uuid
        self.flags = flags
        self.value = bytes(value)
        self.refuse_writes = refuse_writes
        self.notifying = False
        self.writes = []
        self.descriptors = []

    def properties(self):
        return {GATT_CHARACTERISTIC: {
            'Service': dbus.ObjectPath(self.service), 'UUID': self.uuid,
            'Flags': dbus.Array(self.flags, signature='s')}}

    @dbus.service.method(GATT_CHARACTERISTIC, in_signature='a{sv}', out_signature='ay')
    def ReadValue(self, options):
        log('read', self.uuid, hex_of(self.value))
        return byte_array(self.value)

    @dbus.service.method(GATT_CHARACTERISTIC, in_signature='aya{sv}', out_signature='')
    def WriteValue(self, value, options):
        # bluetoothd 5.66 tells a GATT server no write type: a request and a command look alike.
        kind = str(options.get('type', 'write'))
        self.writes.append('%s %s' % (kind, hex_of(value)))
        log('write', self.uuid, self.writes[-1])
        if self.refuse_writes:
            raise dbus.DBusException('Write refused', name='org.bluez.Error.NotPermitted')
        self.value = bytes(value)

    @dbus.service.method(GATT_CHARACTERISTIC, in_signature='', out_signature='')
    def StartNotify(self):
        log('notify on', self.uuid)
        self.notifying = True

    @dbus.service.method(GATT_CHARACTERISTIC, in_signature='', out_signature='')
    def StopNotify(self):
        log('notify off', self.uuid)
        self.notifying = False

    @dbus.service.signal(PROPERTIES, signature='sa{sv}as')
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    def notify(self, value):
        self.value = bytes(value)
        self.PropertiesChanged(GATT_CHARACTERISTIC, {'Value': byte_array(value)}, [])


class Descriptor(dbus.service.Object):
    def __init__(self, bus, path, characteristic, uuid, value):
        super().__init__(bus, path)
        self.path = path
        self.characteristic = characteristic
        self.uuid = uuid
        self.value = bytes(value)

    def properties(self):
        return {GATT_DESCRIPTOR: {
            'Characteristic': dbus.ObjectPath(self.characteristic), 'UUID': self.uuid,
            'Flags': dbus.Array(['read', 'write'], signature='s')}}

    @dbus.service.method(GATT_DESCRIPTOR, in_signature='a{sv}', out_signature='ay')
    def ReadValue(self, options):
        return byte_array(self.value)

    @dbus.service.method(GATT_DESCRIPTOR, in_signature='aya{sv}', out_signature='')
    def WriteValue(self, value, options):
        self.value = bytes(value)


class Application(dbus.service.Object):
    """A GATT application: heart rate, battery at 90 %, a test service, and a Nordic UART
    Service whose TX streams the NMEA lines while notifying, cut into notifications of 20
    bytes as a bridge cuts them, and whose RX takes writes."""

    def __init__(self, bus, path):
        super().__init__(bus, path)
        self.path = path
        self.objects = []
        self.services = []
        heart_rate = self.service(HEART_RATE)
        self.measurement = self.characteristic(heart_rate, MEASUREMENT, ['notify'], b'\x00\x48')
        self.characteristic(heart_rate, BODY_LOCATION, ['read'], b'\x01')
        battery = self.service(BATTERY)
        self.battery = self.characteristic(battery, BATTERY_LEVEL, ['read', 'notify'], b'\x5a')
        test = self.service(TEST_SERVICE)
        self.writable = self.characteristic(test, WRITABLE,
                                            ['read', 'write', 'write-without-response'], b'ab')
        self.refusing = self.characteristic(test, REFUSING, ['read', 'write'], b'no',
                                            refuse_writes=True)
        described = self.characteristic(test, DESCRIBED, ['read'], b'described')
        path = described.path + '/desc0000'
        self.descriptor = Descriptor(bus, path, described.path, DESCRIPTOR, b'\x01\x02\x03')
        self.objects.append(self.descriptor)
        uart = self.service(UART_SERVICE)
        self.uart_tx = self.characteristic(uart, UART_TX, ['notify'], b'')
        self.uart_rx = self.characteristic(uart, UART_RX, ['write', 'write-without-response'],
                                           b'')
        self.beat = 0x48
        GLib.timeout_add(200, self.tick)

    def service(self, uuid):
        path = '%s/service%04x' % (self.path, len(self.services))
        self.services.append((path, uuid))
        return path

    def characteristic(self, service, uuid, flags, value, refuse_writes=False):
        count = sum(1 for o in self.objects if isinstance(o, Characteristic))
        path = '%s/char%04x' % (service, count)
        characteristic = Characteristic(self.connection, path, service, uuid, flags, value,
                                        refuse_writes)
        self.objects.append(characteristic)
        return characteristic

    def tick(self):
        if self.measurement.notifying:
            self.beat = 0x40 + (self.beat + 1) % 0x20
            self.measurement.notify(bytes([0, self.beat]))
        if self.uart_tx.notifying:
            stream = ''.join(line + '\r\n' for line in NMEA).encode()
            for at in range(0, len(stream), UART_PIECE):
                self.uart_tx.notify(stream[at:at + UART_PIECE])
        return True

    @dbus.service.method(OBJECT_MANAGER, out_signature='a{oa{sa{sv}}}')
    def GetManagedObjects(self):
        managed = {}
        for path, uuid in self.services:
            managed[dbus.ObjectPath(path)] = {GATT_SERVICE: {'UUID': uuid, 'Primary': True}}
        for child in self.objects:
            managed[dbus.ObjectPath(child.path)] = child.properties()
        return managed


class Advertisement(dbus.service.Object):
    def __init__(self, bus, path, name, uuids):
        super().__init__(bus, path)
        self.name = name
        self.uuids = uuids

    @dbus.service.method(PROPERTIES, in_signature='s', out_signature='a{sv}')
    def GetAll(self, interface):
        return {'Type': 'peripheral', 'LocalName': self.name, 'Discoverable': True,
                'ServiceUUIDs': dbus.Array(self.uuids, signature='s')}

    @dbus.service.method(ADVERTISEMENT, in_signature='', out_signature='')
    def Release(self):
        pass


class SerialServer(dbus.service.Object):
    """The Serial Port server of every BR/EDR peer: streams NMEA, echoes what it receives."""

    def __init__(self, bus, path):
        super().__init__(bus, path)
        self.links = {}      # adapter name -> (socket, watch id)
        self.received = {}   # adapter name -> bytes
        GLib.timeout_add(200, self.stream)

    @dbus.service.method('org.bluez.Profile1', in_signature='oha{sv}', out_signature='')
    def NewConnection(self, device, fd, properties):
        peer = str(device).split('/')[3]
        link = socket.socket(fileno=fd.take())
        link.setblocking(False)
        self.close(peer)
        watch = GLib.io_add_watch(link.fileno(), GLib.IO_IN | GLib.IO_HUP | GLib.IO_ERR,
                                  self.readable, peer)
        self.links[peer] = (link, watch)
        self.received[peer] = b''
        log('serial: link up', peer, device)

    @dbus.service.method('org.bluez.Profile1', in_signature='o', out_signature='')
    def RequestDisconnection(self, device):
        log('serial: asked to disconnect', device)
        self.close(str(device).split('/')[3])

    @dbus.service.method('org.bluez.Profile1', in_signature='', out_signature='')
    def Release(self):
        pass

    def readable(self, fd, condition, peer):
        link = self.links.get(peer, (None,))[0]
        if link is None:
            return False
        try:
            data = link.recv(4096)
        except BlockingIOError:
            return True
        except OSError as error:
            data = b''
            log('serial: read failed', peer, error)
        if not data:
            log('serial: link down', peer)
            self.links.pop(peer, None)
            link.close()
            return False
        self.received[peer] += data
        self.send(peer, data)
        return True

    def send(self, peer, data):
        link = self.links.get(peer)
        if link is None:
            return
        try:
            link[0].send(data)
        except OSError as error:
            # A send that takes the reset leaves nothing for the watch to see: the link is over.
            log('serial: send failed, link down', peer, error)
            self.links.pop(peer, None)
            GLib.source_remove(link[1])
            link[0].close()

    def stream(self):
        for peer in list(self.links):
            for line in NMEA:
                self.send(peer, (line + '\r\n').encode())
        return True

    def close(self, peer):
        link = self.links.pop(peer, None)
        if link is not None:
            GLib.source_remove(link[1])
            link[0].shutdown(socket.SHUT_RDWR)
            link[0].close()
            log('serial: closed', peer)


class HeldProfile(dbus.service.Object):
    """Another program's Serial Port profile: holds the UUID, takes no link."""

    @dbus.service.method('org.bluez.Profile1', in_signature='oha{sv}', out_signature='')
    def NewConnection(self, device, fd, properties):
        raise dbus.DBusException('Not this program', name='org.bluez.Error.Rejected')

    @dbus.service.method('org.bluez.Profile1', in_signature='o', out_signature='')
    def RequestDisconnection(self, device):
        pass

    @dbus.service.method('org.bluez.Profile1', in_signature='', out_signature='')
    def Release(self):
        pass


class Peers(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, '/org/corvina/peers')
        self.bus = bus
        self.adapters = {}
        for index in range(7):
            name = 'hci%d' % index
            path = '/org/bluez/' + name
            address = self.adapter_property(path, 'Address')
            self.adapters[name] = {'path': path, 'address': address}
        self.central = self.adapters['hci0']
        self.spare = self.adapters['hci6']
        self.spare_links = {}   # peer -> L2CAP socket to the spare controller's SDP server
        bus.add_signal_receiver(self.properties_changed, signal_name='PropertiesChanged',
                                dbus_interface=PROPERTIES, bus_name=BLUEZ, path_keyword='path')
        self.applications = {}
        self.advertisements = {}
        self.held = None
        self.names = {'hci1': 'Corvina HR', 'hci2': 'Corvina GPS', 'hci3': 'Corvina GPS 2',
                      'hci4': 'Corvina Dual', 'hci5': 'Corvina Late'}

    def adapter_property(self, path, name):
        return str(self.bus.get_object(BLUEZ, path).Get(ADAPTER, name, dbus_interface=PROPERTIES))

    def set_adapter(self, peer, name, value):
        self.bus.get_object(BLUEZ, self.adapters[peer]['path']).Set(
            ADAPTER, name, value, dbus_interface=PROPERTIES)

    def central_device(self, peer):
        return '%s/dev_%s' % (self.central['path'],
                              self.adapters[peer]['address'].replace(':', '_'))

    def peer_device(self, peer):
        return '%s/dev_%s' % (self.adapters[peer]['path'],
                              self.central['address'].replace(':', '_'))

    def properties_changed(self, interface, changed, invalidated, path=None):
        if interface == DEVICE and 'Connected' in changed and path.startswith('/org/bluez/hci0/'):
            log('central: link', path, bool(changed['Connected']))

    # Setting up

    def set_up(self):
        """A generator for run(): bluetoothd calls back into this process while it registers
        an application or an advertisement, and asks the agent while it pairs."""
        manager = dbus.Interface(self.bus.get_object(BLUEZ, '/org/bluez'), 'org.bluez.AgentManager1')
        self.agent = Agent(self.bus, '/org/corvina/agent')
        manager.RegisterAgent('/org/corvina/agent', 'NoInputNoOutput')
        manager.RequestDefaultAgent('/org/corvina/agent')
        for peer, name in self.names.items():
            self.set_adapter(peer, 'Alias', name)
        for peer in ('hci2', 'hci3', 'hci4'):
            self.set_adapter(peer, 'DiscoverableTimeout', dbus.UInt32(0))
            self.set_adapter(peer, 'Discoverable', True)
        self.serial = SerialServer(self.bus, '/org/corvina/serial')
        profiles = dbus.Interface(self.bus.get_object(BLUEZ, '/org/bluez'),
                                  'org.bluez.ProfileManager1')
        profiles.RegisterProfile('/org/corvina/serial', SERVER_UUID, {
            'Name': 'Serial Port', 'Role': 'server', 'Channel': dbus.UInt16(SERVER_CHANNEL),
            'RequireAuthentication': False, 'RequireAuthorization': False,
            'ServiceRecord': SERIAL_RECORD})
        for peer in ('hci1', 'hci4', 'hci5'):
            path = '/org/corvina/gatt/' + peer
            self.applications[peer] = Application(self.bus, path)
            manager = dbus.Interface(self.bus.get_object(BLUEZ, self.adapters[peer]['path']),
                                     'org.bluez.GattManager1')
            yield manager.RegisterApplication, {'args': (path, {})}
        for peer in ('hci1', 'hci4'):
            yield from self.advertise(peer)
        yield from self.pair(['hci2', 'hci3', 'hci4'])

    def advertise(self, peer):
        path = '/org/corvina/advertisement/' + peer
        if peer not in self.advertisements:
            self.advertisements[peer] = Advertisement(self.bus, path, self.names[peer], [HEART_RATE])
        manager = dbus.Interface(self.bus.get_object(BLUEZ, self.adapters[peer]['path']),
                                 'org.bluez.LEAdvertisingManager1')
        yield manager.RegisterAdvertisement, {'args': (path, {})}
        log('advertising', peer)

    def pair(self, peers):
        """Finds the BR/EDR peers from the central by inquiry and pairs with each in turn. A
        generator for run(): the agent of this process must answer while a pairing waits."""
        central = dbus.Interface(self.bus.get_object(BLUEZ, self.central['path']), ADAPTER)
        central.SetDiscoveryFilter({'Transport': 'bredr'})
        central.StartDiscovery()
        objects = dbus.Interface(self.bus.get_object(BLUEZ, '/'), OBJECT_MANAGER)
        deadline = time.monotonic() + 60
        wanted = {self.central_device(peer) for peer in peers}
        while not wanted <= set(map(str, objects.GetManagedObjects())):
            if time.monotonic() > deadline:
                raise RuntimeError('inquiry found only %s' % sorted(objects.GetManagedObjects()))
            yield 0.2
        central.StopDiscovery()
        central.SetDiscoveryFilter({})
        for peer in peers:
            path = self.central_device(peer)
            device = self.bus.get_object(BLUEZ, path)
            yield device.Pair, {'dbus_interface': DEVICE, 'timeout': 60}
            device.Set(DEVICE, 'Trusted', True, dbus_interface=PROPERTIES)
            yield device.Disconnect, {'dbus_interface': DEVICE, 'timeout': 30}
            log('paired', peer, path)
            # btvirt's artefact (see link_handles): the next peer's link waits for this one to go.
            deadline = time.monotonic() + 30
            while link_handles('hci0'):
                if time.monotonic() > deadline:
                    raise RuntimeError('the link to %s stays up' % peer)
                yield 0.1

    # The control interface

    @dbus.service.method(CONTROL, in_signature='', out_signature='a{sv}')
    def Info(self):
        """Name and address of each peer ("hci1.name", "hci1.address"), and the central's."""
        info = {'central.address': self.central['address']}
        for peer, name in self.names.items():
            info[peer + '.name'] = name
            info[peer + '.address'] = self.adapters[peer]['address']
        return info

    @dbus.service.method(CONTROL, in_signature='s', out_signature='ai')
    def LinkHandles(self, controller):
        """The connection handles of the controller's links (the central is "hci0")."""
        return dbus.Array(link_handles(controller), signature='i')

    @dbus.service.method(CONTROL, in_signature='sb', out_signature='s')
    def HoldSpareLink(self, peer, hold):
        """The peer opens (closes) a link to the spare controller, an SDP channel that keeps it
        up: the peer's next link then takes the next handle, as the central's does while the
        central holds a link to another peer. Answers the failure, empty on success."""
        link = self.spare_links.pop(str(peer), None)
        if link is not None:
            link.close()
        if not hold:
            return ''
        link = socket.socket(socket.AF_BLUETOOTH, socket.SOCK_SEQPACKET, socket.BTPROTO_L2CAP)
        link.settimeout(10)
        try:
            link.bind((self.adapters[peer]['address'], 0))
            link.connect((self.spare['address'], SDP_PSM))
        except OSError as error:
            link.close()
            return 'no link from %s to the spare controller: %s' % (peer, error)
        self.spare_links[str(peer)] = link
        log('spare link', peer, link_handles(peer))
        return ''

    @dbus.service.method(CONTROL, in_signature='s', out_signature='')
    def DropLink(self, peer):
        """The peer ends its link to the central (a peripheral switched off, out of range)."""
        self.bus.get_object(BLUEZ, self.peer_device(peer)).Disconnect(
            dbus_interface=DEVICE, reply_handler=lambda: None,
            error_handler=lambda e: log('drop failed', peer, e))

    @dbus.service.method(CONTROL, in_signature='s', out_signature='')
    def StartAdvertising(self, peer):
        run(self.advertise(peer), lambda error: error and log('advertising failed', peer, error))

    @dbus.service.method(CONTROL, in_signature='s', out_signature='as')
    def Writes(self, uuid):
        """The writes the characteristic got on any peer, as "write 6869" (with the write type
        where bluetoothd gives one); the UUID with or without braces."""
        uuid = str(uuid).strip('{}').lower()
        return [w for a in self.applications.values() for o in a.objects
                if isinstance(o, Characteristic) and o.uuid == uuid for w in o.writes]

    @dbus.service.method(CONTROL, in_signature='s', out_signature='b')
    def Notifying(self, peer):
        return self.applications[peer].measurement.notifying

    @dbus.service.method(CONTROL, in_signature='s', out_signature='b')
    def SerialLinkUp(self, peer):
        return peer in self.serial.links

    @dbus.service.method(CONTROL, in_signature='s', out_signature='s')
    def SerialReceived(self, peer):
        return self.serial.received.get(peer, b'').decode('latin-1')

    @dbus.service.method(CONTROL, in_signature='s', out_signature='')
    def CloseSerialLink(self, peer):
        """The peer hangs up its Serial Port link."""
        self.serial.close(peer)

    @dbus.service.method(CONTROL, in_signature='s', out_signature='')
    def DisconnectProfile(self, peer):
        """Another program on the central ends the Serial Port link."""
        self.bus.get_object(BLUEZ, self.central_device(peer)).DisconnectProfile(
            SERIAL_PORT_UUID, dbus_interface=DEVICE, reply_handler=lambda: None,
            error_handler=lambda e: log('DisconnectProfile failed', peer, e))

    @dbus.service.method(CONTROL, in_signature='b', out_signature='s')
    def HoldSerialPortUuid(self, hold):
        """Registers (or drops) a Serial Port client profile of this process, as another program
        would; answers bluetoothd's error, empty on success."""
        profiles = dbus.Interface(self.bus.get_object(BLUEZ, '/org/bluez'),
                                  'org.bluez.ProfileManager1')
        try:
            if hold and self.held is None:
                self.held = HeldProfile(self.bus, '/org/corvina/held')
                profiles.RegisterProfile('/org/corvina/held', SERIAL_PORT_UUID,
                                         {'Role': 'client', 'Name': 'Another program'})
            elif not hold and self.held is not None:
                profiles.UnregisterProfile('/org/corvina/held')
                self.held.remove_from_connection()
                self.held = None
        except dbus.DBusException as error:
            if self.held is not None and hold:
                self.held.remove_from_connection()
                self.held = None
            return '%s (%s)' % (error.get_dbus_message(), error.get_dbus_name())
        return ''


def link_handles(controller):
    """The handles of a controller's links, from the kernel's connection devices (hci0:42).

    btvirt's artefact: every controller gives a new link the lowest free handle of its own, and
    btvirt delivers a link's data with the sender's handle. A link works only while both ends
    know it by the same handle: a second link of the central (43) to a peer that has no other
    link (42) gets the first link's data, drops ("disconnected, reason 3") or stalls ATT."""
    prefix = '/sys/class/bluetooth/%s:' % controller
    return sorted(int(path[len(prefix):]) for path in glob.glob(prefix + '*'))


def run(steps, done):
    """Runs a generator in the main loop: it yields seconds to wait, or a D-Bus method and its
    keyword arguments to call without blocking; done(error) follows its end."""
    def advance(value=None, error=None):
        try:
            request = steps.throw(error) if error else steps.send(value)
        except StopIteration:
            done(None)
            return
        except Exception as failure:  # pylint: disable=broad-except
            done(failure)
            return
        if isinstance(request, (int, float)):
            GLib.timeout_add(int(request * 1000), lambda: advance() and False)
        else:
            method, arguments = request
            method(*arguments.pop('args', ()), reply_handler=lambda *reply: advance(reply),
                   error_handler=lambda failure: advance(error=failure), **arguments)
    advance()


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SystemBus()
    name = dbus.service.BusName('org.corvina.RealStack', bus)
    peers = Peers(bus)
    loop = GLib.MainLoop()

    def set_up(error):
        if error is not None:
            log('setting up failed:', error)
            loop.quit()
            return
        log('ready', dict(peers.Info()))
        os.write(3, b'ready\n')
        os.close(3)

    run(peers.set_up(), set_up)
    loop.run()
    del name
    return 1


if __name__ == '__main__':
    sys.exit(main())
