<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="et">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth on välja lülitatud</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth pole saadaval</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Viga puudub</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Ligikaudse/täpse asukoha luba pole antud</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Asukohaluba puudub. Otsimine pole võimalik</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>See platvorm ei toeta praegu beacon-seadmete jälgimist ega kauguse mõõtmist</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Bluetoothi adapter on välja lülitatud, lülitage see enne seadmete otsimist sisse</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth pole saadaval või on välja lülitatud</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Seadmete otsing juba käib. Proovige uuesti, kui see on lõppenud</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Seadmesse kirjutamisel või seadmest lugemisel tekkis viga</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Tekkis tundmatu viga</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Seansi loomine nurjus</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Piirkonna jälgimist ei saa alustada</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Piirkonnas kauguse mõõtmist ei saa alustada</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Piirkonna jälgimist ei saa peatada</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Piirkonnas kauguse mõõtmist ei saa peatada</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> pole kehtiv UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Parameetrite major ja minor kombinatsiooni ei toetata</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Ühendus Bluetooth Low Energy kontrolleriga katkes</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Platvormi ei toetata</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Kirjutamine keelatud: ühendus on katkenud ja taastub</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Hosti ei leitud</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Ühendus keelduti: pordil ei kuula miski</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Teine pool sulges ühenduse</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Vastust pole: ühenduse ajalõpp</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Ühendus ebaõnnestus</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Pole ühendatud: midagi ei saadetud</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Pole hosti, millega ühenduda</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Port ei ole vahemikus 1 kuni 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd ei tööta sellel hostil ja pordil</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd keeldus päringust</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Teine pool ei ole gpsd: see saatis rea, mis ei ole JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd ei võta oma vastuvõtjatele andmeid vastu</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Port on kasutusel</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Pordil ei saa kuulata</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Ei ole aadress, millel kuulata</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Ei ole saatja aadress</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Ei kuula: midagi ei saadetud</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Ühtegi saatjat, kellele kirjutada, pole veel kuuldud</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Kirjutamisest keelduti: seade pole ühendatud</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Seade ei paku Bluetooth LE UART-teenust (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Seade keeldus oma UART-andmeid saatmast</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Bluetooth Low Energy ühendus seadmega katkes</translation>
    </message>
</context>
</TS>
