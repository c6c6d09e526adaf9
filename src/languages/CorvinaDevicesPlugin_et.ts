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
        <translation>Kirjutamisest keelduti: ühendus on katkenud ja taastatakse</translation>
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
