<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bs">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth je isključen</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth nije dostupan</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Nema greške</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Dozvola za približnu/preciznu lokaciju nije omogućena</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Nedostaje dozvola za lokaciju. Pretraga nije moguća</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Ova platforma trenutno ne podržava praćenje beacon uređaja i mjerenje udaljenosti</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Bluetooth adapter je isključen, uključite ga prije pretrage uređaja</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth je nedostupan ili isključen</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Pretraga uređaja je trenutno u toku. Pokušajte ponovo nakon što se završi</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Pri pisanju na uređaj ili čitanju s uređaja došlo je do greške</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Došlo je do nepoznate greške</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Kreiranje sesije nije uspjelo</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Nije moguće pokrenuti praćenje regije</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Nije moguće pokrenuti mjerenje udaljenosti u regiji</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Nije moguće zaustaviti praćenje regije</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Nije moguće zaustaviti mjerenje udaljenosti u regiji</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> nije važeći UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Kombinacija parametara major i minor nije podržana</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Veza s Bluetooth Low Energy kontrolerom je prekinuta</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Platforma nije podržana</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Pisanje odbijeno: veza je prekinuta i ponovo se uspostavlja</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Host nije pronađen</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Veza odbijena: ništa ne sluša na portu</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Druga strana je zatvorila vezu</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Nema odgovora: veza je istekla</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Veza nije uspjela</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Nije povezano: ništa nije poslano</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Nema hosta za povezivanje</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Port nije između 1 i 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd ne radi na tom hostu i portu</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd je odbio zahtjev</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Druga strana nije gpsd: poslala je red koji nije JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd ne prima podatke za svoje prijemnike</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Port je zauzet</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Nije moguće slušati na portu</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Nije adresa za slušanje</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Nije adresa pošiljaoca</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Ne sluša: ništa nije poslano</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Još nije čut nijedan pošiljalac kojem bi se pisalo</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Pisanje odbijeno: uređaj nije povezan</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Uređaj ne nudi Bluetooth LE UART uslugu (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Uređaj je odbio slati svoje UART podatke</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Bluetooth Low Energy veza s uređajem je izgubljena</translation>
    </message>
</context>
</TS>
