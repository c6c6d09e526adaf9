<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>O Bluetooth está desligado</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>O Bluetooth não está disponível</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Nenhum erro</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>A permissão de localização aproximada/exata não está ativada</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Falta a permissão de localização. Não é possível efetuar a pesquisa</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>De momento, esta plataforma não suporta a monitorização de beacons nem a medição de distância</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>O adaptador Bluetooth está desligado, ligue-o antes de procurar dispositivos</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>O Bluetooth está indisponível ou desligado</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>A pesquisa de dispositivos já está a decorrer. Tente novamente quando terminar</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Ocorreu um erro ao escrever no dispositivo ou ao ler a partir dele</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Ocorreu um erro desconhecido</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Não foi possível criar a sessão</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Não é possível iniciar a monitorização da região</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Não é possível iniciar a medição de distância na região</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Não é possível parar a monitorização da região</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Não é possível parar a medição de distância na região</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> não é um UUID válido.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>A combinação dos parâmetros major e minor não é suportada</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>A ligação ao controlador Bluetooth Low Energy foi interrompida</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>A plataforma não é suportada</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Escrita recusada: a ligação está em baixo e a restabelecer-se</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Anfitrião não encontrado</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Ligação recusada: nada está à escuta na porta</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Ligação fechada pelo outro extremo</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Sem resposta: a ligação excedeu o tempo limite</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>A ligação falhou</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Não ligado: nada foi enviado</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Nenhum anfitrião ao qual ligar</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>A porta não está entre 1 e 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>O gpsd não está em execução nesse anfitrião e porta</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>O gpsd recusou um pedido</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>O outro extremo não é o gpsd: enviou uma linha que não é JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>O gpsd não aceita dados para os seus recetores</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Porta em utilização</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Não é possível escutar na porta</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Não é um endereço no qual escutar</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Não é um endereço de remetente</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Não está à escuta: nada foi enviado</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Ainda nenhum remetente ouvido a quem escrever</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Escrita recusada: o dispositivo não está ligado</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>O dispositivo não oferece serviço UART Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>O dispositivo recusou-se a enviar os seus dados UART</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>A ligação Bluetooth de baixo consumo ao dispositivo perdeu-se</translation>
    </message>
</context>
</TS>
