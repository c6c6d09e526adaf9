<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth on poistettu käytöstä</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth ei ole käytettävissä</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Ei virhettä</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Karkean/tarkan sijainnin käyttöoikeutta ei ole otettu käyttöön</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Sijainnin käyttöoikeus puuttuu. Haku ei ole mahdollista</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Tämä alusta ei tällä hetkellä tue majakoiden valvontaa ja etäisyyden mittausta</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Bluetooth-sovitin on sammutettu, käynnistä se ennen laitehakua</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth ei ole käytettävissä tai se on sammutettu</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Laitehaku on parhaillaan käynnissä. Yritä uudelleen, kun se on valmis</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Laitteeseen kirjoittaminen tai laitteesta lukeminen aiheutti virheen</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Tapahtui tuntematon virhe</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Istunnon luominen epäonnistui</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Alueen valvontaa ei voi käynnistää</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Alueen etäisyysmittausta ei voi käynnistää</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Alueen valvontaa ei voi pysäyttää</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Alueen etäisyysmittausta ei voi pysäyttää</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> ei ole kelvollinen UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Parametrien major ja minor yhdistelmää ei tueta</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Yhteys Bluetooth Low Energy -ohjaimeen katkesi</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Alustaa ei tueta</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Kirjoitus hylätty: yhteys on katki ja muodostetaan uudelleen</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Palvelinta ei löytynyt</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Yhteys hylätty: portissa ei kuuntele mikään</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Vastapää sulki yhteyden</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Ei vastausta: yhteyden aikakatkaisu</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Yhteys epäonnistui</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Ei yhteyttä: mitään ei lähetetty</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Ei palvelinta, johon yhdistää</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Portti ei ole välillä 1–65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd ei ole käynnissä siinä palvelimessa ja portissa</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd hylkäsi pyynnön</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Vastapää ei ole gpsd: se lähetti rivin, joka ei ole JSONia</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd ei ota vastaan tietoja vastaanottimilleen</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Portti on käytössä</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Porttia ei voi kuunnella</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Ei osoite, jossa kuunnella</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Ei lähettäjän osoite</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Ei kuuntele: mitään ei lähetetty</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Yhtään lähettäjää, jolle kirjoittaa, ei ole vielä kuultu</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Kirjoitus hylätty: laitetta ei ole yhdistetty</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Laite ei tarjoa Bluetooth LE UART -palvelua (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Laite kieltäytyi lähettämästä UART-tietojaan</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Bluetooth Low Energy -yhteys laitteeseen katkesi</translation>
    </message>
</context>
</TS>
