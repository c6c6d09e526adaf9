#!/usr/bin/python3
"""A fake BlueZ daemon for tests.

Owns org.bluez on the bus it is given and plays adapters, devices, GATT objects and the Profile
API the way bluetoothd 5.66 shows them on D-Bus. Tests drive it through the control interface
org.corvina.FakeBluez.Control at /org/corvina/fakebluez (see README.md). Every control action
sends the signals it causes before it replies, on the same connection, so a client that has the
reply has also been sent the signals.

Prints "ready" on stdout once the name is owned.
"""

import argparse
import os
import signal
import socket
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BLUEZ = 'org.bluez'
OBJECT_MANAGER = 'org.freedesktop.DBus.ObjectManager'
PROPERTIES = 'org.freedesktop.DBus.Properties'
ADAPTER = 'org.bluez.Adapter1'
DEVICE = 'org.bluez.Device1'
GATT_SERVICE = 'org.bluez.GattService1'
GATT_CHARACTERISTIC = 'org.bluez.GattCharacteristic1'
GATT_DESCRIPTOR = 'org.bluez.GattDescriptor1'
BATTERY = 'org.bluez.Battery1'
AGENT_MANAGER = 'org.bluez.AgentManager1'
PROFILE_MANAGER = 'org.bluez.ProfileManager1'
PROFILE = 'org.bluez.Profile1'
CONTROL = 'org.corvina.FakeBluez.Control'
CONTROL_PATH = '/org/corvina/fakebluez'
CONTROL_ERROR = 'org.corvina.FakeBluez.Error'

CCC_UUID = '00002902-0000-1000-8000-00805f9b34fb'
BATTERY_SERVICE_UUID = '0000180f-0000-1000-8000-00805f9b34fb'
BATTERY_LEVEL_UUID = '00002a19-0000-1000-8000-00805f9b34fb'
# The Nordic UART Service: the peripheral notifies on TX what it sends, and is written on RX.
UART_SERVICE_UUID = '6e400001-b5a3-f393-e0a9-e50e24dcca9e'
UART_RX_UUID = '6e400002-b5a3-f393-e0a9-e50e24dcca9e'
UART_TX_UUID = '6e400003-b5a3-f393-e0a9-e50e24dcca9e'
# The ATT MTU of every link: what bluetoothd asks of an LE peripheral, which a test may lower
# with SetProperty on a characteristic.
DEFAULT_MTU = 517
# The longest attribute value ATT allows, whatever the MTU.
MAX_ATTRIBUTE_VALUE = 512

# D-Bus types of the properties BlueZ exports; anything else keeps the type it came with.
PROPERTY_TYPES = {
    'Address': 's', 'AddressType': 's', 'Name': 's', 'Alias': 's', 'Icon': 's', 'Modalias': 's',
    'Class': 'u', 'Appearance': 'q', 'RSSI': 'n', 'TxPower': 'n',
    'Paired': 'b', 'Bonded': 'b', 'Trusted': 'b', 'Blocked': 'b', 'LegacyPairing': 'b',
    'Connected': 'b', 'ServicesResolved': 'b', 'WakeAllowed': 'b',
    'Powered': 'b', 'Discoverable': 'b', 'Pairable': 'b', 'Discovering': 'b',
    'DiscoverableTimeout': 'u', 'PairableTimeout': 'u',
    'UUIDs': 'as', 'Roles': 'as', 'Flags': 'as', 'Includes': 'ao',
    'Adapter': 'o', 'Device': 'o', 'Service': 'o', 'Characteristic': 'o',
    'ManufacturerData': 'a{qv}', 'ServiceData': 'a{sv}', 'Value': 'ay',
    'UUID': 's', 'Primary': 'b', 'Notifying': 'b', 'Handle': 'q', 'MTU': 'q',
}

DISCOVERY_FILTERS = ['UUIDs', 'RSSI', 'Pathloss', 'Transport', 'DuplicateData', 'Discoverable',
                     'Pattern']


class BluezError(dbus.DBusException):
    def __init__(self, name, message):
        super().__init__(message, name=name)


def not_ready():
    return BluezError('org.bluez.Error.NotReady', 'Resource Not Ready')


def not_connected():
    return BluezError('org.bluez.Error.Failed', 'Not connected')


def control_error(what, message):
    return BluezError(CONTROL_ERROR + '.' + what, message)


def byte_array(value):
    return dbus.Array([dbus.Byte(b) for b in bytes(value)], signature='y')


def typed(name, value):
    """Gives value the D-Bus type BlueZ uses for the property name."""
    kind = PROPERTY_TYPES.get(name)
    if kind is None:
        return value
    if kind == 's':
        return dbus.String(value)
    if kind == 'u':
        return dbus.UInt32(int(value))
    if kind == 'q':
        return dbus.UInt16(int(value))
    if kind == 'n':
        return dbus.Int16(int(value))
    if kind == 'b':
        return dbus.Boolean(bool(value))
    if kind == 'o':
        return dbus.ObjectPath(value)
    if kind == 'as':
        return dbus.Array([dbus.String(v) for v in value], signature='s')
    if kind == 'ao':
        return dbus.Array([dbus.ObjectPath(v) for v in value], signature='o')
    if kind == 'ay':
        return byte_array(value)
    if kind == 'a{qv}':
        return dbus.Dictionary({dbus.UInt16(int(k)): byte_array(v) for k, v in value.items()},
                               signature='qv')
    if kind == 'a{sv}':
        return dbus.Dictionary({dbus.String(k): byte_array(v) for k, v in value.items()},
                               signature='sv')
    raise ValueError(name)


def hex_bytes(value):
    return bytes(value).hex()


