<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth är avstängt</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth är inte tillgängligt</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Inget fel</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Behörighet för ungefärlig/exakt plats är inte aktiverad</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Platsbehörighet saknas. Sökning är inte möjlig</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Den här plattformen stöder för närvarande inte övervakning av och avståndsmätning till beacons</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Bluetooth-adaptern är avstängd, slå på den innan du söker efter enheter</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth är inte tillgängligt eller avstängt</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Sökning efter enheter pågår redan. Försök igen när den är klar</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Ett fel uppstod vid skrivning till eller läsning från enheten</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Ett okänt fel har inträffat</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Det gick inte att skapa sessionen</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Det går inte att starta regionövervakning</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Det går inte att starta avståndsmätning i regionen</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Det går inte att stoppa regionövervakning</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Det går inte att stoppa avståndsmätning i regionen</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> är inte ett giltigt UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Kombinationen av parametrarna major och minor stöds inte</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Anslutningen till Bluetooth Low Energy-styrenheten bröts</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Plattformen stöds inte</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Skrivning nekad: länken är nere och återansluter</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Värden hittades inte</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Anslutningen nekades: inget lyssnar på porten</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Anslutningen stängdes av motparten</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Inget svar: anslutningen fick tidsgräns</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Anslutningen misslyckades</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Inte ansluten: inget skickades</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Ingen värd att ansluta till</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Porten ligger inte mellan 1 och 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd körs inte på den värden och porten</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd avvisade en begäran</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Motparten är inte gpsd: den skickade en rad som inte är JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd tar inte emot data till sina mottagare</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Porten används</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Kan inte lyssna på porten</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Inte en adress att lyssna på</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Inte en avsändares adress</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Lyssnar inte: inget skickades</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Ingen avsändare hörd ännu att skriva till</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Skrivning nekad: enheten är inte ansluten</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Enheten erbjuder ingen Bluetooth LE UART-tjänst (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Enheten vägrade skicka sina UART-data</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Bluetooth Low Energy-länken till enheten förlorades</translation>
    </message>
</context>
</TS>
