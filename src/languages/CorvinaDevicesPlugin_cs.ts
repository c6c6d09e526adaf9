<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth je vypnutý</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth není k dispozici</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Žádná chyba</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Oprávnění k přibližné/přesné poloze není povoleno</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Chybí oprávnění k poloze. Vyhledávání není možné</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Tato platforma zatím nepodporuje monitorování beaconů a měření vzdálenosti k nim</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Adaptér Bluetooth je vypnutý, před vyhledáváním zařízení jej zapněte</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth není k dispozici nebo je vypnutý</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Vyhledávání zařízení právě probíhá. Zkuste to znovu po jeho dokončení</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Při zápisu do zařízení nebo čtení ze zařízení došlo k chybě</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Došlo k neznámé chybě</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Vytvoření relace se nezdařilo</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Nelze spustit monitorování oblasti</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Nelze spustit měření vzdálenosti v oblasti</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Nelze zastavit monitorování oblasti</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Nelze zastavit měření vzdálenosti v oblasti</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> není platné UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Kombinace parametrů major a minor není podporována</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Spojení s řadičem Bluetooth Low Energy bylo přerušeno</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Platforma není podporována</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Zápis odmítnut: spojení je přerušeno a obnovuje se</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Hostitel nenalezen</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Spojení odmítnuto: na portu nic nenaslouchá</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Spojení ukončila protistrana</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Žádná odpověď: vypršel časový limit spojení</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Spojení selhalo</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Nepřipojeno: nic nebylo odesláno</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Žádný hostitel k připojení</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Port není v rozsahu 1 až 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd na tomto hostiteli a portu neběží</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd odmítl požadavek</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Protistrana není gpsd: poslala řádek, který není JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd nepřijímá data pro své přijímače</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Port je obsazen</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Na portu nelze naslouchat</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Není to adresa, na které lze naslouchat</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Není to adresa odesílatele</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Nenaslouchá se: nic nebylo odesláno</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Zatím nebyl slyšen žádný odesílatel, kterému psát</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Zápis odmítnut: zařízení není připojeno</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Zařízení nenabízí službu UART přes Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Zařízení odmítlo posílat svá data UART</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Spojení Bluetooth Low Energy se zařízením bylo ztraceno</translation>
    </message>
</context>
</TS>