class BluezObject(dbus.service.Object):
    """An object of the fake with BlueZ-style properties on one main interface."""

    WRITABLE = ()

    def __init__(self, bed, path, interface, properties):
        super().__init__(bed.bus, path)
        self.bed = bed
        self.path = path
        self.interface = interface
        self.properties = {interface: {}}
        for name, value in properties.items():
            self.properties[interface][name] = typed(name, value)
        self.children = []
        self.parent = None
        self.log = []
        self.errors = {}

    def managed(self):
        return dbus.Dictionary({iface: dbus.Dictionary(props, signature='sv')
                                for iface, props in self.properties.items()}, signature='sa{sv}')

    def prop(self, name):
        return self.properties[self.interface].get(name)

    def update(self, name, value, always=False):
        """Sets a property and emits PropertiesChanged when it changed (or always)."""
        value = typed(name, value)
        props = self.properties[self.interface]
        if not always and name in props and props[name] == value:
            return
        props[name] = value
        self.PropertiesChanged(self.interface, dbus.Dictionary({name: value}, signature='sv'),
                               dbus.Array([], signature='s'))

    def invalidate(self, name):
        """Removes a property, as bluetoothd does when it no longer knows the value."""
        if self.properties[self.interface].pop(name, None) is not None:
            self.PropertiesChanged(self.interface, dbus.Dictionary({}, signature='sv'),
                                   dbus.Array([name], signature='s'))

    def record(self, call):
        self.log.append(call)

    def check_error(self, method):
        error = self.errors.get(method)
        if error:
            raise BluezError(*error)

    def descendants(self):
        for child in self.children:
            yield from child.descendants()
            yield child

    def device(self):
        node = self
        while node is not None and not isinstance(node, Device):
            node = node.parent
        return node

    def set_property(self, name, value):
        if name not in self.properties[self.interface]:
            raise BluezError('org.freedesktop.DBus.Error.InvalidArgs',
                             "No such property '%s'" % name)
        if name not in self.WRITABLE:
            raise BluezError('org.freedesktop.DBus.Error.PropertyReadOnly',
                             "Property '%s' is not writable" % name)
        self.update(name, value)

    @dbus.service.method(PROPERTIES, in_signature='ss', out_signature='v')
    def Get(self, interface, name):
        props = self.properties.get(interface)
        if props is None or name not in props:
            raise BluezError('org.freedesktop.DBus.Error.InvalidArgs',
                             "No such property '%s'" % name)
        return props[name]

    @dbus.service.method(PROPERTIES, in_signature='s', out_signature='a{sv}')
    def GetAll(self, interface):
        return dbus.Dictionary(self.properties.get(interface, {}), signature='sv')

    @dbus.service.method(PROPERTIES, in_signature='ssv', out_signature='')
    def Set(self, interface, name, value):
        if interface not in self.properties:
            raise BluezError('org.freedesktop.DBus.Error.InvalidArgs',
                             "No such interface '%s'" % interface)
        self.set_property(name, value)

    @dbus.service.signal(PROPERTIES, signature='sa{sv}as')
    def PropertiesChanged(self, interface, changed, invalidated):
        pass


class Adapter(BluezObject):
    WRITABLE = ('Alias', 'Powered', 'Discoverable', 'Pairable', 'DiscoverableTimeout',
                'PairableTimeout')

    def __init__(self, bed, path, address, powered):
        super().__init__(bed, path, ADAPTER, {
            'Address': address, 'AddressType': 'public', 'Name': 'fakebluez', 'Alias': 'fakebluez',
            'Class': 0x7c010c, 'Powered': powered, 'Discoverable': False,
            'DiscoverableTimeout': 180, 'Pairable': True, 'PairableTimeout': 0,
            'Discovering': False, 'UUIDs': [], 'Modalias': 'usb:v1D6Bp0246d0542',
            'Roles': ['central', 'peripheral'],
        })
        self.discovery_clients = set()
        self.discovery_filter = {}
        # Devices in range that BlueZ does not know until a discovery finds them: path to
        # (bearer, properties, shown).
        self.nearby = {}

    def set_property(self, name, value):
        super().set_property(name, value)
        if name == 'Powered' and not value:
            self.power_off()

    def powered(self):
        return bool(self.prop('Powered'))

    def power_off(self):
        """What bluetoothd does when the controller goes down: discovery and links end."""
        self.discovery_clients.clear()
        self.update('Discovering', False)
        self.discovery_ended()
        for child in self.children:
            child.drop_link()

    def client_left(self, name):
        if name in self.discovery_clients:
            self.discovery_clients.discard(name)
            if not self.discovery_clients:
                self.update('Discovering', False)
                self.discovery_ended()

    def finds(self, bearer):
        """Whether the discovery that runs reaches a device of this bearer: Transport 'le'
        scans without inquiry, 'bredr' inquires without scanning, 'auto' does both."""
        if not self.prop('Discovering'):
            return False
        transport = str(self.discovery_filter.get('Transport', 'auto'))
        return bearer == 'dual' or transport == 'auto' or transport == bearer

    def show_nearby(self):
        for path, (bearer, properties, shown) in list(self.nearby.items()):
            if not shown and self.finds(bearer):
                self.nearby[path] = (bearer, properties, True)
                self.bed.add(Device(self.bed, path, self, dict(properties)), self)

    def discovery_ended(self):
        """As discovery_cleanup() in bluetoothd: the RSSI of what discovery found is invalidated,
        and a found device that is neither paired nor connected goes again."""
        for path, (bearer, properties, shown) in list(self.nearby.items()):
            device = self.bed.objects.get(path)
            if not shown or device is None:
                continue
            if device.prop('Paired') or device.connected():
                device.invalidate('RSSI')
                continue
            self.nearby[path] = (bearer, properties, False)
            self.bed.remove(device)

    @dbus.service.method(ADAPTER, in_signature='', out_signature='', sender_keyword='sender')
    def StartDiscovery(self, sender=None):
        self.record('StartDiscovery')
        self.check_error('StartDiscovery')
        if not self.powered():
            raise not_ready()
        if sender in self.discovery_clients:
            raise BluezError('org.bluez.Error.InProgress', 'Operation already in progress')
        self.discovery_clients.add(sender)
        self.update('Discovering', True)
        self.show_nearby()

    @dbus.service.method(ADAPTER, in_signature='', out_signature='', sender_keyword='sender')
    def StopDiscovery(self, sender=None):
        self.record('StopDiscovery')
        self.check_error('StopDiscovery')
        if not self.powered():
            raise not_ready()
        if sender not in self.discovery_clients:
            raise BluezError('org.bluez.Error.Failed', 'No discovery started')
        self.client_left(sender)

    @dbus.service.method(ADAPTER, in_signature='a{sv}', out_signature='')
    def SetDiscoveryFilter(self, properties):
        self.record('SetDiscoveryFilter')
        self.check_error('SetDiscoveryFilter')
        unknown = [key for key in properties if key not in DISCOVERY_FILTERS]
        if unknown:
            raise BluezError('org.bluez.Error.InvalidArguments', 'Invalid arguments in method call')
        self.discovery_filter = dict(properties)
        self.show_nearby()

    @dbus.service.method(ADAPTER, in_signature='', out_signature='as')
    def GetDiscoveryFilters(self):
        return dbus.Array(DISCOVERY_FILTERS, signature='s')

    @dbus.service.method(ADAPTER, in_signature='o', out_signature='')
    def RemoveDevice(self, device):
        self.record('RemoveDevice ' + device)
        self.check_error('RemoveDevice')
        target = self.bed.objects.get(str(device))
        if not isinstance(target, Device) or target.parent is not self:
            raise BluezError('org.bluez.Error.DoesNotExist', 'Does Not Exist')
        self.bed.remove(target)


