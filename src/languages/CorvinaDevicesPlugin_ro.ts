<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ro">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth este dezactivat</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth nu este disponibil</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Nicio eroare</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Permisiunea de localizare aproximativă/precisă nu este activată</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Lipsește permisiunea de localizare. Căutarea nu este posibilă</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Această platformă nu acceptă în prezent monitorizarea beaconurilor și măsurarea distanței</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Adaptorul Bluetooth este oprit, porniți-l înainte de a căuta dispozitive</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth nu este disponibil sau este oprit</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Căutarea dispozitivelor este deja în curs. Încercați din nou după ce se termină</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>A apărut o eroare la scrierea pe dispozitiv sau la citirea de pe acesta</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>A apărut o eroare necunoscută</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Crearea sesiunii a eșuat</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Nu se poate porni monitorizarea regiunii</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Nu se poate porni măsurarea distanței în regiune</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Nu se poate opri monitorizarea regiunii</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Nu se poate opri măsurarea distanței în regiune</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> nu este un UUID valid.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Combinația parametrilor major și minor nu este acceptată</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Conexiunea cu controlerul Bluetooth Low Energy a fost întreruptă</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Platforma nu este acceptată</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Scriere refuzată: legătura este întreruptă și se reconectează</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Gazda nu a fost găsită</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Conexiune refuzată: nimic nu ascultă pe port</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Conexiune închisă de celălalt capăt</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Niciun răspuns: conexiunea a expirat</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Conexiunea a eșuat</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Neconectat: nu s-a trimis nimic</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Nicio gazdă la care să se conecteze</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Portul nu este între 1 și 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd nu rulează la acea gazdă și port</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd a refuzat o cerere</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Celălalt capăt nu este gpsd: a trimis o linie care nu este JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd nu primește date pentru receptoarele sale</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Port ocupat</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Nu se poate asculta pe port</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Nu este o adresă pe care să se asculte</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Nu este adresa unui expeditor</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Nu ascultă: nu s-a trimis nimic</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Încă niciun expeditor auzit căruia să i se scrie</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Scriere refuzată: dispozitivul nu este conectat</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Dispozitivul nu oferă niciun serviciu UART Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Dispozitivul a refuzat să trimită datele UART</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Legătura Bluetooth Low Energy cu dispozitivul s-a pierdut</translation>
    </message>
</context>
</TS>
