<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