class Device(BluezObject):
    WRITABLE = ('Alias', 'Trusted', 'Blocked', 'WakeAllowed')

    def __init__(self, bed, path, adapter, properties):
        defaults = {
            'Address': '', 'AddressType': 'public', 'Alias': properties.get('Name', ''),
            'Class': 0, 'Paired': False, 'Bonded': False, 'Trusted': False, 'Blocked': False,
            'LegacyPairing': False, 'Connected': False, 'ServicesResolved': False, 'UUIDs': [],
            'Adapter': adapter.path,
        }
        defaults.update(properties)
        if not defaults.get('Alias'):
            defaults['Alias'] = defaults.get('Name') or defaults['Address'].replace(':', '-')
        super().__init__(bed, path, DEVICE, defaults)
        self.next_handle = 1
        # Profile links bluetoothd holds, and the remote ends the test has not taken yet.
        self.links = {}
        self.remotes = []
        self.pending_profile = None
        self.pending_connect = None
        self.hold_connect = False
        self.hold_profile = False
        # Seen over both bearers: Connect picks BR/EDR, as bluetoothd 5.66 does.
        self.dual_mode = False
        self.connects = 0
        # What NewConnection hands over: 'socket' (non-blocking, as bluetoothd's), 'blocking
        # socket' or 'pipe'.
        self.hand_over_kind = 'socket'

    def set_property(self, name, value):
        # An empty alias goes back to the remote name, as in BlueZ.
        if name == 'Alias' and not value:
            value = self.prop('Name') or self.prop('Address').replace(':', '-')
        super().set_property(name, value)

    def connected(self):
        return bool(self.prop('Connected'))

    def take_handle(self, count=1):
        handle = self.next_handle
        self.next_handle += count
        return handle

    def drop_link(self):
        """The radio link is gone: profile links end, then services and connection."""
        self.end_pending_connect(BluezError('org.bluez.Error.Failed',
                                            'le-connection-abort-by-local'))
        self.end_pending_profile(BluezError('org.bluez.Error.Failed',
                                            'Software caused connection abort'))
        for uuid in list(self.links):
            self.hang_up_link(uuid)
        for node in self.descendants():
            if isinstance(node, Characteristic):
                node.end_notify()
        self.update('ServicesResolved', False)
        self.update('Connected', False)

    def add_link(self, link):
        self.release_link(link.uuid)
        self.links[link.uuid] = link
        self.remotes.append(link.take_remote())
        link.watch()
        self.bed.control.RemoteEndWaiting(dbus.ObjectPath(self.path), link.uuid)

    def release_link(self, uuid):
        """bluetoothd forgets the link; it lasts while the client holds its end."""
        link = self.links.pop(uuid, None)
        if link is not None:
            link.release()

    def hang_up_link(self, uuid):
        """The link goes down under both ends."""
        link = self.links.pop(uuid, None)
        if link is not None:
            link.hang_up()

    def link_lost(self, link):
        if self.links.get(link.uuid) is link:
            self.release_link(link.uuid)

    def end_pending_connect(self, error):
        pending, self.pending_connect = self.pending_connect, None
        if pending is not None:
            pending[1](error)

    def resolve_services(self):
        pending, self.pending_connect = self.pending_connect, None
        if pending is not None:
            self.update('ServicesResolved', True)
            pending[0]()

    def client_left(self, name):
        if self.pending_connect is not None and self.pending_connect[2] == name:
            self.pending_connect = None
        if self.pending_profile is not None and self.pending_profile.caller == name:
            self.end_pending_profile(BluezError('org.bluez.Error.Failed', 'Operation canceled'))

    def end_pending_profile(self, error):
        pending = self.pending_profile
        self.pending_profile = None
        if pending is not None:
            pending.fail(error)

    @dbus.service.method(DEVICE, in_signature='', out_signature='', sender_keyword='sender',
                         async_callbacks=('reply', 'error'))
    def Connect(self, sender=None, reply=None, error=None):
        self.record('Connect')
        try:
            self.check_error('Connect')
            if not self.parent.powered():
                raise not_ready()
            if self.pending_connect is not None:
                raise BluezError('org.bluez.Error.InProgress', 'In Progress')
        except dbus.DBusException as e:
            error(e)
            return
        self.connects += 1
        self.update('Connected', True)
        if self.dual_mode:
            self.connect_over_classic(error)
            return
        self.pending_connect = (reply, error, sender)
        if not self.hold_connect:
            self.resolve_services()

    def connect_over_classic(self, error):
        """dev_connect's choice for a device seen over both bearers: the ACL comes up and SDP
        resolves its services, then, with no BR/EDR profile to connect, the call fails; the idle
        ACL goes down. Each step comes a little after the last, as over the air: a client sees the
        link up before the call fails, and the failure before the link goes."""
        self.update('ServicesResolved', True)
        attempt = self.connects

        def fail():
            error(BluezError('org.bluez.Error.NotAvailable', 'br-connection-profile-unavailable'))
            GLib.timeout_add(50, go_down)
            return False

        def go_down():
            # A connect made since owns the link now.
            if attempt == self.connects:
                self.update('ServicesResolved', False)
                self.update('Connected', False)
            return False

        GLib.timeout_add(50, fail)

    @dbus.service.method(DEVICE, in_signature='', out_signature='')
    def Disconnect(self):
        self.record('Disconnect')
        self.check_error('Disconnect')
        # Profiles are asked to let go, then the baseband link goes.
        for link in self.links.values():
            link.request_disconnection(lambda: None)
        self.drop_link()

    @dbus.service.method(DEVICE, in_signature='', out_signature='')
    def Pair(self):
        self.record('Pair')
        self.check_error('Pair')
        if not self.parent.powered():
            raise not_ready()
        self.update('Paired', True)
        self.update('Bonded', True)

    @dbus.service.method(DEVICE, in_signature='', out_signature='')
    def CancelPairing(self):
        self.record('CancelPairing')

    @dbus.service.method(DEVICE, in_signature='s', out_signature='', sender_keyword='sender',
                         async_callbacks=('reply', 'error'))
    def ConnectProfile(self, uuid, sender=None, reply=None, error=None):
        uuid = str(uuid).lower()
        self.record('ConnectProfile ' + uuid)
        try:
            self.check_error('ConnectProfile')
            if not self.parent.powered():
                raise not_ready()
            if self.pending_profile is not None:
                raise BluezError('org.bluez.Error.InProgress', 'In Progress')
            profile = self.bed.profile_for(uuid)
            if profile is None or uuid not in [u.lower() for u in self.prop('UUIDs')]:
                raise BluezError('org.bluez.Error.NotAvailable',
                                 'Operation currently not available')
        except dbus.DBusException as e:
            error(e)
            return
        # device.c connect_profiles: btd_service_connect gives -EALREADY for a service already
        # connected, which is answered with success and no NewConnection.
        if uuid in self.links:
            reply()
            return
        self.pending_profile = PendingProfile(self, uuid, profile, sender, reply, error)
        if not self.hold_profile:
            self.pending_profile.connect()

    @dbus.service.method(DEVICE, in_signature='s', out_signature='',
                         async_callbacks=('reply', 'error'))
    def DisconnectProfile(self, uuid, reply=None, error=None):
        uuid = str(uuid).lower()
        self.record('DisconnectProfile ' + uuid)
        try:
            self.check_error('DisconnectProfile')
            if self.pending_profile is not None and self.pending_profile.uuid == uuid:
                self.end_pending_profile(BluezError('org.bluez.Error.Failed',
                                                    'Operation canceled'))
                reply()
                return
            link = self.links.get(uuid)
            if link is None:
                raise BluezError('org.bluez.Error.NotConnected', 'Not Connected')
        except dbus.DBusException as e:
            error(e)
            return
        def finished():
            self.release_link(uuid)
            reply()
        link.request_disconnection(finished)


