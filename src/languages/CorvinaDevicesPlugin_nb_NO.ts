<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nb_NO">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth er slått av</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth er ikke tilgjengelig</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Ingen feil</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Tillatelse til omtrentlig/nøyaktig posisjon er ikke aktivert</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Posisjonstillatelse mangler. Søk er ikke mulig</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Denne plattformen støtter foreløpig ikke overvåking av beacons og avstandsmåling</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Bluetooth-adapteren er slått av, slå den på før du søker etter enheter</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth er utilgjengelig eller slått av</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Søk etter enheter pågår allerede. Prøv igjen når det er fullført</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Det oppstod en feil ved skriving til eller lesing fra enheten</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Det oppstod en ukjent feil</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Kunne ikke opprette økten</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Kan ikke starte regionovervåking</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Kan ikke starte avstandsmåling i regionen</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Kan ikke stoppe regionovervåking</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Kan ikke stoppe avstandsmåling i regionen</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> er ikke en gyldig UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Kombinasjonen av major- og minor-parametere støttes ikke</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Forbindelsen til Bluetooth Low Energy-kontrolleren ble brutt</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Plattformen støttes ikke</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Skriving avvist: forbindelsen er nede og kobles til igjen</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Fant ikke verten</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Tilkobling avvist: ingenting lytter på porten</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Forbindelsen ble lukket av motparten</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Ingen svar: tidsavbrudd for tilkoblingen</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Tilkoblingen mislyktes</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Ikke tilkoblet: ingenting ble sendt</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Ingen vert å koble til</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Porten er ikke mellom 1 og 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd kjører ikke på den verten og porten</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd avviste en forespørsel</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Motparten er ikke gpsd: den sendte en linje som ikke er JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd tar ikke imot data til mottakerne sine</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Porten er i bruk</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Kan ikke lytte på porten</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Ikke en adresse å lytte på</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Ikke en avsenders adresse</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Lytter ikke: ingenting ble sendt</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Ingen avsender hørt ennå å skrive til</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Skriving avvist: enheten er ikke tilkoblet</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Enheten tilbyr ingen Bluetooth LE UART-tjeneste (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Enheten nektet å sende UART-dataene sine</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Bluetooth Low Energy-forbindelsen til enheten ble brutt</translation>
    </message>
</context>
</TS>
