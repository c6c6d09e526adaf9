<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sr">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth је искључен</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth није доступан</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Нема грешке</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Дозвола за приближну/прецизну локацију није омогућена</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Недостаје дозвола за локацију. Претрага није могућа</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Ова платформа тренутно не подржава праћење бикона и мерење удаљености до њих</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Bluetooth адаптер је искључен, укључите га пре претраге уређаја</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth је недоступан или искључен</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Претрага уређаја је тренутно у току. Покушајте поново када се заврши</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Дошло је до грешке при упису на уређај или читању са уређаја</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Дошло је до непознате грешке</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Прављење сесије није успело</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Није могуће покренути праћење региона</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Није могуће покренути мерење удаљености у региону</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Није могуће зауставити праћење региона</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Није могуће зауставити мерење удаљености у региону</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> није важећи UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Комбинација параметара major и minor није подржана</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Веза са Bluetooth Low Energy контролером је прекинута</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Платформа није подржана</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Писање одбијено: веза је прекинута и поново се успоставља</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Хост није пронађен</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Веза одбијена: ништа не слуша на порту</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Друга страна је затворила везу</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Нема одговора: веза је истекла</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Веза није успела</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Није повезано: ништа није послато</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Нема хоста за повезивање</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Порт није између 1 и 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd не ради на том хосту и порту</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd је одбио захтев</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Друга страна није gpsd: послала је ред који није JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd не прима податке за своје пријемнике</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Порт је заузет</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Није могуће слушати на порту</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Није адреса за слушање</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Није адреса пошиљаоца</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Не слуша: ништа није послато</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Још није чут ниједан пошиљалац коме би се писало</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Упис одбијен: уређај није повезан</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Уређај не нуди Bluetooth LE UART услугу (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Уређај је одбио да шаље своје UART податке</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Bluetooth Low Energy веза са уређајем је изгубљена</translation>
    </message>
</context>
</TS>