class PendingProfile:
    """A ConnectProfile call waiting for its NewConnection to be answered (or held)."""

    def __init__(self, device, uuid, profile, caller, reply, error):
        self.device = device
        self.uuid = uuid
        self.profile = profile
        self.caller = caller
        self.reply = reply
        self.error = error
        self.link = None

    def connect(self):
        self.link = Link(self.device, self.uuid, self.profile)
        self.device.update('Connected', True)
        self.link.hand_over(self.handed_over, self.refused)

    def handed_over(self):
        if self.device.pending_profile is not self:
            self.link.discard()
            return
        self.device.pending_profile = None
        self.device.add_link(self.link)
        self.reply()

    def refused(self, e):
        if self.device.pending_profile is self:
            self.device.pending_profile = None
            self.error(BluezError('org.bluez.Error.Failed', 'br-connection-refused'))
        self.link.discard()

    def fail(self, e):
        if self.link is not None:
            self.link.discard()
        self.error(e)


class Link:
    """One profile connection as a socket pair: the client gets one end through NewConnection,
    the other plays the remote device.

    Like bluetoothd, the fake keeps its own reference to the client's socket and watches it for
    a hang-up. Dropping that reference does not end the link while the client holds its end;
    only a hang-up (shutdown) ends it under both ends."""

    def __init__(self, device, uuid, profile):
        self.device = device
        self.uuid = uuid
        self.profile = profile
        self.client, self.remote = socket.socketpair(socket.AF_UNIX, socket.SOCK_STREAM)
        # btio makes every channel with G_IO_FLAG_NONBLOCK, and profile.c hands over that very
        # descriptor; O_NONBLOCK belongs to the open file, so the client's copy has it too.
        self.client.setblocking(device.hand_over_kind == 'blocking socket')
        self.watch_id = 0

    def profile_proxy(self):
        return self.device.bed.bus.get_object(self.profile['owner'], self.profile['path'],
                                              introspect=False)

    def hand_over(self, done, failed):
        if self.device.hand_over_kind == 'pipe':
            ends = os.pipe()
            descriptor = dbus.types.UnixFd(ends[0])
            for end in ends:
                os.close(end)
        else:
            descriptor = dbus.types.UnixFd(self.client)
        self.profile_proxy().NewConnection(
            dbus.ObjectPath(self.device.path), descriptor,
            dbus.Dictionary({}, signature='sv'), dbus_interface=PROFILE,
            reply_handler=done, error_handler=failed, timeout=25)

    def request_disconnection(self, finished):
        self.profile_proxy().RequestDisconnection(
            dbus.ObjectPath(self.device.path), dbus_interface=PROFILE,
            reply_handler=finished, error_handler=lambda e: finished(), timeout=25)

    def take_remote(self):
        remote, self.remote = self.remote, None
        return remote

    def watch(self):
        self.watch_id = GLib.io_add_watch(self.client.fileno(), GLib.PRIORITY_DEFAULT,
                                          GLib.IO_HUP | GLib.IO_ERR, self.hung_up)

    def hung_up(self, fd, condition):
        self.watch_id = 0
        self.device.link_lost(self)
        return False

    def release(self):
        if self.watch_id:
            GLib.source_remove(self.watch_id)
            self.watch_id = 0
        if self.client is not None:
            self.client.close()
            self.client = None

    def hang_up(self):
        if self.client is not None:
            try:
                self.client.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        self.release()

    def discard(self):
        """A link that never reached the client: nothing of it stays."""
        self.release()
        if self.remote is not None:
            self.remote.close()
            self.remote = None


class GattService(BluezObject):
    def __init__(self, bed, path, device, uuid, primary):
        super().__init__(bed, path, GATT_SERVICE, {
            'UUID': uuid, 'Device': device.path, 'Primary': primary, 'Includes': [],
        })


class GattValueObject(BluezObject):
    """What characteristics and descriptors share: a value, read and write."""

    def require_connected(self):
        device = self.device()
        if device is None or not device.connected():
            raise not_connected()

    def flags(self):
        return [str(f) for f in self.prop('Flags')]

    def read_value(self, options):
        offset = int(options.get('offset', 0))
        self.record('ReadValue' + (' offset %d' % offset if offset else ''))
        self.check_error('ReadValue')
        self.require_connected()
        flags = self.flags()
        if self.READ_FLAGS and not any(f in flags for f in self.READ_FLAGS):
            raise BluezError('org.bluez.Error.NotPermitted', 'Read not permitted')
        value = bytes(self.stored)
        if offset > len(value):
            raise BluezError('org.bluez.Error.InvalidOffset', 'Invalid offset')
        return byte_array(value[offset:])

    def write_value(self, value, options, kind):
        self.record('WriteValue %s %s' % (kind, hex_bytes(value)))
        self.check_error('WriteValue')
        self.require_connected()
        flags = self.flags()
        allowed = self.WRITE_FLAGS.get(kind, ())
        if self.WRITE_FLAGS and not any(f in flags for f in allowed):
            raise BluezError('org.bluez.Error.NotPermitted', 'Write not permitted')
        # bluetoothd cannot send a write command that does not fit one ATT packet.
        if kind == 'command' and len(value) > self.prop('MTU') - 3:
            raise BluezError('org.bluez.Error.Failed', 'Failed to initiate write')
        # No attribute value is longer than 512 bytes (ATT): the peripheral refuses a longer
        # write, and drops a longer command without a word.
        if len(value) > MAX_ATTRIBUTE_VALUE:
            raise BluezError('org.bluez.Error.InvalidArguments', 'Invalid Length')
        offset = int(options.get('offset', 0))
        self.stored = bytes(self.stored[:offset]) + bytes(value)
        self.bed.control.Written(dbus.ObjectPath(self.path), kind, byte_array(value))


