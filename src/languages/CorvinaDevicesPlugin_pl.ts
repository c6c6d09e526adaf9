<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth jest wyłączony</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth jest niedostępny</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Brak błędów</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Uprawnienie do przybliżonej/dokładnej lokalizacji nie jest włączone</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Brak uprawnienia do lokalizacji. Wyszukiwanie nie jest możliwe</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Ta platforma obecnie nie obsługuje monitorowania beaconów ani pomiaru odległości</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Adapter Bluetooth jest wyłączony, włącz go przed wyszukiwaniem urządzeń</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth jest niedostępny lub wyłączony</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Wyszukiwanie urządzeń jest już w toku. Spróbuj ponownie po jego zakończeniu</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Podczas zapisu do urządzenia lub odczytu z niego wystąpił błąd</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Wystąpił nieznany błąd</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Nie udało się utworzyć sesji</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Nie można uruchomić monitorowania regionu</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Nie można uruchomić pomiaru odległości w regionie</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Nie można zatrzymać monitorowania regionu</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Nie można zatrzymać pomiaru odległości w regionie</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> nie jest prawidłowym identyfikatorem UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Ta kombinacja parametrów major i minor nie jest obsługiwana</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Połączenie z kontrolerem Bluetooth Low Energy zostało przerwane</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Ta platforma nie jest obsługiwana</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Zapis odrzucony: połączenie jest zerwane i trwa ponowne łączenie</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Nie znaleziono hosta</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Połączenie odrzucone: nic nie nasłuchuje na porcie</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Połączenie zamknięte przez drugą stronę</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Brak odpowiedzi: przekroczono czas połączenia</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Połączenie nie powiodło się</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Brak połączenia: nic nie wysłano</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Brak hosta, z którym można się połączyć</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Port nie mieści się w zakresie od 1 do 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd nie działa na tym hoście i porcie</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd odrzucił żądanie</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Druga strona to nie gpsd: wysłała wiersz, który nie jest JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd nie przyjmuje danych dla swoich odbiorników</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Port jest zajęty</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Nie można nasłuchiwać na porcie</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>To nie jest adres do nasłuchiwania</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>To nie jest adres nadawcy</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Brak nasłuchiwania: nic nie wysłano</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Nie usłyszano jeszcze nadawcy, do którego można pisać</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Zapis odrzucony: urządzenie nie jest połączone</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Urządzenie nie oferuje usługi UART Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Urządzenie odmówiło wysyłania swoich danych UART</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Utracono łącze Bluetooth Low Energy z urządzeniem</translation>
    </message>
</context>
</TS>
