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
        <translation>Rakstīšana atteikta: savienojums ir pārtraukts un tiek atjaunots</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Resursdators nav atrasts</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Savienojums atteikts: portā neviens neklausās</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Otra puse aizvēra savienojumu</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Nav atbildes: savienojuma noildze</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Savienojums neizdevās</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Nav savienots: nekas netika nosūtīts</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Nav resursdatora, ar ko savienoties</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Ports nav no 1 līdz 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd nedarbojas šajā resursdatorā un portā</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd atteica pieprasījumu</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Otra puse nav gpsd: tā nosūtīja rindu, kas nav JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd nepieņem datus saviem uztvērējiem</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Ports ir aizņemts</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Nevar klausīties portā</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Nav adrese, kurā klausīties</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Nav sūtītāja adrese</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Neklausās: nekas netika nosūtīts</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Vēl nav dzirdēts neviens sūtītājs, kam rakstīt</translation>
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