class Characteristic(GattValueObject):
    READ_FLAGS = ('read', 'encrypt-read', 'encrypt-authenticated-read', 'secure-read')
    WRITE_FLAGS = {
        'request': ('write', 'encrypt-write', 'encrypt-authenticated-write', 'secure-write',
                    'authenticated-signed-writes'),
        'command': ('write-without-response',),
        'reliable': ('reliable-write',),
    }

    def __init__(self, bed, path, service, uuid, flags, value):
        super().__init__(bed, path, GATT_CHARACTERISTIC, {
            'UUID': uuid, 'Service': service.path, 'Value': b'', 'Notifying': False,
            'Flags': flags, 'MTU': dbus.UInt16(DEFAULT_MTU),
        })
        self.stored = bytes(value)
        self.notify_clients = set()

    def ccc(self):
        for child in self.children:
            if str(child.prop('UUID')).lower() == CCC_UUID:
                return child
        return None

    def notify(self, value):
        self.update('Value', value, always=True)

    def end_notify(self):
        self.notify_clients.clear()
        self.update('Notifying', False)
        ccc = self.ccc()
        if ccc is not None:
            ccc.stored = b'\x00\x00'

    def client_left(self, name):
        if name in self.notify_clients:
            self.notify_clients.discard(name)
            if not self.notify_clients:
                self.end_notify()

    @dbus.service.method(GATT_CHARACTERISTIC, in_signature='a{sv}', out_signature='ay')
    def ReadValue(self, options):
        return self.read_value(options)

    @dbus.service.method(GATT_CHARACTERISTIC, in_signature='aya{sv}', out_signature='')
    def WriteValue(self, value, options):
        kind = str(options.get('type', ''))
        if not kind:
            kind = 'request' if 'write' in self.flags() else 'command'
        self.write_value(value, options, kind)

    @dbus.service.method(GATT_CHARACTERISTIC, in_signature='', out_signature='',
                         sender_keyword='sender')
    def StartNotify(self, sender=None):
        self.record('StartNotify')
        self.check_error('StartNotify')
        self.require_connected()
        flags = self.flags()
        if 'notify' not in flags and 'indicate' not in flags:
            raise BluezError('org.bluez.Error.NotSupported', 'Operation is not supported')
        self.notify_clients.add(sender)
        ccc = self.ccc()
        if ccc is not None:
            ccc.stored = b'\x01\x00' if 'notify' in flags else b'\x02\x00'
        self.update('Notifying', True)

    @dbus.service.method(GATT_CHARACTERISTIC, in_signature='', out_signature='',
                         sender_keyword='sender')
    def StopNotify(self, sender=None):
        self.record('StopNotify')
        self.check_error('StopNotify')
        if sender not in self.notify_clients:
            raise BluezError('org.bluez.Error.Failed', 'No notify session started')
        self.client_left(sender)


class Descriptor(GattValueObject):
    READ_FLAGS = ()
    WRITE_FLAGS = {}

    def __init__(self, bed, path, characteristic, uuid, value):
        super().__init__(bed, path, GATT_DESCRIPTOR, {
            'UUID': uuid, 'Characteristic': characteristic.path, 'Value': b'', 'Flags': [],
        })
        if not value and uuid.lower() == CCC_UUID:
            value = b'\x00\x00'
        self.stored = bytes(value)

    @dbus.service.method(GATT_DESCRIPTOR, in_signature='a{sv}', out_signature='ay')
    def ReadValue(self, options):
        return self.read_value(options)

    @dbus.service.method(GATT_DESCRIPTOR, in_signature='aya{sv}', out_signature='')
    def WriteValue(self, value, options):
        self.write_value(value, options, 'request')


class BluezRoot(BluezObject):
    """/org/bluez: the agent and profile managers."""

    def __init__(self, bed):
        super().__init__(bed, '/org/bluez', AGENT_MANAGER, {})
        self.properties[PROFILE_MANAGER] = {}

    @dbus.service.method(AGENT_MANAGER, in_signature='os', out_signature='')
    def RegisterAgent(self, agent, capability):
        self.record('RegisterAgent')

    @dbus.service.method(AGENT_MANAGER, in_signature='o', out_signature='')
    def UnregisterAgent(self, agent):
        self.record('UnregisterAgent')

    @dbus.service.method(AGENT_MANAGER, in_signature='o', out_signature='')
    def RequestDefaultAgent(self, agent):
        self.record('RequestDefaultAgent')

    @dbus.service.method(PROFILE_MANAGER, in_signature='osa{sv}', out_signature='',
                         sender_keyword='sender')
    def RegisterProfile(self, path, uuid, options, sender=None):
        self.record('RegisterProfile %s %s' % (path, str(uuid).lower()))
        self.check_error('RegisterProfile')
        for profile in self.bed.profiles:
            if profile['owner'] == sender and profile['path'] == path:
                raise BluezError('org.bluez.Error.AlreadyExists', 'Already Exists')
        # profile.c register_profile: one profile per UUID, whoever registered it.
        if self.bed.profile_for(str(uuid).lower()) is not None:
            raise BluezError('org.bluez.Error.NotPermitted', 'UUID already registered')
        self.bed.profiles.append({'owner': str(sender), 'path': str(path),
                                  'uuid': str(uuid).lower(), 'options': dict(options)})

    @dbus.service.method(PROFILE_MANAGER, in_signature='o', out_signature='',
                         sender_keyword='sender')
    def UnregisterProfile(self, path, sender=None):
        self.record('UnregisterProfile %s' % path)
        self.check_error('UnregisterProfile')
        for profile in self.bed.profiles:
            if profile['owner'] == sender and profile['path'] == path:
                self.bed.drop_profile(profile)
                return
        raise BluezError('org.bluez.Error.DoesNotExist', 'Does Not Exist')


class Root(dbus.service.Object):
    """/: the object manager over everything the fake exports."""

    def __init__(self, bed):
        super().__init__(bed.bus, '/')
        self.bed = bed
        # HoldManagedObjects: how many of the next calls to hold, and the replies they wait for.
        self.calls_to_hold = 0
        self.held = []
        # FailManagedObjects: how many calls to answer still, then the error of every later one.
        self.calls_to_answer = 0
        self.failure = None

    def objects(self):
        return dbus.Dictionary({dbus.ObjectPath(path): obj.managed()
                                for path, obj in self.bed.objects.items()},
                               signature='oa{sa{sv}}')

    @dbus.service.method(OBJECT_MANAGER, in_signature='', out_signature='a{oa{sa{sv}}}',
                         async_callbacks=('reply', 'error'))
    def GetManagedObjects(self, reply=None, error=None):
        if self.failure is not None:
            if self.calls_to_answer > 0:
                self.calls_to_answer -= 1
            else:
                error(BluezError(*self.failure))
                return
        if self.calls_to_hold > 0:
            self.calls_to_hold -= 1
            self.held.append(reply)
            return
        reply(self.objects())

    def release_held(self):
        held, self.held = self.held, []
        for reply in held:
            reply(self.objects())

    @dbus.service.signal(OBJECT_MANAGER, signature='oa{sa{sv}}')
    def InterfacesAdded(self, path, interfaces):
        pass

    @dbus.service.signal(OBJECT_MANAGER, signature='oas')
    def InterfacesRemoved(self, path, interfaces):
        pass


