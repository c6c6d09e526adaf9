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
        <translation>Rašymas atmestas: ryšys nutrūko ir atkuriamas</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Serveris nerastas</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Ryšys atmestas: prievade niekas neklauso</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Kita pusė uždarė ryšį</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Nėra atsako: baigėsi ryšio laikas</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Ryšys nepavyko</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Neprisijungta: nieko neišsiųsta</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Nėra serverio, prie kurio jungtis</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Prievadas nėra tarp 1 ir 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd neveikia tame serveryje ir prievade</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd atmetė užklausą</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Kita pusė nėra gpsd: ji atsiuntė eilutę, kuri nėra JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd nepriima duomenų savo imtuvams</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Prievadas užimtas</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Negalima klausytis prievade</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Tai ne adresas, kuriuo klausytis</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Tai ne siuntėjo adresas</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Neklausoma: nieko neišsiųsta</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Dar negirdėtas joks siuntėjas, kuriam rašyti</translation>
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
