<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="da">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth er slået fra</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth er ikke tilgængelig</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Ingen fejl</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Tilladelse til omtrentlig/præcis placering er ikke aktiveret</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Tilladelse til placering mangler. Søgning er ikke mulig</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Denne platform understøtter i øjeblikket ikke overvågning af beacons og afstandsmåling</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Bluetooth-adapteren er slukket, tænd den, før du søger efter enheder</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth er ikke tilgængelig eller er slukket</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Søgning efter enheder kører allerede. Prøv igen, når den er færdig</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Der opstod en fejl under skrivning til eller læsning fra enheden</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Der opstod en ukendt fejl</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Sessionen kunne ikke oprettes</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Kan ikke starte overvågning af området</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Kan ikke starte afstandsmåling i området</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Kan ikke stoppe overvågning af området</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Kan ikke stoppe afstandsmåling i området</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> er ikke et gyldigt UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Kombinationen af major- og minor-parametre understøttes ikke</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Forbindelsen til Bluetooth Low Energy-controlleren blev afbrudt</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Platformen understøttes ikke</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Skrivning afvist: forbindelsen er nede og genoprettes</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Værten blev ikke fundet</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Forbindelse afvist: intet lytter på porten</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Forbindelsen blev lukket af modparten</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Intet svar: forbindelsen fik timeout</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Forbindelsen mislykkedes</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Ikke forbundet: intet blev sendt</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Ingen vært at forbinde til</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Porten er ikke mellem 1 og 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd kører ikke på den vært og port</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd afviste en forespørgsel</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Modparten er ikke gpsd: den sendte en linje, der ikke er JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd modtager ingen data til sine modtagere</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Porten er i brug</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Kan ikke lytte på porten</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Ikke en adresse at lytte på</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Ikke en afsenders adresse</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Lytter ikke: intet blev sendt</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Ingen afsender hørt endnu at skrive til</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Skrivning afvist: enheden er ikke forbundet</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Enheden tilbyder ingen Bluetooth LE UART-tjeneste (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Enheden nægtede at sende sine UART-data</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Bluetooth Low Energy-forbindelsen til enheden gik tabt</translation>
    </message>
</context>
</TS>
