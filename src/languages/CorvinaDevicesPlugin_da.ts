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
