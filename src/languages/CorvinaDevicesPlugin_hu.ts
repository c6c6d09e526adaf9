<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>A Bluetooth ki van kapcsolva</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>A Bluetooth nem érhető el</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Nincs hiba</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>A közelítő/pontos helymeghatározási engedély nincs megadva</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Hiányzik a helymeghatározási engedély. A keresés nem lehetséges</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Ez a platform jelenleg nem támogatja a beaconök figyelését és a távolságmérést</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>A Bluetooth-adapter ki van kapcsolva, kapcsolja be az eszközkeresés előtt</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>A Bluetooth nem érhető el, vagy ki van kapcsolva</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Az eszközkeresés már folyamatban van. Próbálja újra, miután befejeződött</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Hiba történt az eszközre írás vagy az eszközről olvasás közben</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Ismeretlen hiba történt</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Nem sikerült létrehozni a munkamenetet</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>A régiófigyelés nem indítható el</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>A régióban végzett távolságmérés nem indítható el</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>A régiófigyelés nem állítható le</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>A régióban végzett távolságmérés nem állítható le</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> nem érvényes UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>A major és minor paraméterek ezen kombinációja nem támogatott</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>A Bluetooth Low Energy vezérlő kapcsolata megszakadt</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>A platform nem támogatott</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Írás elutasítva: a kapcsolat megszakadt, és újracsatlakozik</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>A gazdagép nem található</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>A kapcsolat elutasítva: semmi sem figyel a porton</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>A másik fél bontotta a kapcsolatot</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Nincs válasz: a kapcsolat időtúllépése</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>A kapcsolat sikertelen</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Nincs kapcsolat: semmi sem lett elküldve</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Nincs gazdagép, amelyhez csatlakozni lehetne</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>A port nem 1 és 65535 közötti</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>A gpsd nem fut ezen a gazdagépen és porton</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>A gpsd elutasított egy kérést</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>A másik fél nem a gpsd: olyan sort küldött, amely nem JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>A gpsd nem fogad adatot a vevőinek</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>A port foglalt</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Nem lehet figyelni a porton</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Nem figyelésre alkalmas cím</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Nem egy feladó címe</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Nem figyel: semmi sem lett elküldve</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Még nem hallatszott feladó, akinek írni lehetne</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Írás elutasítva: az eszköz nincs csatlakoztatva</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Az eszköz nem kínál Bluetooth LE UART szolgáltatást (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Az eszköz megtagadta UART-adatai küldését</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Megszakadt a Bluetooth Low Energy kapcsolat az eszközzel</translation>
    </message>
</context>
</TS>
