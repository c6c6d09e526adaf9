<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Il Bluetooth è disattivato</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Il Bluetooth non è disponibile</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Nessun errore</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>L'autorizzazione alla posizione approssimativa/precisa non è attivata</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Manca l'autorizzazione alla posizione. Impossibile eseguire la ricerca</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Questa piattaforma non supporta attualmente il monitoraggio dei beacon e la misurazione della distanza</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>L'adattatore Bluetooth è spento, accendilo prima di avviare la ricerca dei dispositivi</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Il Bluetooth non è disponibile o è spento</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>La ricerca dei dispositivi è già in corso. Riprova al termine</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Si è verificato un errore durante la scrittura o la lettura del dispositivo</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Si è verificato un errore sconosciuto</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Impossibile creare la sessione</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Impossibile avviare il monitoraggio della regione</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Impossibile avviare la misurazione della distanza nella regione</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Impossibile arrestare il monitoraggio della regione</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Impossibile arrestare la misurazione della distanza nella regione</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> non è un UUID valido.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>La combinazione dei parametri major e minor non è supportata</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Il controller Bluetooth Low Energy è stato disconnesso</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>La piattaforma non è supportata</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Scrittura rifiutata: il collegamento è interrotto e si sta riconnettendo</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Host non trovato</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Connessione rifiutata: nessuno è in ascolto sulla porta</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Connessione chiusa dall’altro capo</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Nessuna risposta: connessione scaduta</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>La connessione non è riuscita</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Non connesso: non è stato inviato nulla</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Nessun host a cui connettersi</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>La porta non è compresa tra 1 e 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd non è in esecuzione su quell’host e porta</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd ha rifiutato una richiesta</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>L’altro capo non è gpsd: ha inviato una riga che non è JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd non accetta dati per i suoi ricevitori</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Porta in uso</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Impossibile ascoltare sulla porta</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Non è un indirizzo su cui ascoltare</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Non è un indirizzo di mittente</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Non in ascolto: non è stato inviato nulla</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Nessun mittente ancora sentito a cui scrivere</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Scrittura rifiutata: il dispositivo non è connesso</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Il dispositivo non offre alcun servizio UART Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Il dispositivo ha rifiutato di inviare i suoi dati UART</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Il collegamento Bluetooth Low Energy con il dispositivo è stato perso</translation>
    </message>
</context>
</TS>
