<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ca">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>El Bluetooth està desactivat</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>El Bluetooth no està disponible</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Cap error</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>El permís d'ubicació aproximada/precisa no està activat</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Falta el permís d'ubicació. No és possible fer la cerca</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Aquesta plataforma actualment no admet la supervisió de balises ni la mesura de distància</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>L'adaptador Bluetooth està apagat, engegueu-lo abans de cercar dispositius</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>El Bluetooth no està disponible o està apagat</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>La cerca de dispositius ja està en curs. Torneu-ho a provar quan acabi</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>S'ha produït un error en escriure al dispositiu o en llegir-ne</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>S'ha produït un error desconegut</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>No s'ha pogut crear la sessió</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>No es pot iniciar la supervisió de la regió</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>No es pot iniciar la mesura de distància a la regió</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>No es pot aturar la supervisió de la regió</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>No es pot aturar la mesura de distància a la regió</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> no és un UUID vàlid.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>La combinació dels paràmetres major i minor no és compatible</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>S'ha desconnectat el controlador Bluetooth de baixa energia</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>La plataforma no és compatible</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Escriptura rebutjada: l’enllaç està caigut i s’està reconnectant</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>No s’ha trobat l’amfitrió</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Connexió rebutjada: res no escolta al port</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Connexió tancada per l’altre extrem</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Sense resposta: s’ha esgotat el temps de connexió</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>La connexió ha fallat</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>No connectat: no s’ha enviat res</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>No hi ha cap amfitrió al qual connectar-se</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>El port no és entre 1 i 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd no s’executa en aquest amfitrió i port</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd ha rebutjat una petició</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>L’altre extrem no és gpsd: ha enviat una línia que no és JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd no accepta dades per als seus receptors</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Port en ús</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>No es pot escoltar al port</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>No és una adreça on escoltar</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>No és una adreça de remitent</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>No s’està escoltant: no s’ha enviat res</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Encara no s’ha sentit cap remitent a qui escriure</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Escriptura rebutjada: el dispositiu no està connectat</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>El dispositiu no ofereix cap servei UART de Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>El dispositiu ha refusat enviar les seves dades UART</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>S'ha perdut l'enllaç Bluetooth de baix consum amb el dispositiu</translation>
    </message>
</context>
</TS>
