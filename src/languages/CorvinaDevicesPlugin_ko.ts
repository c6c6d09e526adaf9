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
        <translation>쓰기가 거부되었습니다: 링크가 끊어져 다시 연결하는 중입니다</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>호스트를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>연결이 거부되었습니다: 포트에서 수신 대기하는 것이 없습니다</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>상대방이 연결을 닫았습니다</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>응답 없음: 연결 시간이 초과되었습니다</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>연결에 실패했습니다</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>연결되지 않음: 아무것도 보내지 않았습니다</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>연결할 호스트가 없습니다</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>포트가 1에서 65535 사이가 아닙니다</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>해당 호스트와 포트에서 gpsd가 실행되고 있지 않습니다</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd가 요청을 거부했습니다</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>상대방은 gpsd가 아닙니다: JSON이 아닌 줄을 보냈습니다</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd는 수신기용 데이터를 받지 않습니다</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>포트가 사용 중입니다</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>포트에서 수신 대기할 수 없습니다</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>수신 대기할 주소가 아닙니다</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>보낸 사람의 주소가 아닙니다</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>수신 대기 중이 아님: 아무것도 보내지 않았습니다</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>아직 쓸 대상이 될 보낸 사람이 없습니다</translation>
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
