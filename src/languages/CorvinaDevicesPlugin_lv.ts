<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="lv">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth ir izslēgts</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth nav pieejams</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Nav kļūdu</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Aptuvenās/precīzās atrašanās vietas atļauja nav iespējota</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Trūkst atrašanās vietas atļaujas. Meklēšana nav iespējama</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Šī platforma pašlaik neatbalsta bīkonu uzraudzību un attāluma mērīšanu</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Bluetooth adapteris ir izslēgts, ieslēdziet to pirms ierīču meklēšanas</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth nav pieejams vai ir izslēgts</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Ierīču meklēšana jau notiek. Lūdzu, mēģiniet vēlreiz, kad tā būs pabeigta</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Rakstot ierīcē vai lasot no tās, radās kļūda</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Radās nezināma kļūda</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Neizdevās izveidot sesiju</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Nevar sākt reģiona uzraudzību</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Nevar sākt attāluma mērīšanu reģionā</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Nevar apturēt reģiona uzraudzību</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Nevar apturēt attāluma mērīšanu reģionā</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> nav derīgs UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Parametru major un minor kombinācija netiek atbalstīta</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Savienojums ar Bluetooth Low Energy kontrolleri ir pārtraukts</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Platforma netiek atbalstīta</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Rakstīšana noraidīta: savienojums ir pārtraukts un tiek atjaunots</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Rakstīšana noraidīta: ierīce nav savienota</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Ierīce nepiedāvā Bluetooth LE UART pakalpojumu (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Ierīce atteicās sūtīt savus UART datus</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Bluetooth Low Energy savienojums ar ierīci tika zaudēts</translation>
    </message>
</context>
</TS>
