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
