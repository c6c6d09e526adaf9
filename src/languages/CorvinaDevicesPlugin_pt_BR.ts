<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>O Bluetooth está desativado</translation>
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
        <translation>A permissão de localização aproximada/precisa não está ativada</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>A permissão de localização está ausente. Não é possível realizar a busca</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>No momento, esta plataforma não oferece suporte ao monitoramento de beacons e à medição de distância</translation>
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
        <translation>A busca de dispositivos já está em andamento. Tente novamente após a conclusão</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Ocorreu um erro ao gravar no dispositivo ou ao ler dele</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Ocorreu um erro desconhecido</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Falha ao criar a sessão</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Não é possível iniciar o monitoramento da região</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Não é possível iniciar a medição de distância na região</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Não é possível interromper o monitoramento da região</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Não é possível interromper a medição de distância na região</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> não é um UUID válido.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>A combinação dos parâmetros major e minor não é compatível</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>O controlador Bluetooth Low Energy foi desconectado</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>A plataforma não é compatível</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Escrita recusada: o enlace caiu e está se reconectando</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Host não encontrado</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Conexão recusada: nada escuta na porta</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Conexão encerrada pela outra ponta</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Sem resposta: a conexão expirou</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>A conexão falhou</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Não conectado: nada foi enviado</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Nenhum host ao qual conectar</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>A porta não está entre 1 e 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>O gpsd não está em execução nesse host e porta</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>O gpsd recusou uma solicitação</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>A outra ponta não é o gpsd: enviou uma linha que não é JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>O gpsd não aceita dados para seus receptores</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Porta em uso</translation>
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
        <translation>Não está escutando: nada foi enviado</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Nenhum remetente ouvido ainda para quem escrever</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Gravação recusada: o dispositivo não está conectado</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>O dispositivo não oferece serviço UART Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>O dispositivo se recusou a enviar seus dados UART</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>O link Bluetooth de baixa energia com o dispositivo foi perdido</translation>
    </message>
</context>
</TS>
