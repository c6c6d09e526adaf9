<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="lt">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth išjungtas</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth nepasiekiamas</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Klaidų nėra</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Apytikslės/tikslios vietos leidimas neįjungtas</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Trūksta vietos leidimo. Paieška negalima</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Ši platforma šiuo metu nepalaiko švyturių stebėjimo ir atstumo matavimo</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Bluetooth adapteris išjungtas, įjunkite jį prieš ieškodami įrenginių</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth nepasiekiamas arba išjungtas</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Įrenginių paieška jau vykdoma. Bandykite dar kartą, kai ji bus baigta</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Rašant į įrenginį arba skaitant iš jo įvyko klaida</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Įvyko nežinoma klaida</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Nepavyko sukurti seanso</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Nepavyko pradėti regiono stebėjimo</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Nepavyko pradėti atstumo matavimo regione</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Nepavyko sustabdyti regiono stebėjimo</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Nepavyko sustabdyti atstumo matavimo regione</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> nėra galiojantis UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Toks parametrų major ir minor derinys nepalaikomas</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Ryšys su Bluetooth Low Energy valdikliu nutrūko</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Ši platforma nepalaikoma</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Rašymas atmestas: ryšys nutrūkęs ir atkuriamas</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Rašymas atmestas: įrenginys neprijungtas</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Įrenginys neteikia Bluetooth LE UART paslaugos (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Įrenginys atsisakė siųsti savo UART duomenis</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Bluetooth Low Energy ryšys su įrenginiu nutrūko</translation>
    </message>
</context>
</TS>
