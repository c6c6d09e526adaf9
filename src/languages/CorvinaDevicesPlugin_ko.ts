<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>블루투스가 꺼져 있습니다</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>블루투스를 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>오류가 없습니다</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>대략적인/정확한 위치 권한이 활성화되지 않았습니다</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>위치 권한이 없습니다. 검색할 수 없습니다</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>이 플랫폼은 현재 비콘 모니터링 및 거리 측정을 지원하지 않습니다</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>블루투스 어댑터가 꺼져 있습니다. 기기 검색 전에 어댑터를 켜 주세요</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>블루투스를 사용할 수 없거나 꺼져 있습니다</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>기기 검색이 이미 진행 중입니다. 완료된 후 다시 시도해 주세요</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>기기에 쓰거나 기기에서 읽는 중 오류가 발생했습니다</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>알 수 없는 오류가 발생했습니다</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>세션을 만들지 못했습니다</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>지역 모니터링을 시작할 수 없습니다</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>지역 거리 측정을 시작할 수 없습니다</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>지역 모니터링을 중지할 수 없습니다</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>지역 거리 측정을 중지할 수 없습니다</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> 값은 유효한 UUID가 아닙니다.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>major 및 minor 매개변수의 이 조합은 지원되지 않습니다</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>저전력 블루투스 컨트롤러의 연결이 끊어졌습니다</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>지원되지 않는 플랫폼입니다</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>쓰기 거부됨: 연결이 끊겨 다시 연결하는 중입니다</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>쓰기 거부됨: 장치가 연결되어 있지 않습니다</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>장치에 Bluetooth LE UART 서비스(Nordic UART Service)가 없습니다</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>장치가 UART 데이터 전송을 거부했습니다</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>장치와의 Bluetooth Low Energy 연결이 끊겼습니다</translation>
    </message>
</context>
</TS>
