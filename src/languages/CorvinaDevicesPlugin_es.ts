<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>El Bluetooth está desactivado</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>El Bluetooth no está disponible</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>No hay ningún error</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>El permiso de ubicación aproximada/precisa no está habilitado</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Falta el permiso de ubicación. No es posible realizar la búsqueda</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Esta plataforma no admite actualmente la supervisión de balizas ni la medición de distancia</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>El adaptador Bluetooth está apagado, enciéndalo antes de buscar dispositivos</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>El Bluetooth no está disponible o está apagado</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>La búsqueda de dispositivos ya está en curso. Inténtelo de nuevo cuando termine</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Se ha producido un error al escribir en el dispositivo o al leer de él</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Se ha producido un error desconocido</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>No se ha podido crear la sesión</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>No se puede iniciar la supervisión de la región</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>No se puede iniciar la medición de distancia en la región</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>No se puede detener la supervisión de la región</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>No se puede detener la medición de distancia en la región</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> no es un UUID válido.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>La combinación de los parámetros major y minor no es compatible</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Se ha desconectado el controlador Bluetooth de bajo consumo</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>La plataforma no es compatible</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Escritura rechazada: el enlace está caído y se está reconectando</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Host no encontrado</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Conexión rechazada: nada escucha en el puerto</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Conexión cerrada por el otro extremo</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Sin respuesta: se agotó el tiempo de conexión</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>La conexión falló</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>No conectado: no se envió nada</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>No hay host al que conectarse</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>El puerto no está entre 1 y 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd no se está ejecutando en ese host y puerto</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd rechazó una solicitud</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>El otro extremo no es gpsd: envió una línea que no es JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd no acepta datos para sus receptores</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Puerto en uso</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>No se puede escuchar en el puerto</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>No es una dirección en la que escuchar</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>No es una dirección de remitente</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>No se está escuchando: no se envió nada</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Aún no se ha oído a ningún remitente al que escribir</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Escritura rechazada: el dispositivo no está conectado</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>El dispositivo no ofrece ningún servicio UART de Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>El dispositivo se negó a enviar sus datos UART</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Se perdió el enlace Bluetooth de baja energía con el dispositivo</translation>
    </message>
</context>
</TS>
