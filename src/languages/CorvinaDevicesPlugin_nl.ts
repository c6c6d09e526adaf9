<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth is uitgeschakeld</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth is niet beschikbaar</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Geen fout</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>De machtiging voor geschatte/nauwkeurige locatie is niet ingeschakeld</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>De locatiemachtiging ontbreekt. Zoeken is niet mogelijk</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Dit platform ondersteunt momenteel geen bewaking van en afstandsmeting tot beacons</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>De Bluetooth-adapter is uitgeschakeld, schakel deze in voordat u naar apparaten zoekt</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth is niet beschikbaar of uitgeschakeld</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Er wordt al naar apparaten gezocht. Probeer het opnieuw zodra dit is voltooid</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Er is een fout opgetreden bij het schrijven naar of lezen van het apparaat</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Er is een onbekende fout opgetreden</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Het maken van de sessie is mislukt</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Kan regiobewaking niet starten</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Kan afstandsmeting in regio niet starten</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Kan regiobewaking niet stoppen</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Kan afstandsmeting in regio niet stoppen</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> is geen geldige UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Deze combinatie van de parameters major en minor wordt niet ondersteund</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>De verbinding met de Bluetooth Low Energy-controller is verbroken</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Dit platform wordt niet ondersteund</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Schrijven geweigerd: de verbinding is verbroken en wordt hersteld</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Host niet gevonden</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Verbinding geweigerd: niets luistert op de poort</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Verbinding gesloten door de andere kant</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Geen antwoord: de verbinding is verlopen</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>De verbinding is mislukt</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Niet verbonden: er is niets verzonden</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Geen host om mee te verbinden</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>De poort ligt niet tussen 1 en 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd draait niet op die host en poort</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd heeft een verzoek geweigerd</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>De andere kant is geen gpsd: hij stuurde een regel die geen JSON is</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd neemt geen gegevens voor zijn ontvangers aan</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Poort in gebruik</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Kan niet luisteren op de poort</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Geen adres om op te luisteren</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Geen adres van een afzender</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Luistert niet: er is niets verzonden</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Nog geen afzender gehoord om naar te schrijven</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Schrijven geweigerd: het apparaat is niet verbonden</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Het apparaat biedt geen Bluetooth LE UART-dienst (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Het apparaat weigerde zijn UART-gegevens te verzenden</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>De Bluetooth Low Energy-verbinding met het apparaat is verloren gegaan</translation>
    </message>
</context>
</TS>