class Control(dbus.service.Object):
    """What tests call to drive the fake."""

    def __init__(self, bed):
        super().__init__(bed.bus, CONTROL_PATH)
        self.bed = bed

    def find(self, path, kind, what):
        obj = self.bed.objects.get(str(path))
        if not isinstance(obj, kind):
            raise control_error('NoSuchObject', 'No %s at %s' % (what, path))
        return obj

    @dbus.service.method(CONTROL, in_signature='sb', out_signature='o')
    def AddAdapter(self, address, powered):
        index = 0
        while '/org/bluez/hci%d' % index in self.bed.objects:
            index += 1
        adapter = Adapter(self.bed, '/org/bluez/hci%d' % index, str(address), bool(powered))
        self.bed.add(adapter, None)
        return adapter.path

    @dbus.service.method(CONTROL, in_signature='ob', out_signature='')
    def SetAdapterPowered(self, adapter, powered):
        self.find(adapter, Adapter, 'adapter').set_property('Powered', bool(powered))

    @dbus.service.method(CONTROL, in_signature='o', out_signature='')
    def RemoveAdapter(self, adapter):
        self.bed.remove(self.find(adapter, Adapter, 'adapter'))

    @dbus.service.method(CONTROL, in_signature='oa{sv}', out_signature='o')
    def AddDevice(self, adapter, properties):
        parent = self.find(adapter, Adapter, 'adapter')
        address = str(properties.get('Address', ''))
        if len(address) != 17:
            raise control_error('InvalidArguments', 'A device needs an Address')
        path = '%s/dev_%s' % (parent.path, address.upper().replace(':', '_'))
        if path in self.bed.objects:
            raise control_error('Exists', 'Device %s exists' % address)
        device = Device(self.bed, path, parent, dict(properties))
        self.bed.add(device, parent)
        return device.path

    @dbus.service.method(CONTROL, in_signature='osa{sv}', out_signature='o')
    def AddNearbyDevice(self, adapter, bearer, properties):
        """A device in range that BlueZ does not know yet: it shows only while a discovery runs
        whose transport reaches its bearer ('le', 'bredr' or 'dual')."""
        parent = self.find(adapter, Adapter, 'adapter')
        if str(bearer) not in ('le', 'bredr', 'dual'):
            raise control_error('InvalidArguments', 'Unknown bearer %s' % bearer)
        address = str(properties.get('Address', ''))
        if len(address) != 17:
            raise control_error('InvalidArguments', 'A device needs an Address')
        path = '%s/dev_%s' % (parent.path, address.upper().replace(':', '_'))
        if path in self.bed.objects or path in parent.nearby:
            raise control_error('Exists', 'Device %s exists' % address)
        parent.nearby[path] = (str(bearer), dict(properties), False)
        parent.show_nearby()
        return dbus.ObjectPath(path)

    @dbus.service.method(CONTROL, in_signature='o', out_signature='')
    def RemoveDevice(self, device):
        for adapter in self.bed.objects.values():
            if isinstance(adapter, Adapter) and str(device) in adapter.nearby:
                del adapter.nearby[str(device)]
                if str(device) not in self.bed.objects:
                    return
        self.bed.remove(self.find(device, Device, 'device'))

    @dbus.service.method(CONTROL, in_signature='on', out_signature='b')
    def Advertise(self, device, rssi):
        """An advertising report received at rssi: as bluetoothd does, RSSI changes only while
        the adapter discovers. Without a discovery filter only a move of 8 dBm or more from the
        last value is reported (device.c, RSSI_THRESHOLD); once a filter is set, as Qt always
        sets one, every report is, even of the same value (update_found_devices()). Answers
        whether it was reported."""
        target = self.find(device, Device, 'device')
        adapter = self.bed.objects.get(str(target.prop('Adapter')))
        if not isinstance(adapter, Adapter) or not adapter.prop('Discovering'):
            return False
        rssi = int(rssi)
        if adapter.discovery_filter:
            target.update('RSSI', rssi, always=True)
            return True
        last = int(target.prop('RSSI') or 0)
        if rssi == last or (last != 0 and rssi != 0 and abs(rssi - last) < 8):
            return False
        target.update('RSSI', rssi)
        return True

    @dbus.service.method(CONTROL, in_signature='ona{sv}', out_signature='b')
    def AdvertiseData(self, device, rssi, data):
        """An advertising report received at rssi that carries data (ManufacturerData,
        ServiceData, UUIDs), only while the adapter discovers. As bluetoothd without
        DuplicateData (adapter.c update_found_devices(), device.c): each entry is added to what
        the device holds, replacing one of the same company id or UUID; UUIDs are only added;
        the RSSI and whatever changed go out in one PropertiesChanged. Answers whether it was
        reported."""
        target = self.find(device, Device, 'device')
        adapter = self.bed.objects.get(str(target.prop('Adapter')))
        if not isinstance(adapter, Adapter) or not adapter.prop('Discovering'):
            return False
        props = target.properties[target.interface]
        changed = {'RSSI': typed('RSSI', rssi)}
        for name, value in data.items():
            name = str(name)
            if name == 'UUIDs':
                old = [str(u) for u in props.get('UUIDs', [])]
                merged = old + [str(u).lower() for u in value if str(u).lower() not in old]
            elif name in ('ManufacturerData', 'ServiceData'):
                key = int if name == 'ManufacturerData' else lambda k: str(k).lower()
                merged = {key(k): bytes(v) for k, v in props.get(name, {}).items()}
                merged.update({key(k): bytes(v) for k, v in value.items()})
            else:
                raise control_error('InvalidArguments', 'Not advertising data: %s' % name)
            merged = typed(name, merged)
            if props.get(name) != merged:
                changed[name] = merged
        props.update(changed)
        target.PropertiesChanged(target.interface, dbus.Dictionary(changed, signature='sv'),
                                 dbus.Array([], signature='s'))
        return True

    @dbus.service.method(CONTROL, in_signature='o', out_signature='b')
    def Discovering(self, adapter):
        return bool(self.find(adapter, Adapter, 'adapter').prop('Discovering'))

    @dbus.service.method(CONTROL, in_signature='osv', out_signature='')
    def SetProperty(self, path, name, value):
        """Sets any property of any object, as the remote side or the kernel would change it."""
        obj = self.find(path, BluezObject, 'object')
        if name not in obj.properties[obj.interface] and name not in PROPERTY_TYPES:
            raise control_error('InvalidArguments', 'Unknown property %s' % name)
        if isinstance(obj, Adapter) and name == 'Powered':
            obj.set_property(name, value)
        elif isinstance(obj, Device) and name == 'Connected' and not value:
            obj.drop_link()
        else:
            obj.update(name, value)

    @dbus.service.method(CONTROL, in_signature='osss', out_signature='')
    def SetMethodError(self, path, method, name, message):
        """Makes method on path fail with the error name and message; an empty name clears it."""
        obj = self.find(path, BluezObject, 'object')
        if name:
            obj.errors[str(method)] = (str(name), str(message))
        else:
            obj.errors.pop(str(method), None)

    @dbus.service.method(CONTROL, in_signature='oy', out_signature='')
    def SetBatteryPercentage(self, device, percentage):
        """What bluetoothd's battery plugin shows of a Battery Service: org.bluez.Battery1 on
        the device, added at the first call. A Battery Level exported over GATT as well
        (AddBatteryService) takes the value too, and notifies it while notifying, as the
        peripheral does."""
        target = self.find(device, Device, 'device')
        value = dbus.Byte(int(percentage))
        for level in self.battery_levels(target):
            level.stored = bytes([int(percentage)])
            if level.prop('Notifying'):
                level.notify(level.stored)
        if BATTERY in target.properties:
            target.properties[BATTERY]['Percentage'] = value
            target.PropertiesChanged(BATTERY, dbus.Dictionary({'Percentage': value},
                                                              signature='sv'),
                                     dbus.Array([], signature='s'))
            return
        target.properties[BATTERY] = {'Percentage': value, 'Source': dbus.String('GATT')}
        self.bed.root.InterfacesAdded(dbus.ObjectPath(target.path), dbus.Dictionary(
            {BATTERY: dbus.Dictionary(target.properties[BATTERY], signature='sv')},
            signature='sa{sv}'))

    @dbus.service.method(CONTROL, in_signature='oy', out_signature='o')
    def AddBatteryService(self, device, percentage):
        """The Battery Service as bluetoothd 5.55 and later show it: over GATT (0x180f, its
        Battery Level 0x2a19 with read and notify, and that one's 0x2902), and as
        org.bluez.Battery1 on the device, which the battery plugin adds."""
        service = self.AddService(device, BATTERY_SERVICE_UUID, True)
        level = self.AddCharacteristic(service, BATTERY_LEVEL_UUID, ['read', 'notify'],
                                       [int(percentage)])
        self.AddDescriptor(level, CCC_UUID, [])
        self.SetBatteryPercentage(device, percentage)
        return service

    @staticmethod
    def battery_levels(device):
        return [node for node in device.descendants()
                if isinstance(node, Characteristic)
                and str(node.prop('UUID')).lower() == BATTERY_LEVEL_UUID
                and str(node.parent.prop('UUID')).lower() == BATTERY_SERVICE_UUID]

    @dbus.service.method(CONTROL, in_signature='o', out_signature='')
    def DropLink(self, device):
        self.find(device, Device, 'device').drop_link()

    @dbus.service.method(CONTROL, in_signature='osb', out_signature='o')
    def AddService(self, device, uuid, primary):
        parent = self.find(device, Device, 'device')
        path = '%s/service%04x' % (parent.path, parent.take_handle())
        service = GattService(self.bed, path, parent, str(uuid).lower(), bool(primary))
        self.bed.add(service, parent)
        return service.path

    @dbus.service.method(CONTROL, in_signature='osasay', out_signature='o')
    def AddCharacteristic(self, service, uuid, flags, value):
        parent = self.find(service, GattService, 'service')
        # The declaration handle names the object; the value handle follows it.
        path = '%s/char%04x' % (parent.path, parent.device().take_handle(2))
        characteristic = Characteristic(self.bed, path, parent, str(uuid).lower(),
                                        [str(f) for f in flags], bytes(value))
        self.bed.add(characteristic, parent)
        return characteristic.path

    @dbus.service.method(CONTROL, in_signature='osay', out_signature='o')
    def AddDescriptor(self, characteristic, uuid, value):
        parent = self.find(characteristic, Characteristic, 'characteristic')
        path = '%s/desc%04x' % (parent.path, parent.device().take_handle())
        descriptor = Descriptor(self.bed, path, parent, str(uuid).lower(), bytes(value))
        self.bed.add(descriptor, parent)
        return descriptor.path

    @dbus.service.method(CONTROL, in_signature='oay', out_signature='')
    def Notify(self, characteristic, value):
        self.find(characteristic, Characteristic, 'characteristic').notify(bytes(value))

    @dbus.service.method(CONTROL, in_signature='oay', out_signature='u')
    def NotifyStream(self, characteristic, data):
        """A peripheral streaming bytes, as a UART bridge does: notifications of at most the
        link's MTU less 3 bytes each, and only while a client has them on (a peripheral sends
        none to a client that has not subscribed, and bluetoothd passes on none it has not asked
        for). Answers how many bytes went."""
        target = self.find(characteristic, Characteristic, 'characteristic')
        if not target.prop('Notifying'):
            return dbus.UInt32(0)
        data = bytes(data)
        piece = max(int(target.prop('MTU')) - 3, 1)
        for at in range(0, len(data), piece):
            target.notify(data[at:at + piece])
        return dbus.UInt32(len(data))

    @dbus.service.method(CONTROL, in_signature='oasas', out_signature='ao')
    def AddUartService(self, device, tx_flags, rx_flags):
        """The Nordic UART Service as u-blox boards and ESP32 bridges offer it: TX with its
        0x2902 (notify when no flags are given) and RX (write and write-without-response when no
        flags are given). Answers the service, TX and RX."""
        service = self.AddService(device, UART_SERVICE_UUID, True)
        tx = self.AddCharacteristic(service, UART_TX_UUID, list(tx_flags) or ['notify'], [])
        self.AddDescriptor(tx, CCC_UUID, [])
        rx = self.AddCharacteristic(service, UART_RX_UUID,
                                    list(rx_flags) or ['write', 'write-without-response'], [])
        return dbus.Array([service, tx, rx], signature='o')

    @dbus.service.method(CONTROL, in_signature='o', out_signature='ay')
    def Value(self, path):
        return byte_array(self.find(path, GattValueObject, 'characteristic or descriptor').stored)

    @dbus.service.method(CONTROL, in_signature='oay', out_signature='')
    def SetValue(self, path, value):
        """Changes a stored value without telling anyone, as a remote device may."""
        self.find(path, GattValueObject, 'characteristic or descriptor').stored = bytes(value)

    @dbus.service.method(CONTROL, in_signature='o', out_signature='as')
    def Calls(self, path):
        return dbus.Array(self.find(path, BluezObject, 'object').log, signature='s')

    @dbus.service.method(CONTROL, in_signature='o', out_signature='')
    def ClearCalls(self, path):
        self.find(path, BluezObject, 'object').log.clear()

    @dbus.service.method(CONTROL, in_signature='', out_signature='as')
    def RegisteredProfiles(self):
        return dbus.Array([p['uuid'] for p in self.bed.profiles], signature='s')

    @dbus.service.method(CONTROL, in_signature='s', out_signature='a{sv}')
    def ProfileOptions(self, uuid):
        profile = self.bed.profile_for(str(uuid).lower())
        if profile is None:
            raise control_error('NoProfile', 'No profile is registered for %s' % uuid)
        return dbus.Dictionary(profile['options'], signature='sv')

    @dbus.service.method(CONTROL, in_signature='ob', out_signature='')
    def HoldConnect(self, device, hold):
        """While held, Connect brings the link up but services never resolve; releasing
        resolves them and answers a waiting Connect."""
        target = self.find(device, Device, 'device')
        target.hold_connect = bool(hold)
        if not hold:
            target.resolve_services()

    @dbus.service.method(CONTROL, in_signature='ob', out_signature='')
    def SetDualMode(self, device, dual):
        """Seen over both bearers: Connect makes a BR/EDR link, as bluetoothd 5.66 does, and
        fails there."""
        self.find(device, Device, 'device').dual_mode = bool(dual)

    @dbus.service.method(CONTROL, in_signature='o', out_signature='b')
    def ConnectPending(self, device):
        return self.find(device, Device, 'device').pending_connect is not None

    @dbus.service.method(CONTROL, in_signature='ob', out_signature='')
    def HoldConnectProfile(self, device, hold):
        """While held, ConnectProfile stays pending; releasing it goes on with the hand-over."""
        target = self.find(device, Device, 'device')
        target.hold_profile = bool(hold)
        pending = target.pending_profile
        if not hold and pending is not None and pending.link is None:
            pending.connect()

    @dbus.service.method(CONTROL, in_signature='u', out_signature='')
    def HoldManagedObjects(self, count):
        """The next count GetManagedObjects calls wait, answered only by ReleaseManagedObjects:
        one client's call to a daemon that stalls for it alone."""
        self.bed.root.calls_to_hold = int(count)

    @dbus.service.method(CONTROL, in_signature='uss', out_signature='')
    def FailManagedObjects(self, after, name, message):
        """After the next `after` calls, GetManagedObjects fails with the error name and message
        until an empty name clears it: what a client sees of a daemon that answers it no more
        (a time-out gives org.freedesktop.DBus.Error.NoReply), at once."""
        root = self.bed.root
        root.failure = (str(name), str(message)) if name else None
        root.calls_to_answer = int(after)

    @dbus.service.method(CONTROL, in_signature='', out_signature='u')
    def HeldManagedObjects(self):
        return len(self.bed.root.held)

    @dbus.service.method(CONTROL, in_signature='', out_signature='')
    def ReleaseManagedObjects(self):
        self.bed.root.calls_to_hold = 0
        self.bed.root.release_held()

    @dbus.service.method(CONTROL, in_signature='os', out_signature='')
    def SetHandOver(self, device, kind):
        """What the next NewConnection calls for device hand over: 'socket' (the default, a
        non-blocking socket as bluetoothd's), 'blocking socket', or 'pipe' (a pipe's read end in
        place of the socket, which a client must refuse)."""
        target = self.find(device, Device, 'device')
        if kind not in ('socket', 'blocking socket', 'pipe'):
            raise control_error('InvalidArguments', 'Unknown hand-over %s' % kind)
        target.hand_over_kind = str(kind)

    @dbus.service.method(CONTROL, in_signature='o', out_signature='b')
    def ConnectProfilePending(self, device):
        return self.find(device, Device, 'device').pending_profile is not None

    @dbus.service.method(CONTROL, in_signature='o', out_signature='h')
    def TakeRemoteEnd(self, device):
        target = self.find(device, Device, 'device')
        if not target.remotes:
            raise control_error('NoLink', 'No link to %s is waiting' % device)
        remote = target.remotes.pop(0)
        fd = dbus.types.UnixFd(remote)
        remote.close()
        return fd

    @dbus.service.signal(CONTROL, signature='os')
    def RemoteEndWaiting(self, device, uuid):
        """A link to device is up and TakeRemoteEnd gives its remote end."""

    @dbus.service.signal(CONTROL, signature='osay')
    def Written(self, path, kind, value):
        """The peripheral took a write of a client (kind "request", "command" or "reliable"):
        what a peripheral's own firmware sees of it."""

    @dbus.service.method(CONTROL, in_signature='os', out_signature='')
    def CloseLink(self, device, uuid):
        """The link goes down (the radio or the remote device ends it): both ends read
        end-of-file."""
        self.find(device, Device, 'device').hang_up_link(str(uuid).lower())

    @dbus.service.method(CONTROL, in_signature='os', out_signature='s',
                         async_callbacks=('reply', 'error'))
    def SendUnsolicitedNewConnection(self, device, uuid, reply=None, error=None):
        """Calls NewConnection of the profile registered for uuid (any, if empty) for a link
        nobody asked for; replies the client's D-Bus error name, empty if it accepted."""
        try:
            target = self.find(device, Device, 'device')
            profile = self.bed.profile_for(str(uuid).lower()) if uuid else (
                self.bed.profiles[0] if self.bed.profiles else None)
            if profile is None:
                raise control_error('NoProfile', 'No profile is registered')
        except dbus.DBusException as e:
            error(e)
            return
        link = Link(target, profile['uuid'], profile)

        def accepted():
            target.add_link(link)
            reply('')

        def refused(e):
            link.discard()
            reply(e.get_dbus_name() or CONTROL_ERROR + '.Failed')
        link.hand_over(accepted, refused)


