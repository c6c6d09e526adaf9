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
