<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth ist ausgeschaltet</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth ist nicht verfügbar</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Kein Fehler</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Die Berechtigung für den ungefähren/genauen Standort ist nicht aktiviert</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Die Standortberechtigung fehlt. Die Suche ist nicht möglich</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Diese Plattform unterstützt derzeit keine Beacon-Überwachung und -Entfernungsmessung</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Der Bluetooth-Adapter ist ausgeschaltet, schalten Sie ihn vor der Gerätesuche ein</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth ist nicht verfügbar oder ausgeschaltet</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Die Gerätesuche läuft bereits. Bitte versuchen Sie es nach deren Abschluss erneut</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Beim Schreiben auf das Gerät oder beim Lesen vom Gerät ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Ein unbekannter Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Die Sitzung konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Die Regionsüberwachung kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Die Entfernungsmessung für die Region kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Die Regionsüberwachung kann nicht beendet werden</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Die Entfernungsmessung für die Region kann nicht beendet werden</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> ist keine gültige UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Die Kombination der Parameter „major“ und „minor“ wird nicht unterstützt</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Die Verbindung zum Bluetooth-Low-Energy-Controller wurde getrennt</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Diese Plattform wird nicht unterstützt</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Schreiben abgelehnt: die Verbindung ist unterbrochen und wird wiederhergestellt</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Host nicht gefunden</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Verbindung abgelehnt: an dem Port lauscht niemand</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Verbindung von der Gegenstelle geschlossen</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Keine Antwort: Zeitüberschreitung der Verbindung</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Die Verbindung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Nicht verbunden: es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Kein Host für die Verbindung angegeben</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Der Port liegt nicht zwischen 1 und 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd läuft nicht auf diesem Host und Port</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd hat eine Anfrage abgelehnt</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Die Gegenstelle ist nicht gpsd: sie hat eine Zeile gesendet, die kein JSON ist</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd nimmt keine Daten für seine Empfänger an</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Port belegt</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Auf dem Port kann nicht gelauscht werden</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Keine Adresse, auf der gelauscht werden kann</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Keine Absenderadresse</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Lauscht nicht: es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Noch kein Absender gehört, an den geschrieben werden kann</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Schreiben abgelehnt: Das Gerät ist nicht verbunden</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Das Gerät bietet keinen Bluetooth-LE-UART-Dienst (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Das Gerät hat sich geweigert, seine UART-Daten zu senden</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Die Bluetooth-Low-Energy-Verbindung zum Gerät ist verloren gegangen</translation>
    </message>
</context>
</TS>