class TestBed:
    def __init__(self, bus):
        self.bus = bus
        self.objects = {}
        self.profiles = []
        self.root = Root(self)
        self.add(BluezRoot(self), None)
        self.control = Control(self)
        bus.add_signal_receiver(self.name_owner_changed, 'NameOwnerChanged',
                                'org.freedesktop.DBus', 'org.freedesktop.DBus',
                                '/org/freedesktop/DBus')

    def add(self, obj, parent):
        obj.parent = parent
        if parent is not None:
            parent.children.append(obj)
        self.objects[obj.path] = obj
        self.root.InterfacesAdded(dbus.ObjectPath(obj.path), obj.managed())

    def remove(self, obj):
        if isinstance(obj, Device):
            obj.drop_link()
        elif isinstance(obj, Adapter):
            obj.power_off()
        for node in list(obj.descendants()) + [obj]:
            self.objects.pop(node.path, None)
            self.root.InterfacesRemoved(dbus.ObjectPath(node.path),
                                        dbus.Array(list(node.properties), signature='s'))
            node.remove_from_connection()
        if obj.parent is not None:
            obj.parent.children.remove(obj)

    def profile_for(self, uuid):
        for profile in self.profiles:
            if profile['uuid'] == uuid:
                return profile
        return None

    def drop_profile(self, profile):
        self.profiles.remove(profile)
        for obj in self.objects.values():
            if not isinstance(obj, Device):
                continue
            if obj.pending_profile is not None and obj.pending_profile.profile is profile:
                obj.end_pending_profile(BluezError('org.bluez.Error.Failed',
                                                   'Operation canceled'))
            for uuid, link in list(obj.links.items()):
                if link.profile is profile:
                    obj.release_link(uuid)

    def name_owner_changed(self, name, old_owner, new_owner):
        if not name.startswith(':') or new_owner:
            return
        for profile in [p for p in self.profiles if p['owner'] == name]:
            self.drop_profile(profile)
        for obj in list(self.objects.values()):
            if isinstance(obj, (Adapter, Device, Characteristic)):
                obj.client_left(name)


def main():
    parser = argparse.ArgumentParser(description='A fake BlueZ daemon for tests.')
    parser.add_argument('--bus', help='bus address (default: $DBUS_SYSTEM_BUS_ADDRESS or the '
                        'system bus)')
    parser.add_argument('--adapter', action='append', default=[], metavar='ADDRESS',
                        help='add a powered adapter at start')
    args = parser.parse_args()

    DBusGMainLoop(set_as_default=True)
    address = args.bus or os.environ.get('DBUS_SYSTEM_BUS_ADDRESS')
    bus = dbus.bus.BusConnection(address) if address else dbus.SystemBus()
    bed = TestBed(bus)
    for address in args.adapter:
        bed.control.AddAdapter(address, True)
    name = dbus.service.BusName(BLUEZ, bus, do_not_queue=True)
    loop = GLib.MainLoop()
    for number in (signal.SIGTERM, signal.SIGINT):
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, number, loop.quit)
    print('ready', flush=True)
    loop.run()
    try:
        name.get_bus().release_name(BLUEZ)
    except dbus.DBusException:
        # The bus went first (its owner ended both at once): the name went with it.
        pass


if __name__ == '__main__':
    sys.exit(main())
