<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sl">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth je izklopljen</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth ni na voljo</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Ni napake</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Dovoljenje za približno/natančno lokacijo ni omogočeno</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Manjka dovoljenje za lokacijo. Iskanje ni mogoče</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Ta platforma trenutno ne podpira nadzora svetilnikov in merjenja razdalje do njih</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Vmesnik Bluetooth je izklopljen, vklopite ga pred iskanjem naprav</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth ni na voljo ali je izklopljen</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Iskanje naprav že poteka. Poskusite znova, ko se konča</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Pri pisanju v napravo ali branju iz nje je prišlo do napake</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Prišlo je do neznane napake</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Ustvarjanje seje ni uspelo</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Nadzora regije ni mogoče zagnati</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Merjenja razdalje v regiji ni mogoče zagnati</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Nadzora regije ni mogoče ustaviti</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Merjenja razdalje v regiji ni mogoče ustaviti</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> ni veljaven UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Kombinacija parametrov major in minor ni podprta</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Povezava s krmilnikom Bluetooth Low Energy je bila prekinjena</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Platforma ni podprta</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Pisanje zavrnjeno: povezava je prekinjena in se znova vzpostavlja</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Gostitelja ni mogoče najti</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Povezava zavrnjena: na vratih nič ne posluša</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Druga stran je zaprla povezavo</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Ni odgovora: povezava je potekla</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Povezava ni uspela</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Ni povezave: nič ni bilo poslano</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Ni gostitelja za povezavo</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Vrata niso med 1 in 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd ne teče na tem gostitelju in vratih</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd je zavrnil zahtevo</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Druga stran ni gpsd: poslala je vrstico, ki ni JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd ne sprejema podatkov za svoje sprejemnike</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Vrata so v uporabi</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Na vratih ni mogoče poslušati</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Ni naslov za poslušanje</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Ni naslov pošiljatelja</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Ne posluša: nič ni bilo poslano</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Še ni slišan noben pošiljatelj, ki bi mu pisali</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Pisanje zavrnjeno: naprava ni povezana</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Naprava ne ponuja storitve UART Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Naprava je zavrnila pošiljanje svojih podatkov UART</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Povezava Bluetooth Low Energy z napravo je bila izgubljena</translation>
    </message>
</context>
</TS>
